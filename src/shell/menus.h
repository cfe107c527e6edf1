// The menu bar, the program's home screen, and its three pull-down menus.
#pragma once

#include "data/app.h"

namespace shell {

// The menu bar: Handicapping, Reports, Setup/Utilities and About, the clock
// and the date. Returns when the user leaves the bar (Esc).
void MAINMENU(data::App& app);

// The pull-downs open under the bar item the bar last chose (the screen's
// output position) and return to the bar.
void HMENUPD(data::App& app);  // Handicapping
void RMENUPD(data::App& app);  // Reports
void SMENUPD(data::App& app);  // Setup/Utilities

}  // namespace shell
