// The screen viewer of reports: SHOW_FILE with its search and jump dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "data/app.h"

namespace reports {

// SHOW_FILE: shows the text file at `path` (layout 1: the full screen) until
// Esc.
void SHOW_FILE(data::App& app, const std::string& path, std::uint8_t layout = 1);

}  // namespace reports
