// The screen viewer of reports: SHOW_FILE with its search and jump dialogs.
//
// The file is mapped, not read: its lines are found as the view, a jump or a
// search first reaches them, and only every so many lines' start is kept, so
// a report of any length opens at once and takes the same little memory. A
// long pass through the file gives back the pages it has passed. A line ends
// at a line feed; carriage returns and printer tokens are not drawn and take
// no column; a form feed ends the line it is on and shows as a line of its
// own across the screen, the boundary between two pages.
#pragma once

#include <cstdint>
#include <string>

#include "data/app.h"

namespace reports {

// How far apart the viewer keeps the lines' starts, and how often a long
// search shows how far it got and looks for Esc.
struct ViewerPace {
  std::int64_t linesPerMark = 1024;
  std::int64_t progressMs = 100;
};

// SHOW_FILE: the file at `path` on the full screen until Esc, the bottom row
// holding "F1 Help", the message, "Line:", "Col:" and "ESC Quit".
void SHOW_FILE(data::App& app, const std::string& path, const ViewerPace& pace = {});

// GET_SEARCH: "Search for:" (50 characters) and "Case Sensitive:" Yes/No,
// both updated; false when left with Esc.
bool GET_SEARCH(data::App& app, std::string& text, bool& caseSensitive);
// GET_JUMP: "Jump to:" a line number, updated; false when left with Esc.
bool GET_JUMP(data::App& app, std::int32_t& line);

}  // namespace reports
