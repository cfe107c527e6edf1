// What each pull-down item runs, by the procedure's name. The menus hold the
// names; this table is the one place that ties a name to its code.
#pragma once

#include <functional>
#include <string_view>

#include "data/app.h"

namespace shell {

using Procedure = std::function<void(data::App&)>;

// The procedure named `name` ("SCOTU", "PLATU", ...): the one app.procedures
// puts in its place, else the program's own. Throws std::out_of_range for a
// name no menu item uses.
const Procedure& procedure(const data::App& app, std::string_view name);

}  // namespace shell
