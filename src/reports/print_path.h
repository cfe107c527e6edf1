// The print and disk roads of the routing, and the copy engine's screens.
//
// A port of RP3PORT.dat stands for a CUPS destination (docs/printing.md):
// the destination in the port record's DEST when it is set, else the
// destination named like the port, else, for LPT1, the default destination.
#pragma once

#include <cstdint>
#include <string>

#include "data/app.h"

namespace reports {

// PRNT_FILE: asks for copies when GLO.COPIES is 0 (GET_CPY), then prints the
// file on GLO.PRINTER at GLO.PORT. True when it was printed.
bool PRNT_FILE(data::App& app, const std::string& path);
// COPY_FILE: copies the whole report once, with the chosen printer's control
// strings, to GLO.DISKFILE (asked for with GET_FILENAME when blank), then
// blanks GLO.DISKFILE.
void COPY_FILE(data::App& app, const std::string& path);

// WRITE_FILE: the copy engine with its progress window. `destination` is the
// port for a printer, a file name as typed (in the club directory when
// relative; UTF-8 on the disk) for a disk copy, which replaces a file of that
// name only once it is written whole. Copies GLO.COPIES times the pages
// GLO.FROMPAGE to GLO.TOPAGE; Esc asks "Quit Printing Report". GLO.COPIES and
// the page range are 0 afterwards, however it ends. True when everything was
// written.
bool WRITE_FILE(data::App& app, const std::string& source, const std::string& destination,
                bool printer);

// GET_CPY: the copies dialog; the copies (0 when left with Esc). Sets the
// page range, GLO.PRINTER and GLO.PORT, and rewrites the printer set-up with
// the printer used last.
std::uint8_t GET_CPY(data::App& app);
// GET_FILENAME: the file name dialog; the name, blank when left with Esc. It
// refuses the work file, the club's own files and any SQLite database.
std::string GET_FILENAME(data::App& app);

// PRINTR_READY: asks the print system whether GLO.PORT's destination takes
// jobs; while it does not, the "NOT READY" window offers Retry and Cancel.
bool PRINTR_READY(data::App& app);

// GETCTLSTR: the control string of GLO.PRINTER's model for a token code,
// clipped of trailing blanks.
std::string GETCTLSTR(data::App& app, std::uint8_t code);

}  // namespace reports
