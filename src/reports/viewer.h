// The screen viewer of reports: SHOW_FILE with its search and jump dialogs.
//
// The file is mapped, not read: opening it finds where its lines start in one
// pass, and each key draws the 24 lines in sight straight from the mapping,
// so a report of any length opens and moves at once. A line ends at a line
// feed; carriage returns and printer tokens are not drawn and take no column;
// a form feed ends the line it is on and shows as a line of its own across
// the screen, the boundary between two pages.
#pragma once

#include <cstdint>
#include <string>

#include "data/app.h"

namespace reports {

// SHOW_FILE: the file at `path` on the full screen until Esc, the bottom row
// holding "F1 Help", the message, "Line:", "Col:" and "ESC Quit".
void SHOW_FILE(data::App& app, const std::string& path);

// GET_SEARCH: "Search for:" (50 characters) and "Case Sensitive:" Yes/No,
// both updated; false when left with Esc.
bool GET_SEARCH(data::App& app, std::string& text, bool& caseSensitive);
// GET_JUMP: "Jump to:" a line number, updated; false when left with Esc.
bool GET_JUMP(data::App& app, std::int32_t& line);

}  // namespace reports
