// The report writer's screen: the "Building report" window with the page and
// line counters, Esc read from the keyboard while a report is written, and
// the message box of a report that cannot be written.
//
// The window, 8 rows by 31 columns at row 9, column 25: "Building report"
// at row 2, "Page" and its counter at row 4 (columns 6 and 11), "Line" and
// its counter (17 and 22), "(Press ESC to Cancel)" at row 6.
#pragma once

#include <string>

#include "data/app.h"
#include "reports/report_writer.h"

namespace reports {

// The hooks of a report written on the screen. The window opens at the first
// progress and shows the counters at most every 100 ms; the keyboard is read
// at most every app.keyCheckMs (Esc or Ctrl-Esc stops the report, other keys
// are dropped).
WriterHooks writerScreen(data::App& app);

// Says in a message box that something of a report failed, and why.
void reportFailure(data::App& app, const std::string& what, const std::string& why);

}  // namespace reports
