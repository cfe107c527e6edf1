#include "reports/print_path.h"

#include "platform/fields.h"

namespace reports {

bool PRNT_FILE(data::App& app, const std::string&) {
  platform::messageBox(app.con, {"Printing is not available yet."});
  return false;
}

void COPY_FILE(data::App& app, const std::string&) {
  platform::messageBox(app.con, {"Disk copies are not available yet."});
}

}  // namespace reports
