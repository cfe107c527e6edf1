// Report output routing: the routing menu every report ends with, and the
// roads behind it (reports/viewer.h, reports/print_path.h).
#pragma once

#include <string>

#include "data/app.h"
#include "reports/print_path.h"

namespace reports {

// ROUTE_FILE: "Send report to:" Screen, Printer or Disk, as often as the user
// likes, until Esc or a successful print. The work file `name` (a name in the
// club directory, GLO.REPORTFILE for every report) is deleted when routing
// ends, by whatever road it ends (an exception or a break included).
void ROUTE_FILE(data::App& app, const std::string& name, const std::string& title = DefaultTitle);

}  // namespace reports
