// ASK_OK: a question answered Yes or No, for any screen that must make sure.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace ui {

// The question over " Yes " and " No " (Yes highlighted first; Left, Right,
// Y and N choose). Enter takes the highlighted answer; Esc and Ctrl-Esc
// answer No. True for Yes.
bool ASK_OK(platform::Console& con, std::string_view question);

}  // namespace ui
