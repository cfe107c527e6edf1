// The calculator's window, 16 rows by 50 columns (rows and columns of the
// frame):
//
//   row  col  what
//    2   13   "Temporary Slope Calculator"
//    4   12   "Enter the Course Rating:", entry (37, #9.9)
//    6   11   "Enter the Course Yardage:", entry (37, up to 4 digits in 5)
//    8    7   "Is the Player Male or Female:", entry (38), "M or F" (40)
//   11   13   "Temporary Course Slope is:"
//   13   24   the temporary slope (##9.9), blank for a woman
//   14    2   the message, centred in 48: that the table is for men
//   15   15   "Press Enter to Continue"
#include "screens/slope_calculator.h"

#include <string>
#include <string_view>

#include "data/app.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "rules/slope_table.h"
#include "ui/bind.h"

namespace screens {

using platform::Outcome;
namespace key = platform::key;

namespace {

const platform::Picture kYardage = platform::Picture::number(5, 0, false);
constexpr int MaxYardage = 9999;
constexpr int MessageWidth = 48;
constexpr const char* MenOnly = "The slope table is for men only";

}  // namespace

void SLOPER(data::App& app) {
  data::Dec<3, 1> rating;
  std::int16_t yardage = 0;

  platform::Window win(app.con.screen(), 5, 16, 16, 50, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 13, "Temporary Slope Calculator", platform::palette::Title);
  platform::drawLabels(win, {{4, 12, "Enter the Course Rating:"},
                             {6, 11, "Enter the Course Yardage:"},
                             {8, 7, "Is the Player Male or Female:"},
                             {8, 40, "M or F"},
                             {11, 13, "Temporary Course Slope is:"}});

  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  f.entry(4, 37, ui::bind(rating, platform::pictures::Rating));
  // Up to four digits in the field's five positions.
  platform::Binding yards = ui::bind(yardage, kYardage);
  yards.store = [&yardage, store = yards.store](std::string_view typed) {
    const std::int16_t kept = yardage;
    if (store(typed) && yardage <= MaxYardage) return true;
    yardage = kept;
    return false;
  };
  f.entry(6, 37, yards);
  f.entry(8, 38, ui::bindSex(app.GLO.SLOPESEX), [&app, &rating, &yardage] {
    if (app.GLO.SLOPESEX == "M") {
      if (auto slope = rules::menTemporarySlope(rating.units(), yardage))
        app.GLO.TEMPSLOPE = *slope;
    }
    return Outcome::next();
  });
  // The men's figure is no answer for a woman.
  auto forWoman = [&app] { return app.GLO.SLOPESEX == "F"; };
  f.display(13, 24, [&app, forWoman] {
    const platform::Picture& pic = platform::pictures::Slope;
    return forWoman() ? std::string(static_cast<std::size_t>(pic.width()), ' ')
                      : pic.format(app.GLO.TEMPSLOPE);
  });
  f.display(14, 2,
            [forWoman] { return platform::centreOrCut(forWoman() ? MenOnly : "", MessageWidth); });
  f.button(15, 15, "Press Enter to Continue", [] { return Outcome::finish(); });

  f.alert({key::Esc, key::CtrlEsc, key::F1});
  f.onAlert([&](int k) {
    if (k != key::F1) return Outcome::finish();
    app.showHelp("Field" + std::to_string(f.current() + 1));
    return Outcome::stay();
  });
  f.onEnter([&app](int) {
    app.GLO.HELPWINDOW = "SLOPER";
    app.GLO.HELPKEYWORD = "LogixForm";
  });
  f.run();
}

}  // namespace screens
