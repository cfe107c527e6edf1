#include "shell/teeup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/backup.h"
#include "data/filemgr.h"
#include "data/setup.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/report_file.h"
#include "shell/help.h"
#include "shell/menus.h"

namespace shell {

namespace {

namespace key = platform::key;
using platform::Outcome;

constexpr int BandRow = 22;
constexpr int BandHeight = 4;

// Words of `text` in lines of at most `width` characters.
std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(rest);
  return lines;
}

// Runs the exit procedure when TEEUP is left by any road, and takes back the
// hooks that point into the session.
class ExitGuard {
 public:
  ExitGuard(data::App& app, Session& session) : app_(app), session_(session) {}
  ~ExitGuard() {
    try {
      runExitProcedures(session_);
    } catch (...) {  // the program is ending: nothing is left to tell it to
    }
    app_.help = nullptr;
    app_.filemgr.message = nullptr;
    app_.filemgr.notice = nullptr;
  }
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;

 private:
  data::App& app_;
  Session& session_;
};

}  // namespace

void runExitProcedures(Session& session) {
  while (session.exitProcedure) std::exchange(session.exitProcedure, nullptr)();
}

void CKBREAK(data::App& app, Session& session) {
  app.GLO.BREAKFLAG = 1;
  session.exitProcedure = [&app, &session] { PROGEXIT(app, session); };
}

void PROGEXIT(data::App& app, Session& session) {
  session.notice.reset();
  session.band.reset();
  session.display.reset();
  app.filemgr.closeAll();
  app.workFile.release();
  app.clubLock.unlock();
}

void INIT_VOR(data::App& app, Session& session) {
  data::C_FILMGR(app, 0, 0);
  session.exitProcedure = [&app, &session] { CKBREAK(app, session); };
  app.GLO.HELPWINDOW = "(Global)";
  app.GLO.HELPKEYWORD = "(Global)";
  data::backup::enterClub(app.dir(), app.clubLock);
  platform::removeStaleWorkFiles(app.dir().string());
  app.GLO.REPORTFILE =
      platform::chooseReportFileName(app.workFile, app.dir().string()).value_or("");
  app.help = [&app, file = app.dir() / session.helpFile](const std::string& item) {
    LOGIXHELP(app, item, file);
  };
  app.filemgr.message = [&app](const std::string& text) { platform::messageBox(app.con, {text}); };
  app.filemgr.notice = [&app, &session](const std::string& text) {
    session.notice.reset();
    if (text.empty()) return;
    session.notice.emplace(app.con.screen(), platform::Screen::Rows, 1, 1, platform::Screen::Cols,
                           platform::Frame::None, platform::palette::Notice);
    const int col = std::max(1, (platform::Screen::Cols - static_cast<int>(text.size())) / 2 + 1);
    session.notice->put(1, col, text);
    app.con.refresh();
  };
}

void CALLBASE(data::App& app, Session& session) {
  if (!session.display) {
    session.display.emplace(app.con.screen(), 1, 1, platform::Screen::Rows, platform::Screen::Cols,
                            platform::Frame::None, platform::palette::Desktop);
  }
  if (!session.band) {
    session.band.emplace(app.con.screen(), BandRow, 1, BandHeight, platform::Screen::Cols,
                         platform::Frame::None, platform::palette::Band);
  }
  app.GLO.BOTTOMMARGIN = 2;
  app.filemgr.CFM_CHECK(app.LDC_HELP, "LDC_Help", 1);
  MAINMENU(app);
  session.exitProcedure = [&app, &session] { PROGEXIT(app, session); };
}

bool exitBox(data::App& app, const std::string& programName) {
  constexpr platform::Attr colours = platform::attr(platform::White, platform::Red);
  platform::Window box(app.con.screen(), 8, 13, 11, 55, platform::Frame::Block, colours);
  box.put(1, 3, " Caution ", platform::attr(platform::Red, platform::LightGrey));
  box.put(3, 12, "You have selected to exit");
  std::string name = programName;
  name.resize(8, ' ');
  box.put(3, 38, name);
  box.put(4, 8, "Are you certain that you want to do this?");
  int choice = 0;
  platform::FieldEngine fields(app.con, box);
  fields.setColours(colours, platform::palette::Active);
  fields.option({{7, 6, "     Yes.  I'm ready to exit the program.    "},
                 {9, 6, "         No.  I'm not finished yet.          "}},
                choice, [&choice] { return Outcome::finish(choice + 1); });
  fields.alert({key::Esc, key::F1});
  fields.onAlert([&app](int k) {
    if (k == key::F1) {
      app.showHelp("");
      return Outcome::stay();
    }
    return Outcome::finish(0);
  });
  return fields.run() == 1;
}

void WARNFS(data::App& app, const std::string& text) {
  constexpr std::string_view prompt = "Press Esc to quit program, Enter to continue";
  const std::vector<std::string> lines = wrap(text, platform::Screen::Cols - 8);
  std::size_t widest = prompt.size();
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  const int width = static_cast<int>(widest) + 6;
  const int height = static_cast<int>(lines.size()) + 6;
  platform::Window box(app.con.screen(), (platform::Screen::Rows - height) / 2 + 1,
                       (platform::Screen::Cols - width) / 2 + 1, height, width,
                       platform::Frame::Double, platform::palette::Notice);
  box.put(1, (width - 14) / 2 + 1, " Program Stop ");
  for (std::size_t i = 0; i < lines.size(); ++i) box.put(static_cast<int>(i) + 3, 4, lines[i]);
  box.put(height - 2, 4, prompt);
  app.con.screen().hideCursor();
  for (;;) {
    const int k = app.con.getKey();
    if (k == key::Esc || k == key::Enter) return;
    app.con.beep();
  }
}

int TEEUP(data::App& app) {
  Session session;
  session.helpFile = data::setup::HelpFileName;
  app.GLO.HELPWINDOW = "";
  app.GLO.HELPKEYWORD = "Global";
  ExitGuard guard(app, session);
  try {
    INIT_VOR(app, session);
    for (;;) {
      try {
        CALLBASE(app, session);
      } catch (const data::BusyCancelled&) {
        // The help-page file given up on before the menu came: the exit box
        // asks whether to go on.
      }
      app.GLO.HELPWINDOW = "";
      app.GLO.HELPKEYWORD = "Global";
      app.LDH.PROCNAME = "";
      app.LDH.LABELNAME = "";
      if (exitBox(app, "TEEUP")) return 0;
    }
  } catch (const platform::BreakRequested&) {
    return 0;
  } catch (const data::FileError& e) {
    try {
      WARNFS(app, data::fileErrorText(e));
    } catch (const platform::BreakRequested&) {  // a break ends the stop box as well
    }
    return 1;
  }
}

}  // namespace shell
