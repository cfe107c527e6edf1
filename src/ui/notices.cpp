#include "ui/notices.h"

#include <initializer_list>

#include "data/app.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace ui {

namespace {

constexpr int Width = 37;
constexpr platform::Attr Body = platform::palette::Notice;
constexpr platform::Attr Title = platform::attr(platform::Yellow, platform::Red);

struct Line {
  int row, col;
  const char* text;
};

// A notice centred on the screen: shown on the terminal and closed again at
// once, so the form goes on where its rule sends the cursor.
void notice(data::App& app, int rows, Line title, std::initializer_list<Line> lines) {
  platform::Screen& screen = app.con.screen();
  const platform::CursorHidden hidden(screen);
  platform::Window w(screen, (platform::Screen::Rows - rows) / 2 + 1,
                     (platform::Screen::Cols - Width) / 2 + 1, rows, Width, platform::Frame::Double,
                     Body);
  w.put(title.row, title.col, title.text, Title);
  for (const Line& l : lines) w.put(l.row, l.col, l.text);
  app.con.refresh();
}

}  // namespace

void DIFWINDW(data::App& app) {
  notice(app, 15, {3, 11, "Drives In Fairway"},
         {{5, 3, "The total number of Drives hit"},
          {6, 3, "in the fairway should not exceed"},
          {7, 3, "the total number of holes played"},
          {8, 3, "less the number of par 3 holes."},
          {10, 3, "Drives hit in the fairway are"},
          {11, 3, "only counted on par fours and"},
          {12, 3, "par fives."}});
}

void GIRWINDW(data::App& app) {
  notice(app, 11, {3, 10, "Greens In Regulation"},
         {{5, 3, "The total number of Greens hit"},
          {6, 3, "in Regulation cannot exceed the"},
          {7, 3, "18 Greens played."}});
}

void MEMSOSW(data::App& app) {
  notice(app, 18, {3, 11, "Slope Information"},
         {{5, 3, "All courses must have both a"},
          {6, 3, "U.S.G.A. Course Rating and a"},
          {7, 3, "SLOPE Rating."},
          {9, 3, "For those courses that have not"},
          {10, 3, "yet been reviewed for a SLOPE"},
          {11, 3, "rating, the value of"},
          {11, 24, "113.0"},
          {11, 30, "should"},
          {12, 3, "be used. Handicaps calculated"},
          {13, 3, "using this procedure should be"},
          {14, 3, "rounded off and termed as"},
          {15, 7, "\"USGA Handicap Pre-Slope\""}});
}

}  // namespace ui
