#include "shell/menus.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shell/about.h"
#include "shell/menu.h"
#include "shell/procedures.h"
#include "ui/form.h"

namespace shell {

namespace {

using Colours = std::array<std::uint8_t, 8>;

constexpr Colours BarItemColours{14, 1, 15, 1, 14, 7, 0, 7};
constexpr Colours HandicappingColours{15, 1, 15, 1, 14, 7, 0, 7};
constexpr Colours ReportsColours{15, 1, 15, 1, 14, 7, 0, 7};
constexpr Colours SetupColours{14, 1, 15, 1, 14, 7, 0, 7};

constexpr platform::Attr Desktop = platform::attr(platform::LightGrey, platform::Blue);
constexpr std::uint8_t DesktopFill = 176;  // light shade

constexpr const char* BarKeyHelp =
    "F1=Help\xB3 \x1B\x1A  Home End to select then Enter, or press first letter \xB3 Esc=cancel";

constexpr int BarRow = 3;

// Takes the bar's items into the bar register, and the bar's ownership, for
// as long as the bar runs.
class BarRegistration {
 public:
  BarRegistration(data::App& app, const std::vector<MenuItem>& items)
      : app_(app), savedOwner_(app.GLO.BAROWNER) {
    app_.GLO.BAROWNER = Owner;
    for (const MenuItem& it : items) {
      data::BarEntry e;
      e.HOTLETTER = std::string(1, it.hot);
      e.OWNER = Owner;
      e.ROW = static_cast<std::uint8_t>(it.row);
      e.COL = static_cast<std::uint8_t>(it.col);
      e.WIDTH = static_cast<std::uint8_t>(it.width);
      app_.GLO.BARREGISTER.push_back(e);
    }
  }
  ~BarRegistration() {
    std::erase_if(app_.GLO.BARREGISTER, [](const data::BarEntry& e) { return e.OWNER == Owner; });
    app_.GLO.BAROWNER = savedOwner_;
  }
  BarRegistration(const BarRegistration&) = delete;
  BarRegistration& operator=(const BarRegistration&) = delete;

 private:
  static constexpr const char* Owner = "MAINMENU";
  data::App& app_;
  data::Str<8> savedOwner_;
};

// The hot letters of the bar that owns the register now.
std::string barLetters(const data::App& app) {
  std::string letters;
  for (const data::BarEntry& e : app.GLO.BARREGISTER) {
    if (e.OWNER == app.GLO.BAROWNER) letters += e.HOTLETTER.str();
  }
  return letters;
}

struct PullDownItem {
  char hot;
  const char* text;
  int previous, next;
  const char* procedure;
};

struct PullDownTable {
  const char* name;
  int height, width;  // of the window
  int itemWidth;
  Colours colours;
  std::vector<PullDownItem> items;
};

// A pull-down opens below its bar item, its items lined up under the item's text.
void runPullDown(data::App& app, const PullDownTable& table) {
  platform::Screen& screen = app.con.screen();
  const int row = std::min(screen.cursorRow() + 1, platform::Screen::Rows - table.height + 1);
  const int col = std::clamp(screen.cursorCol() - 1, 1, platform::Screen::Cols - table.width + 1);
  platform::Window win(screen, row, col, table.height, table.width, platform::Frame::Single,
                       platform::attr(table.colours[2], table.colours[3]));
  std::vector<Menu::Entry> entries;
  int k = 1;
  for (const PullDownItem& p : table.items) {
    MenuItem it;
    it.hot = p.hot;
    it.colours = table.colours;
    it.row = win.row() + k;  // window row k + 1
    it.col = win.col() + 1;  // window column 2
    it.width = table.itemWidth;
    it.text = p.text;
    it.previous = p.previous;
    it.next = p.next;
    entries.push_back({it, procedure(app, p.procedure)});
    ++k;
  }
  Menu menu(app, table.name, Menu::Kind::PullDown, std::move(entries));
  menu.setBarLetters(barLetters(app));
  menu.run();
}

}  // namespace

void HMENUPD(data::App& app) {
  static const PullDownTable table{"HMENUPD",
                                   8,
                                   22,
                                   20,
                                   HandicappingColours,
                                   {{'S', " Scoring", 6, 2, "SCOTU"},
                                    {'A', " Game Analysis", 1, 3, "FINDSCOR"},
                                    {'P', " Players", 2, 4, "PLATU"},
                                    {'R', " Resorts", 3, 5, "RESTU"},
                                    {'C', " Courses", 4, 6, "COUTU"},
                                    {'M', " Multi-Form Scoring", 5, 1, "SCOTUMF"}}};
  runPullDown(app, table);
}

void RMENUPD(data::App& app) {
  static const PullDownTable table{"RMENUPD",
                                   4,
                                   23,
                                   21,
                                   ReportsColours,
                                   {{'P', "   Player Reports   \x11", 2, 2, "SCORPMEM"},
                                    {'C', "  Course HCP Table", 1, 1, "COUSEL"}}};
  runPullDown(app, table);
}

void SMENUPD(data::App& app) {
  static const PullDownTable table{"SMENUPD",
                                   8,
                                   22,
                                   20,
                                   SetupColours,
                                   {{'C', " Control Record", 6, 2, "CONFE_H"},
                                    {'S', " Course Sloping", 1, 3, "SLOPER"},
                                    {'H', " Revise Handicaps", 2, 4, "REVISE"},
                                    {'B', " Backup", 3, 5, "BACKUP"},
                                    {'R', " Restore", 4, 6, "RESTORE"},
                                    {'P', " Playing Conditions", 5, 1, "PCCTU"}}};
  runPullDown(app, table);
}

void MAINMENU(data::App& app) {
  platform::Screen& screen = app.con.screen();
  platform::Window bar(screen, 1, 1, platform::Screen::Rows, platform::Screen::Cols,
                       platform::Frame::None, BarColours);
  bar.box(2, 1, 3, platform::Screen::Cols, platform::Frame::Double);
  const int bandRow = 24 - app.GLO.BOTTOMMARGIN;
  screen.fill(5, 1, bandRow - 5, platform::Screen::Cols, DesktopFill, Desktop);
  screen.fill(bandRow, 1, platform::Screen::Rows - bandRow + 1, platform::Screen::Cols, ' ',
              platform::palette::Band);
  screen.put(platform::Screen::Rows, 35, "Version 1.00", platform::palette::Band);
  ui::KeyHelp help(app, BarKeyHelp);

  std::vector<Menu::Entry> entries{
      {{'H', BarItemColours, BarRow, 5, 14, " Handicapping", 4, 2}, HMENUPD},
      {{'R', BarItemColours, BarRow, 21, 9, " Reports", 1, 3}, RMENUPD},
      {{'S', BarItemColours, BarRow, 32, 17, " Setup/Utilities", 2, 4}, SMENUPD},
      {{'A', BarItemColours, BarRow, 51, 7, " About", 3, 1}, ABOUT},
  };
  Menu menu(app, "MAINMENU", Menu::Kind::Bar, std::move(entries));
  SHOWOPTIONS(screen, menu.items(), 1);
  BarRegistration registration(app, menu.items());
  menu.run();
  // Nothing asks to clear the home screen: the exit box opens over it, band
  // and key-help line included.
  help.keep();
  bar.keep();
}

}  // namespace shell
