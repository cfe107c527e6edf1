// The dialogs of the print and disk roads: how many copies of which pages on
// which printer, and the name of the file a disk copy goes to. F4 changes the
// printers (the printer set-up), F1 shows the field's help page, Esc leaves.
#pragma once

#include <cstdint>
#include <string>

#include "data/app.h"

namespace reports {

// GET_CPY: the copies dialog; the copies (0 when left with Esc). Sets the
// page range, GLO.PRINTER and GLO.PORT, and rewrites the printer set-up with
// the printer used last.
std::uint8_t GET_CPY(data::App& app);
// GET_FILENAME: the file name dialog; the name, blank when left with Esc. It
// refuses the work file, the club's own files and any SQLite database.
std::string GET_FILENAME(data::App& app);

}  // namespace reports
