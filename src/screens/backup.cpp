#include "screens/backup.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/backup.h"
#include "platform/cp437.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "ui/ask_ok.h"
#include "ui/bind.h"

namespace screens {

namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using platform::Outcome;

constexpr int BoxText = 70;  // the widest line of a message box here

// A path as the screen shows it, its end kept when it is too long.
std::string shownPath(const fs::path& p, std::size_t width) {
  const std::string text = platform::cp437::fromUtf8(p.string());
  return text.size() <= width ? text : "..." + text.substr(text.size() - (width - 3));
}

// The folder typed (code page 437, relative to the club directory).
fs::path typedFolder(const data::App& app, const data::Str<78>& folder) {
  return app.dir() / platform::cp437::toUtf8(folder.str());
}

// The step in hand of a backup or a restore, in a window of its own.
class StepWindow {
 public:
  StepWindow(data::App& app, const char* title)
      : app_(app),
        win_(app.con.screen(), 10, 20, 6, 41, platform::Frame::Double, platform::palette::Window) {
    win_.put(2, 2, platform::centreOrCut(title, 39), platform::palette::Title);
    app.con.screen().hideCursor();
    app.con.refresh();
  }
  data::backup::Steps steps() {
    return [this](std::string_view doing, std::string_view file) {
      win_.put(4, 2, platform::centreOrCut(std::string(doing) + " " + std::string(file), 39));
      app_.con.refresh();
    };
  }

 private:
  data::App& app_;
  platform::Window win_;
};

// How it went: the folder of a backup, or the result's message, split where
// it says what failed.
void tell(data::App& app, const data::backup::Result& r) {
  std::vector<std::string> lines;
  if (r.ok && !r.folder.empty()) {
    lines = {"Backup verified:", shownPath(r.folder, BoxText)};
  } else {
    const std::string text = platform::cp437::fromUtf8(r.message);
    const std::size_t colon = text.find(": ");
    lines.push_back(text.substr(0, colon == std::string::npos ? text.size() : colon + 1));
    for (std::size_t at = colon == std::string::npos ? text.size() : colon + 2; at < text.size();
         at += BoxText)
      lines.push_back(text.substr(at, BoxText));
  }
  lines.insert(lines.end(), {"", "Press any key to return."});
  platform::messageBox(app.con, lines);
}

// F1 on a field of the screen `window`.
void helpContext(data::App& app, const char* window) {
  app.GLO.HELPWINDOW = window;
  app.GLO.HELPKEYWORD = "LogixForm";
}

// The folder typed in a one-field dialog on row `row` of `win`; false after
// Esc.
bool editFolder(data::App& app, platform::Window& win, int row, data::Str<78>& folder,
                const char* window, const std::function<Outcome()>& done) {
  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  platform::Binding b = ui::bind(folder);
  b.shown = 48;
  f.entry(row, 11, b, [&app, &folder, &done] {
    if (folder.blank()) {
      app.con.beep();
      return Outcome::stay();
    }
    return done();
  });
  f.alert({key::Esc, key::CtrlEsc, key::F1});
  f.onAlert([&app, window](int k) {
    if (k != key::F1) return Outcome::finish(0);
    helpContext(app, window);
    app.showHelp("Field1");
    return Outcome::resume();
  });
  f.onEnter([&app, window](int) { helpContext(app, window); });
  return f.run() == 1;
}

std::string listed(const data::backup::Backup& b) {
  std::string row = platform::padOrCut(data::backup::shown(b.taken), 16);
  row += platform::padOrCut(std::to_string(b.rowsOf(data::PlayerRecord::FileName)), 10);
  row += platform::padOrCut(std::to_string(b.rowsOf(data::ScoreRecord::FileName)), 10);
  return row + platform::cp437::fromUtf8(b.folder.filename().string());
}

}  // namespace

