// What each pull-down item runs, by the procedure's name. The menus hold the
// names; this table is the one place that ties a name to its code.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/app.h"

namespace shell {

using Procedure = std::function<void(data::App&)>;

// The procedure named `name` ("SCOTU", "PLATU", ...). Throws
// std::out_of_range for a name no menu item uses.
const Procedure& procedure(std::string_view name);

// Puts `p` in the place of the procedure named `name` and returns the one it
// replaces (a test runs the menus on procedures of its own). Throws
// std::out_of_range for a name no menu item uses.
Procedure replaceProcedure(std::string_view name, Procedure p);

// What an item whose procedure is still to be built runs: a message box
// naming the item.
Procedure notAvailable(std::string item);

}  // namespace shell
