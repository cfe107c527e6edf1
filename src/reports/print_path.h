// The print and disk roads of the routing: the copy engine with its progress
// window (reports/print_progress.h), after the dialogs that ask what to copy
// where (reports/print_dialogs.h) and, for a printer, the question whether
// it is ready (reports/printer_ready.h).
//
// A port of RP3PORT.dat stands for a CUPS destination (docs/printing.md):
// the destination in the port record's DEST when it is set, else the
// destination named like the port, else, for LPT1, the default destination.
#pragma once

#include <cstdint>
#include <string>

#include "data/app.h"
#include "reports/print_dialogs.h"
#include "reports/printer_ready.h"

namespace reports {

// The title of a print job or PDF whose report names none.
inline const std::string DefaultTitle = "Fairway Scorebook report";

// PRNT_FILE: asks for copies when GLO.COPIES is 0 (GET_CPY), then prints the
// file on GLO.PRINTER at GLO.PORT. True when it was printed.
bool PRNT_FILE(data::App& app, const std::string& path, const std::string& title = DefaultTitle);
// COPY_FILE: copies the whole report once, with the chosen printer's control
// strings, to GLO.DISKFILE (asked for with GET_FILENAME when blank), then
// blanks GLO.DISKFILE.
void COPY_FILE(data::App& app, const std::string& path, const std::string& title = DefaultTitle);

// WRITE_FILE: the copy engine with its progress window. `destination` is the
// port for a printer, a file name as typed (in the club directory when
// relative; UTF-8 on the disk) for a disk copy, which replaces a file of that
// name only once it is written whole. Copies GLO.COPIES times the pages
// GLO.FROMPAGE to GLO.TOPAGE; Esc asks "Quit Printing Report". GLO.COPIES and
// the page range are 0 afterwards, however it ends. True when everything was
// written.
bool WRITE_FILE(data::App& app, const std::string& source, const std::string& destination,
                bool printer, const std::string& title = DefaultTitle);

// GETCTLSTR: the control string of GLO.PRINTER's model for a token code,
// clipped of trailing blanks.
std::string GETCTLSTR(data::App& app, std::uint8_t code);

}  // namespace reports
