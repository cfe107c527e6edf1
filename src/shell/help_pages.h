// The help that comes with the program: the general help file and the first
// help pages of the menus and the About screen. The setup tool delivers both
// into a new club directory.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace shell {

// The name of the general help file in the club directory.
inline constexpr std::string_view HelpFileName = "TEEUP.HLP";

// The text of the general help file (UTF-8; the format is in help.h).
std::string_view helpFileText();

// One delivered help page: the help window and item it belongs to and its
// three lines (79, 79 and 77 characters at most).
struct DeliveredPage {
  std::string_view procName;
  std::string_view labelName;
  std::array<std::string_view, 3> lines;
};
const std::vector<DeliveredPage>& deliveredHelpPages();

}  // namespace shell
