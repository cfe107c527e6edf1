// The menu, 7 rows by 47 columns:
//
//   row  col  what
//    3    6   "Send report to:", the choices at 23, 31 and 40
//    4    8   the description of the highlighted choice
//    6    4   "F1 Help", "ESC Quit" at 37
#include "reports/route_file.h"

#include <filesystem>

#include "platform/fields.h"
#include "platform/keys.h"
#include "reports/print_path.h"
#include "reports/report_writer.h"
#include "reports/viewer.h"

namespace reports {

namespace key = platform::key;
using platform::Outcome;

namespace {

// Deletes the work file when routing ends, by any road.
class WorkFileGuard {
 public:
  explicit WorkFileGuard(std::string path) : path_(std::move(path)) {}
  ~WorkFileGuard() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  WorkFileGuard(const WorkFileGuard&) = delete;
  WorkFileGuard& operator=(const WorkFileGuard&) = delete;

 private:
  std::string path_;
};

constexpr const char* Descriptions[] = {
    "Send Report to Screen for Viewing",
    " Print the Report on the Printer",
    "   Print the report to a file",
};

enum Choice { Screen = 1, Printer, Disk };

}  // namespace

void ROUTE_FILE(data::App& app, const std::string& name, const std::string& title) {
  const std::string path = inClub(app, name);
  WorkFileGuard guard(path);
  platform::Window win(app.con.screen(), 10, 17, 7, 47, platform::Frame::Double,
                       platform::palette::Window);
  platform::drawLabels(win, {{3, 6, "Send report to:"},
                             {3, 29, ","},
                             {3, 38, ","},
                             {6, 4, "F1 Help"},
                             {6, 37, "ESC Quit"}});
  int choice = 0;
  platform::FieldEngine menu(app.con, win);
  menu.setColours(platform::palette::Window, platform::palette::Active);
  menu.option({{3, 23, "Screen"}, {3, 31, "Printer"}, {3, 40, "Disk"}}, choice,
              [&choice] { return Outcome::finish(choice + 1); });
  menu.display(4, 8, [&choice] { return platform::padOrCut(Descriptions[choice], 38); });
  menu.alert({key::Esc, key::CtrlEsc, key::F1});
  menu.onAlert([&app](int k) {
    if (k != key::F1) return Outcome::finish(0);
    app.GLO.HELPWINDOW = "ROUTE_FILE";
    app.GLO.HELPKEYWORD = "ROUTE";
    app.showHelp("Choice");
    return Outcome::stay();
  });
  for (;;) {
    app.GLO.HELPWINDOW = "ROUTE_FILE";
    app.GLO.HELPKEYWORD = "ROUTE";
    app.con.screen().hideCursor();
    switch (menu.run()) {
      case Screen:
        SHOW_FILE(app, path);
        break;
      case Printer:
        if (PRNT_FILE(app, path, title)) return;
        break;
      case Disk:
        COPY_FILE(app, path, title);
        break;
      default:
        return;
    }
  }
}

}  // namespace reports
