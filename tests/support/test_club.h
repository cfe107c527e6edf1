// A running program for screen tests: a fresh club directory with every
// record file empty, a headless terminal, a clock fixed on December 22, 2026,
// and the App over them with the file-manager table registered.
#pragma once

#include <filesystem>
#include <string>

#include "data/app.h"
#include "data/club_dir.h"
#include "data/filemgr.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"
#include "support/files.h"

namespace testsupport {

struct TestClub {
  TestClub() : dir(folder.path), app(con, dir) {
    clock.fixToday(platform::date::fromYmd(2026, 12, 22));
    clock.fixTime(13 * 60 + 30);
    for (data::RecordFileBase* f : app.all()) {
      f->open(dir, true);
      f->close();
    }
    data::C_FILMGR(app, 0, 0);
  }
  ~TestClub() { app.filemgr.closeAll(); }
  TestClub(const TestClub&) = delete;
  TestClub& operator=(const TestClub&) = delete;

  // The text of a screen row.
  std::string row(int r) { return con.screen().text(r); }

  // The report work file the tests name in GLO.REPORTFILE.
  std::string workFile() const { return readFile(dir / "VOR1234.TMP"); }
  bool workFileExists() const { return std::filesystem::exists(dir / "VOR1234.TMP"); }

  testing_data::ClubDir folder;  // removed last, after the files are closed
  std::filesystem::path dir;
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;
};

}  // namespace testsupport
