// A new club directory: every record file the program needs, the data files
// empty, the report routing files with the printer models, ports and tokens
// delivered with the program and printer A set up (Text Only on LPT1), the
// help pages and the help file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace data::setup {

// The colours of a help page written in the help window, and of the pages a
// new club is given.
inline constexpr std::uint8_t NewPageFg = platform::Black;
inline constexpr std::uint8_t NewPageBg = platform::Cyan;

// A help page delivered in LDC_HELP.dat.
struct HelpPage {
  std::string procName;   // PROCNAME
  std::string labelName;  // LABELNAME
  std::array<std::string, 3> lines;
  std::uint8_t colorFg = 15;  // white
  std::uint8_t colorBg = 1;   // blue
};

// The help pages and the text of the help file a new club gets; the help
// that shows them provides them (shell/help_pages.cpp).
const std::vector<HelpPage>& deliveredHelpPages();
inline constexpr const char* HelpFileName = "TEEUP.HLP";
std::string_view helpFileText();

// The names of every file a new club directory holds.
std::vector<std::string> clubFiles();

struct Result {
  bool ok;
  std::string message;
};

// Makes dir (and its parents) when missing and puts every club file in it,
// all of them or none. When dir holds any of them already, nothing is changed.
Result createClub(const std::filesystem::path& dir);

}  // namespace data::setup
