// Whether the printer takes the print: the print system is asked about the
// destination GLO.PORT stands for (cups::destinationOf); while it does not
// take jobs, the "NOT READY" window offers Retry and Cancel.
//
// The window, 9 rows by 44 columns at row 9, column 19: "PRINTER (port) NOT
// READY" at row 2, "Select Action:" and the choices at row 4, the
// description at row 5, the legend at row 8.
#pragma once

#include <optional>
#include <string>

#include "data/app.h"
#include "reports/cups_printer.h"

namespace reports {

// PRINTR_READY: true when GLO.PORT's destination takes jobs, asked again as
// long as the user chooses Retry.
bool PRINTR_READY(data::App& app);
// PRINTR_READY with the destination it found ready.
std::optional<std::string> readyDestination(data::App& app);

// The "NOT READY" window for the port: true for Retry.
bool notReady(data::App& app, const std::string& port);

// How a print waits for the print server: the user may quit meanwhile
// (quitAsked), which sets `quit`; a server silent for the App's timeout is
// not ready.
cups::Wait printWait(data::App& app, bool& quit);

}  // namespace reports
