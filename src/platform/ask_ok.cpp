#include "platform/ask_ok.h"

#include <algorithm>

#include "platform/fields.h"
#include "platform/keys.h"

namespace platform {

bool ASK_OK(Console& con, std::string_view question) {
  const int width = std::max(static_cast<int>(question.size()) + 6, 24);
  const int col = (Screen::Cols - width) / 2 + 1;
  Window win(con.screen(), 10, col, 6, width, Frame::Double, palette::Notice);
  win.put(2, (width - static_cast<int>(question.size())) / 2 + 1, question);
  const int yes = width / 2 - 6;
  int answer = 0;
  FieldEngine fields(con, win);
  fields.setColours(palette::Notice, palette::Active);
  fields.option({{4, yes, " Yes "}, {4, yes + 9, " No "}}, answer,
                [&answer] { return Outcome::finish(answer == 0 ? 1 : 0); });
  fields.alert({key::Esc, key::CtrlEsc, 'Y', 'y', 'N', 'n'});
  fields.onAlert([](int k) { return Outcome::finish(k == 'Y' || k == 'y' ? 1 : 0); });
  con.screen().hideCursor();
  return fields.run() == 1;
}

}  // namespace platform
