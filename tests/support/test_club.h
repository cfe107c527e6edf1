// A running program for screen tests: a fresh club directory with every
// record file empty, a headless terminal, a clock fixed on December 22, 2026,
// and the App over them with the file-manager table registered.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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
  // Every row of the screen, each ended by a newline.
  std::string screen() {
    std::string rows;
    for (int r = 1; r <= platform::Screen::Rows; ++r) rows += row(r) + "\n";
    return rows;
  }
  // Whether the text stands anywhere on the screen.
  bool onScreen(const std::string& text) {
    for (int r = 1; r <= platform::Screen::Rows; ++r) {
      if (row(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The text at (row, col, width) of a window whose frame starts at (top, left).
  std::function<std::string(int, int, int)> windowText(int top, int left) {
    return [this, top, left](int r, int c, int w) {
      return con.screen().text(top + r - 1, left + c - 1, w);
    };
  }

  // The report work file the tests name in GLO.REPORTFILE.
  std::string workFile() const { return readFile(dir / "VOR1234.TMP"); }
  bool workFileExists() const { return std::filesystem::exists(dir / "VOR1234.TMP"); }

  void addResort(std::int16_t number, const std::string& name, const std::string& city = "") {
    app.RESORTS.clear();
    app.RES.NUMBER = number;
    app.RES.NAME = name;
    app.RES.CITY = city;
    ASSERT_TRUE(app.RESORTS.add()) << app.RESORTS.errorText();
  }

  // A posted round as the handicap works from it: its total and differential
  // only, on resort 1.
  struct Posted {
    double differential;
    int daysAgo = 0;
    bool tourney = false;
    std::uint8_t total = 90;
    std::int16_t course = 1;
  };
  void addPosted(std::int16_t player, const Posted& r) {
    app.SCORES.clear();
    app.SCO.PLAYERNO = player;
    app.SCO.RESORTNO = 1;
    app.SCO.COURSENO = r.course;
    app.SCO.DATE = clock.today() - r.daysAgo;
    app.SCO.NEGDATE = -app.SCO.DATE;
    app.SCO.TOURNEY = r.tourney ? 1 : 0;
    app.SCO.TOTAL = r.total;
    app.SCO.DIFFERENTIAL = r.differential;
    ASSERT_TRUE(app.SCORES.add()) << app.SCORES.errorText();
  }

  testing_data::ClubDir folder;  // removed last, after the files are closed
  std::filesystem::path dir;
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;
};

}  // namespace testsupport
