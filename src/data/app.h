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
#include "platform/dir_lock.h"
#include "platform/report_file.h"

namespace data {

struct App;

// The busy hook of every file of a running program (saving.cpp): inside a
// save false, for the save to start again; elsewhere the "File In Use" box,
// true for Retry and BusyCancelled thrown for Cancel.
bool answerBusy(App& app, const FileError& busy);

struct App : Files {
  App(platform::Console& console, std::filesystem::path clubDir)
      : Files(std::move(clubDir)), con(console) {
    con.beforeWait([this] { releaseReads(); });
    for (RecordFileBase* f : all())
      f->onBusy([this](const FileError& busy) { return answerBusy(*this, busy); });
  }
  ~App() { con.beforeWait({}); }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Console& con;
  Globals GLO;
  TempWork X_T;
  ReportWork X_R;
  // The report work file GLO.REPORTFILE names, while this copy holds it.
  platform::WorkFile workFile;
  // This copy's hold on the club directory while it runs (data/backup.h):
  // no restore replaces the files under it.
  platform::DirectoryLock clubLock;

  // The player the score tables open on: the last one chosen there during
  // this run of the program, 0 before any.
  std::int16_t scoringPlayer = 0;

  // How long the print system may leave a print without an answer before
  // the printer counts as not ready (a test shortens it).
  int printTimeoutMs = 5000;

  // A report being written reads the keyboard for Esc no more often than
  // this: a look costs the terminal a system call (a test makes it look
  // whenever the report asks).
  int keyCheckMs = 20;

  // Procedures run in the place of the menus' own, by name (a test records
  // what its menus run).
  std::map<std::string, std::function<void(App&)>, std::less<>> procedures;

  // F1 on any screen: shows the help page of the context in GLO.HELPWINDOW
  // and GLO.HELPKEYWORD for the given item ("Field3", "Choice2", ...). The
  // shell installs it; until then F1 does nothing. A help page given up on a
  // busy file leaves the user where he pressed F1.
  std::function<void(const std::string& item)> help;
  void showHelp(const std::string& item) {
    if (!help) return;
    try {
      help(item);
    } catch (const BusyCancelled&) {
    }
  }
};

}  // namespace data
