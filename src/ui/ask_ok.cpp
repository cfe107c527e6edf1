#include "ui/ask_ok.h"

#include <algorithm>

#include "platform/fields.h"
#include "platform/keys.h"

namespace ui {

bool ASK_OK(platform::Console& con, std::string_view question) {
  const int width = std::max(static_cast<int>(question.size()) + 6, 24);
  const int col = (platform::Screen::Cols - width) / 2 + 1;
  platform::Window win(con.screen(), 10, col, 6, width, platform::Frame::Double,
                       platform::palette::Notice);
  win.put(2, (width - static_cast<int>(question.size())) / 2 + 1, question);
  const int yes = width / 2 - 6;
  int answer = 0;
  platform::FieldEngine fields(con, win);
  fields.setColours(platform::palette::Notice, platform::palette::Active);
  fields.option({{4, yes, " Yes "}, {4, yes + 9, " No "}}, answer,
                [&answer] { return platform::Outcome::finish(answer == 0 ? 1 : 0); });
  fields.alert({platform::key::Esc, platform::key::CtrlEsc, 'Y', 'y', 'N', 'n'});
  fields.onAlert([](int k) { return platform::Outcome::finish(k == 'Y' || k == 'y' ? 1 : 0); });
  con.screen().hideCursor();
  return fields.run() == 1;
}

}  // namespace ui
