#include "reports/viewer.h"

#include "platform/fields.h"

namespace reports {

void SHOW_FILE(data::App& app, const std::string&, std::uint8_t) {
  platform::messageBox(app.con, {"The viewer is not available yet."});
}

}  // namespace reports
