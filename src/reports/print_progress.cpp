#include "reports/print_progress.h"

#include <algorithm>
#include <string>

#include "platform/fields.h"
#include "platform/keys.h"
#include "ui/ask_ok.h"

namespace reports {

namespace key = platform::key;

PrintProgress::PrintProgress(data::App& app)
    : app_(app),
      win_(app.con.screen(), 9, 23, 9, 35, platform::Frame::Double, platform::palette::Window) {
  win_.put(3, 9, "Printing report....", platform::palette::Title);
  win_.put(5, 8, "(Press ESC to Cancel)");
  win_.put(7, 6, "0" + std::string(19, '\xB0') + "100%");
  app.con.screen().hideCursor();
  show(0);
}

void PrintProgress::show(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == shown_) return;
  shown_ = percent;
  win_.put(7, 6, std::string(static_cast<std::size_t>(percent / 5), '\xB2'));
  win_.put(8, 16, platform::padOrCut(std::to_string(percent) + "%", 4));
  app_.con.refresh();
}

bool quitAsked(data::App& app) {
  while (app.con.keyWaiting()) {
    const int k = app.con.getKey();
    if ((k == key::Esc || k == key::CtrlEsc) && ui::ASK_OK(app.con, "Quit Printing Report"))
      return true;
  }
  return false;
}

}  // namespace reports