void BACKUP(data::App& app) {
  data::Str<78> folder;
  folder = data::backup::DefaultFolder;
  platform::Window win(app.con.screen(), 7, 10, 12, 62, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 2, platform::centreOrCut("Back Up the Club", 60), platform::palette::Title);
  platform::drawLabels(win, {{4, 3, "Every record file, the help and the printer files go into"},
                             {5, 3, "a folder named by the date and time; every copy is checked."},
                             {7, 3, "Folder:"},
                             {11, 3, "Enter Back up    F1 Help    Esc Quit"}});
  editFolder(app, win, 7, folder, "BACKUP", [&app, &folder] {
    const platform::Clock& clock = app.con.clock();
    data::backup::Result r;
    {
      StepWindow step(app, "Backing up the club");
      r = data::backup::backupClub(app.dir(), typedFolder(app, folder),
                                   {clock.today(), clock.minuteOfDay()}, step.steps());
    }
    tell(app, r);
    return Outcome::finish(1);
  });
}

void RESTORE(data::App& app) {
  constexpr int FirstRow = 7;
  constexpr int Rows = 8;
  data::Str<78> folder;
  folder = data::backup::DefaultFolder;
  platform::Window win(app.con.screen(), 4, 8, 17, 66, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 2, platform::centreOrCut("Restore the Club from a Backup", 64),
          platform::palette::Title);
  platform::drawLabels(win, {{4, 3, "Folder:"},
                             {6, 3, "Taken           Players   Rounds    Folder"},
                             {16, 3, "Enter Restore   F4 Folder   F1 Help   Esc Quit"}});
  std::vector<data::backup::Backup> found;
  int top = 0, at = 0;
  const auto load = [&] {
    found = data::backup::listBackups(typedFolder(app, folder));
    top = at = 0;
  };
  load();
  for (;;) {
    win.put(4, 11, platform::padOrCut(folder.str(), 48));
    at = std::clamp(at, 0, std::max(0, static_cast<int>(found.size()) - 1));
    top = std::clamp(top, std::max(0, at - Rows + 1), at);
    for (int r = 0; r < Rows; ++r) {
      const int i = top + r;
      const bool shown = i < static_cast<int>(found.size());
      const std::string text = shown    ? listed(found[static_cast<std::size_t>(i)])
                               : r == 0 ? "No backups in this folder"
                                        : "";
      win.put(FirstRow + r, 3, platform::padOrCut(text, 62),
              shown && i == at ? platform::palette::Active : win.colours());
    }
    app.con.screen().hideCursor();
    helpContext(app, "RESTORE");
    const int k = app.con.getKey();
    switch (k) {
      case key::Up:
        --at;
        break;
      case key::Down:
        ++at;
        break;
      case key::PgUp:
        at -= Rows;
        break;
      case key::PgDn:
        at += Rows;
        break;
      case key::Home:
        at = 0;
        break;
      case key::End:
        at = static_cast<int>(found.size()) - 1;
        break;
      case key::F4:
        if (editFolder(app, win, 4, folder, "RESTORE", [] { return Outcome::finish(1); })) load();
        break;
      case key::F1:
        app.showHelp("Field2");
        break;
      case key::Esc:
      case key::CtrlEsc:
        return;
      case key::Enter: {
        if (found.empty()) {
          app.con.beep();
          break;
        }
        const data::backup::Backup& b = found[static_cast<std::size_t>(at)];
        if (!ui::ASK_OK(app.con, "Replace the club's files with the backup of " +
                                     data::backup::shown(b.taken) + "?"))
          break;
        data::backup::Result r;
        {
          StepWindow step(app, "Restoring the club");
          r = data::backup::restoreClub(app.dir(), b.folder, app.clubLock, step.steps());
        }
        // The files under the program's own connection may be new ones.
        app.reconnect();
        tell(app, r);
        if (r.ok) return;
        break;
      }
      default:
        app.con.beep();
    }
  }
}

}  // namespace screens
