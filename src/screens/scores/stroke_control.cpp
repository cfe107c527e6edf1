#include "screens/scores/stroke_control.h"

#include <string>

#include "data/app.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "rules/stroke_control.h"

namespace screens {

namespace {

// A number right-aligned in `width` positions; a wider number is shown whole
// rather than cut.
std::string rightAligned(long value, std::size_t width) {
  std::string s = std::to_string(value);
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

}  // namespace

void checkStrokeControl(data::App& app) {
  const rules::classic::StrokeControl c = rules::classic::strokeControl(
      app.X_T.COURSEHCP, {app.SCO.SCORE.begin(), app.SCO.SCORE.end()});
  app.X_T.ESCMAX = c.maximum;
  app.X_T.ESCCOUNT = c.over;
  if (c.over > 0) ESCERROR(app);
}

void ESCERROR(data::App& app) {
  const data::Str<12> helpWindow = app.GLO.HELPWINDOW;
  app.GLO.HELPWINDOW = "ESCERROR";

  platform::Screen& screen = app.con.screen();
  const platform::CursorHidden hidden(screen);
  platform::Window w(screen, 1, 1, platform::Screen::Rows, platform::Screen::Cols,
                     platform::Frame::Double, platform::palette::Window);
  w.put(3, 31, "Equitable Stroke Control", platform::palette::Title);
  platform::drawLabels(
      w, {{5, 7, "For handicapping purposes, the U.S.G.A. has specified the \"equitable"},
          {6, 7, "stroke control\" system for determining the maximum allowable reported"},
          {7, 7, "score per hole.  The following is a table of scoring limitations:"},
          {10, 27, "9 or less"},
          {10, 51, "6"},
          {11, 27, "10 - 19"},
          {11, 51, "7"},
          {12, 27, "20 - 29"},
          {12, 51, "8"},
          {13, 27, "30 - 39"},
          {13, 51, "9"},
          {14, 27, "40 - 49"},
          {14, 50, "10"},
          {15, 27, "50 plus"},
          {15, 50, "11"},
          {18, 4, "Your Course Handicap is ="},
          {18, 41, "However, You Have Reported"},
          {18, 71, "Holes"},
          {19, 41, "with a Score of"},
          {19, 60, "or Greater."},
          {21, 3, "Note: Players with less than five posted scores will automatically see this"},
          {22, 9, "Screen until a USGA Handicap is valid."},
          {24, 54, "Press Esc to Continue..."}});
  w.box(8, 21, 9, 41, platform::Frame::Single);
  w.put(9, 24, "Course Handicap  Maximum Score/Hole", platform::palette::Title);
  w.put(18, 30, rightAligned(app.X_T.COURSEHCP, 3), platform::palette::Field);
  w.put(18, 68, rightAligned(app.X_T.ESCCOUNT, 2), platform::palette::Field);
  w.put(19, 57, rightAligned(app.X_T.ESCMAX, 2), platform::palette::Field);

  for (int k = app.con.getKey(); k != platform::key::Esc; k = app.con.getKey()) {
    if (k == platform::key::F1) app.showHelp("");
  }
  w.close();
  app.GLO.HELPWINDOW = helpWindow;
}

}  // namespace screens
