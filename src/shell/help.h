// Context help. Each screen names its help window (GLO.HELPWINDOW, the
// procedure) and, on F1, the item the cursor is on; the help page of that
// pair is a record of LDC_HELP.dat, which the user can write and edit. The
// general help of the screen's kind (GLO.HELPKEYWORD) comes from the help
// file, a text file of sections:
//
//   ; a comment line
//   [LogixForm]
//   text of the section, shown as it stands
//
// Headers that follow one another share the text below them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app.h"
#include "platform/screen.h"

namespace shell {

// LOGIXHELP: the help page of GLO.HELPWINDOW and `item`, from which F1 shows
// the general help and F2 edits the page (or writes it, where there is none).
// With no help window (the exit box) it shows the general help at once.
void LOGIXHELP(data::App& app, const std::string& item, const std::filesystem::path& helpFile);

// The general help of `keyword`: its section of the help file, or the
// "Global" section for a keyword the file does not know.
void generalHelp(data::App& app, const std::string& keyword, const std::filesystem::path& helpFile);

// The lines of the section `keyword` (compared without regard to case) in the
// text of a help file; nothing when there is no such section.
std::optional<std::vector<std::string>> helpSection(std::string_view fileText,
                                                    std::string_view keyword);

// The help page editor on the page in the LDH buffer: edits its three lines
// and, on F2 or Enter on the last line, writes it with today's date in
// LDH.UPDATED and LDH.EXPORT set. `exists` tells whether the buffer holds a
// stored page (rewritten) or a new one (added). True when it was written.
bool editHelpPage(data::App& app, bool exists, const std::filesystem::path& helpFile);

}  // namespace shell
