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

#include <limits>
#include <string>
#include <string_view>

#include "data/app.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "ui/bind.h"

namespace screens {

using platform::Outcome;
namespace key = platform::key;

namespace {

// Ratings of 75.9 and more lie beyond the last column of every band.
constexpr int RatingCeiling = 759;
constexpr int ColumnWidth = 3;  // tenths
constexpr int NoUpperBound = std::numeric_limits<int>::max();

const platform::Picture kYardage = platform::Picture::number(5, 0, false);
constexpr int MaxYardage = 9999;
constexpr int MessageWidth = 48;
constexpr const char* MenOnly = "The slope table is for men only";

}  // namespace

const std::vector<SlopeBand>& menSlopeTable() {
  // clang-format off
  static const std::vector<SlopeBand> table = {
      // yardage below, first limit, last limit, slopes by column
      {5526, 643, 685, {90, 93, 95, 97, 99, 101, 104, 106, 108, 110, 112, 115, 117, 119, 121, 123}},
      {5576, 643, 688, {89, 91, 94, 96, 98, 100, 102, 105, 107, 109, 111, 113, 116, 118, 120, 122, 124}},
      {5626, 643, 691, {88, 90, 92, 95, 97, 99, 101, 103, 106, 108, 110, 112, 114, 117, 119, 121, 123, 125}},
      {5676, 643, 694, {87, 89, 91, 93, 96, 98, 100, 102, 104, 107, 109, 111, 113, 115, 118, 120, 122, 124, 126}},
      {5726, 643, 697, {86, 88, 90, 92, 94, 97, 99, 101, 103, 105, 108, 110, 112, 114, 116, 119, 121, 123, 125, 127}},
      {5776, 643, 697, {84, 87, 89, 91, 93, 95, 98, 100, 102, 104, 106, 109, 111, 113, 115, 117, 120, 122, 124, 126}},
      {5826, 646, 700, {85, 88, 90, 92, 94, 96, 99, 101, 103, 105, 107, 110, 112, 114, 116, 118, 121, 123, 125, 127}},
      {5876, 649, 703, {86, 89, 91, 93, 95, 97, 100, 102, 104, 106, 108, 111, 113, 115, 117, 119, 122, 124, 126, 128}},
      {5926, 652, 706, {87, 90, 92, 94, 96, 98, 101, 103, 105, 107, 109, 112, 114, 116, 118, 120, 123, 125, 127, 129}},
      {5976, 652, 706, {86, 88, 91, 93, 95, 97, 99, 102, 104, 106, 108, 110, 113, 115, 117, 119, 121, 124, 126, 128}},
      {6026, 655, 709, {87, 89, 92, 94, 96, 98, 100, 103, 105, 107, 109, 111, 114, 116, 118, 120, 122, 125, 127, 129}},
      {6076, 658, 712, {88, 90, 93, 95, 97, 99, 101, 104, 106, 108, 110, 112, 115, 117, 119, 121, 123, 126, 128, 130}},
      {6126, 661, 715, {89, 91, 94, 96, 98, 100, 102, 105, 107, 109, 111, 113, 116, 118, 120, 122, 124, 127, 129, 131}},
      {6176, 661, 715, {88, 90, 92, 95, 97, 99, 101, 103, 106, 108, 110, 112, 114, 117, 119, 121, 123, 125, 128, 130}},
      {6226, 664, 718, {89, 91, 93, 96, 98, 100, 102, 104, 107, 109, 111, 113, 115, 118, 120, 122, 124, 126, 129, 131}},
      {6276, 667, 721, {90, 92, 94, 97, 99, 101, 103, 105, 108, 110, 112, 114, 116, 119, 121, 123, 125, 127, 130, 132}},
      {6326, 670, 724, {91, 93, 95, 97, 100, 102, 104, 106, 108, 111, 113, 115, 117, 120, 122, 124, 126, 128, 131, 133}},
      {6376, 670, 724, {90, 92, 94, 96, 98, 101, 103, 105, 107, 109, 112, 114, 116, 119, 120, 123, 125, 127, 129, 131}},
      {6426, 673, 727, {91, 93, 95, 97, 99, 102, 104, 106, 108, 110, 113, 115, 117, 119, 121, 124, 126, 128, 130, 132}},
      {6476, 676, 730, {92, 94, 96, 98, 100, 103, 105, 107, 109, 111, 114, 116, 118, 120, 122, 125, 127, 129, 131, 133}},
      {6526, 679, 733, {93, 95, 97, 99, 101, 104, 106, 108, 110, 112, 115, 117, 119, 121, 123, 126, 128, 130, 132, 134}},
      {6576, 679, 733, {91, 94, 96, 98, 100, 102, 105, 107, 109, 111, 113, 116, 118, 120, 122, 124, 127, 129, 131, 133}},
      {6626, 682, 736, {92, 95, 97, 99, 101, 103, 106, 108, 110, 112, 114, 117, 119, 121, 123, 125, 128, 130, 132, 134}},
      {6676, 685, 739, {93, 96, 98, 100, 102, 104, 107, 109, 111, 113, 115, 118, 120, 122, 124, 126, 129, 131, 133, 135}},
      {6726, 688, 742, {94, 97, 99, 101, 103, 105, 108, 110, 112, 114, 116, 119, 121, 123, 125, 127, 130, 132, 134, 136}},
      {6776, 688, 742, {93, 95, 98, 100, 102, 104, 106, 109, 111, 113, 115, 117, 120, 122, 124, 126, 128, 131, 133, 135}},
      {6826, 691, 745, {94, 96, 99, 101, 103, 105, 107, 110, 112, 114, 116, 118, 121, 123, 125, 127, 129, 132, 134, 136}},
      {6876, 694, 748, {95, 97, 100, 102, 104, 106, 108, 111, 113, 115, 117, 119, 122, 124, 126, 128, 130, 133, 135, 137}},
      {6926, 697, 751, {96, 98, 101, 103, 105, 107, 109, 112, 114, 116, 118, 120, 123, 125, 127, 129, 131, 134, 136, 138}},
      {6976, 697, 757, {95, 97, 99, 102, 104, 106, 108, 110, 113, 115, 117, 119, 121, 124, 126, 128, 130, 132, 135, 137, 139, 142}},
      {NoUpperBound, 700, 757, {96, 98, 100, 103, 105, 107, 109, 111, 114, 116, 118, 120, 122, 125, 127, 129, 131, 133, 136, 138, 141}},
  };
  // clang-format on
  return table;
}

std::optional<int> menTemporarySlope(std::int64_t ratingTenths, int yardage) {
  if (ratingTenths >= RatingCeiling) return std::nullopt;
  const std::vector<SlopeBand>& table = menSlopeTable();
  std::size_t b = 0;
  while (yardage >= table[b].below) ++b;
  const SlopeBand& band = table[b];
  std::int64_t column = 0;
  if (ratingTenths >= band.lastLimit) {
    column = (band.lastLimit - band.firstLimit) / ColumnWidth + 1;
  } else if (ratingTenths >= band.firstLimit) {
    column = (ratingTenths - band.firstLimit) / ColumnWidth + 1;
  }
  return band.slopes.at(static_cast<std::size_t>(column));
}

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
      if (auto slope = menTemporarySlope(rating.units(), yardage)) app.GLO.TEMPSLOPE = *slope;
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
