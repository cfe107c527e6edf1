// The shared state of a running program in one place: the console, every
// record buffer and record file, the file manager, the globals and the work
// records. A test makes a fresh App on a headless console and a club directory.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/files.h"
#include "data/globals.h"
#include "platform/console.h"

namespace data {

struct App : Files {
  App(platform::Console& console, std::filesystem::path clubDir)
      : Files(std::move(clubDir)), con(console) {
    con.beforeWait([this] { releaseReads(); });
  }
  ~App() { con.beforeWait({}); }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Console& con;
  Globals GLO;
  TempWork X_T;
  ReportWork X_R;

  // The player the score tables open on: the last one chosen there during
  // this run of the program, 0 before any.
  std::int16_t scoringPlayer = 0;

  // How long the print system may leave a print without an answer before
  // the printer counts as not ready (a test shortens it).
  int printTimeoutMs = 5000;

  // Procedures run in the place of the menus' own, by name (a test records
  // what its menus run).
  std::map<std::string, std::function<void(App&)>, std::less<>> procedures;

  // F1 on any screen: shows the help page of the context in GLO.HELPWINDOW
  // and GLO.HELPKEYWORD for the given item ("Field3", "Choice2", ...). The
  // shell installs it; until then F1 does nothing.
  std::function<void(const std::string& item)> help;
  void showHelp(const std::string& item) {
    if (help) help(item);
  }
};

}  // namespace data
