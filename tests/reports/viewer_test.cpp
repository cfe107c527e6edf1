#include "reports/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;

constexpr int Lines = 100000;

// "Row 000001" and so on, with a needle in three lines; with a page length,
// a form feed begins the first row of every page after the first, as the
// reports break their pages.
std::string bigReport(int pageLength = 0) {
  std::string text;
  text.reserve(Lines * 24);
  char row[16];
  for (int i = 1; i <= Lines; ++i) {
    if (pageLength > 0 && i > 1 && (i - 1) % pageLength == 0) text += '\f';
    std::snprintf(row, sizeof row, "Row %06d", i);
    text += row;
    if (i == 40000) text += " the Needle here";
    if (i == 60000) text += " a needle there";
    if (i == 80000) text += " NEEDLE";
    text += "\r\n";
  }
  return text;
}

// `lines` rows in pages of 56 as the reports write them: a form feed and an
// emphasised row number begin every page after the first; `extra` adds a
// text to a row.
std::string pagedReport(int lines, const std::map<int, std::string>& extra) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 16);
  char row[16];
  for (int i = 1; i <= lines; ++i) {
    const bool pageStart = i > 1 && (i - 1) % 56 == 0;
    if (pageStart) text += "\f\a\x0F";
    std::snprintf(row, sizeof row, "Row %06d", i);
    text += row;
    if (pageStart) text += "\a\x10";
    if (auto it = extra.find(i); it != extra.end()) text += it->second;
    text += "\r\n";
  }
  return text;
}

constexpr int FarLines = 300000;

struct ViewerTest : ::testing::Test {
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Ctrl-J to a line.
  void jump(int line) { club.term.key(key::ctrl('j')).type(std::to_string(line)).key(key::Enter); }
  // Checks the readout and the top row when the viewer next waits for a key.
  void expectAt(int line, int col, const std::string& top) {
    club.term.then([this, line, col, top] {
      const std::string status = club.row(25);
      EXPECT_EQ(status.substr(35, 6 + std::to_string(line).size()),
                "Line: " + std::to_string(line));
      EXPECT_EQ(status.substr(51, 5 + std::to_string(col).size()), "Col: " + std::to_string(col));
      EXPECT_EQ(club.row(1).substr(0, top.size()), top);
    });
  }

  // Checks that the top row lights columns first to last, and not the
  // column on either side.
  void expectLit(int first, int last) {
    club.term.then([this, first, last] {
      for (int c = first - 1; c <= last + 1; ++c) {
        EXPECT_EQ(club.con.screen().at(1, c).attr,
                  c >= first && c <= last ? platform::palette::Active : platform::palette::Window)
            << "column " << c;
      }
    });
  }
  void expectMessage(const std::string& message) {
    club.term.then([this, message] {
      EXPECT_EQ(club.row(25).substr(11, 20), platform::padOrCut(message, 20));
    });
  }
  // The percentages "Searching" shows, as the terminal is brought up to date.
  void recordProgress() {
    club.term.onPresent([this](const platform::Screen& s) {
      const std::string message = s.text(25, 12, 20);
      const std::size_t percent = message.find('%');
      if (message.rfind("Searching ", 0) == 0 && percent != std::string::npos) {
        progress.push_back(std::stoi(message.substr(10, percent - 10)));
        if (onProgress) onProgress(progress.back());
      }
    });
  }

  testsupport::TestClub club;
  data::App& app = club.app;
  std::vector<int> progress;
  std::function<void(int)> onProgress;
  std::string path = (club.dir / "VOR1234.TMP").string();
};

TEST_F(ViewerTest, OpensALargeReportAndPagesThroughIt) {
  write(bigReport());
  club.term.then([this] {
    const std::string status = club.row(25);
    EXPECT_EQ(status.substr(1, 7), "F1 Help");
    EXPECT_EQ(status.substr(71, 8), "ESC Quit");
    EXPECT_EQ(club.row(24).substr(0, 10), "Row 000024");
  });
  expectAt(1, 1, "Row 000001");
  club.term.keys({key::Up});
  expectAt(1, 1, "Row 000001");
  club.term.keys({key::Down, key::PgDn});
  expectAt(26, 1, "Row 000026");
  club.term.key(key::End);
  expectAt(Lines - 23, 1, "Row 099977");
  club.term.keys({key::Down, key::PgDn});
  expectAt(Lines - 23, 1, "Row 099977");
  club.term.key(key::PgUp);
  expectAt(Lines - 47, 1, "Row 099953");
  club.term.key(key::CtrlPgUp);
  expectAt(1, 1, "Row 000001");
  club.term.key(key::CtrlPgDn);
  expectAt(Lines - 23, 1, "Row 099977");
  club.term.key(key::Home);
  expectAt(1, 1, "Row 000001");
  jump(50000);
  expectAt(50000, 1, "Row 050000");
  club.term.key(key::Esc);
  SHOW_FILE(app, path);
}

TEST_F(ViewerTest, SearchesForwardAndBackWithAndWithoutCase) {
  write(bigReport());
  // Without case, from the top: the first of the three.
  club.term.key(key::ctrl('s')).type("needle").keys({key::Enter, key::Enter});
  expectAt(40000, 1, "Row 040000 the Needle here");
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().at(1, 16).attr, platform::palette::Active);
    EXPECT_EQ(club.con.screen().at(1, 15).attr, platform::palette::Window);
  });
  club.term.key(key::ctrl('n'));
  expectAt(60000, 1, "Row 060000 a needle there");
  club.term.key(key::ctrl('n'));
  expectAt(80000, 1, "Row 080000 NEEDLE");
  club.term.key(key::ctrl('n'));  // no more: a beep, the view stays
  expectAt(80000, 1, "Row 080000 NEEDLE");
  club.term.key(key::ctrl('p'));
  expectAt(60000, 1, "Row 060000 a needle there");
  // With case: only the lower-case one, backward from it finds nothing.
  club.term.key(key::ctrl('s')).key(key::Enter).keys({key::Left, key::Enter});
  expectAt(60000, 1, "Row 060000 a needle there");
  club.term.key(key::ctrl('p'));
  expectAt(60000, 1, "Row 060000 a needle there");
  club.term.key(key::Home).key(key::ctrl('n'));
  expectAt(60000, 1, "Row 060000 a needle there");
  club.term.key(key::Esc);
  SHOW_FILE(app, path);
  EXPECT_EQ(club.term.beeps(), 2);
}

// Page boundaries are shown as lines but are no lines of the file: "Line:"
// and Ctrl-J count the file's own lines.
TEST_F(ViewerTest, LineIsTheFilesLineAndCtrlJGoesToItAcrossPages) {
  write(bigReport(56));
  club.term.key(key::End);
  expectAt(99977, 1, "Row 099977");
  jump(1000);
  expectAt(1000, 1, "Row 001000");
  // The jump dialog offers the line at the top.
  club.term.key(key::ctrl('j'));
  club.term.then([this] { EXPECT_EQ(club.con.screen().text(12, 39, 9), "     1000"); });
  club.term.key(key::Esc);
  // Row 57 begins page two: the jump shows its text, the boundary just above.
  jump(57);
  expectAt(57, 1, "Row 000057");
  club.term.key(key::Up);
  expectAt(57, 1, "");
  club.term.then([this] { EXPECT_EQ(club.con.screen().at(1, 1).ch, 196); });
  club.term.key(key::Up);
  expectAt(56, 1, "Row 000056");
  jump(999999);
  expectAt(99977, 1, "Row 099977");
  club.term.key(key::Esc);
  SHOW_FILE(app, path);

  // A form feed inside a line: both its parts and the boundary are that line.
  std::string text;
  for (int i = 1; i <= 40; ++i) {
    text += "Row " + std::to_string(i) + (i == 10 ? "\fmore" : "") + "\r\n";
  }
  write(text);
  jump(11);
  expectAt(11, 1, "Row 11");
  for (const char* top : {"more", "", "Row 10"}) {
    club.term.key(key::Up);
    expectAt(10, 1, top);
  }
  club.term.key(key::Esc);
  SHOW_FILE(app, path);
  EXPECT_EQ(club.term.beeps(), 0);
}

// A search that finds nothing says so until the next key, and leaves
// nothing lit of the match before it, whatever the new text's length.
TEST_F(ViewerTest, ASearchThatFindsNothingSaysNotFoundAndLightsNothing) {
  write(bigReport());
  club.term.key(key::ctrl('s')).type("needle").keys({key::Enter, key::Enter});
  expectAt(40000, 1, "Row 040000 the Needle here");
  club.term.then(
      [this] { EXPECT_EQ(club.con.screen().at(1, 16).attr, platform::palette::Active); });
  club.term.key(key::ctrl('s')).type("needles").keys({key::Enter, key::Enter});
  expectAt(40000, 1, "Row 040000 the Needle here");
  expectMessage("Not Found");
  club.term.then([this] {
    for (int c = 16; c <= 22; ++c) {
      EXPECT_EQ(club.con.screen().at(1, c).attr, platform::palette::Window) << "column " << c;
    }
  });
  club.term.key(key::Down);
  expectMessage("");
  club.term.key(key::ctrl('n'));
  expectAt(40001, 1, "Row 040001");
  expectMessage("Not Found");
  club.term.key(key::Esc);
  SHOW_FILE(app, path);
  EXPECT_EQ(club.term.beeps(), 2);
}

// The lines are found as they are reached and only every so many is kept:
// the readout, the jumps and the searches come out the same however far
// apart the marks stand.
TEST_F(ViewerTest, AFarLineIsReachedAlikeWhateverTheMarksSpacing) {
  write(pagedReport(FarLines, {{10, " a nee\rdle"},
                               {150000,
                                " the Ne\a\x0F"
                                "edle\a\x10 here"},
                               {200000, " \aNeedle"},
                               {290000, " NEEDLE"}}));
  for (const std::int64_t step : {1, 7, 1024}) {
    SCOPED_TRACE("a mark every " + std::to_string(step) + " lines");
    // The last screen: rows 299978 to 300000 and the boundary before 299993.
    club.term.key(key::End);
    expectAt(299978, 1, "Row 299978");
    club.term.key(key::PgUp);
    expectAt(299954, 1, "Row 299954");
    jump(250000);
    expectAt(250000, 1, "Row 250000");
    jump(57);
    expectAt(57, 1, "Row 000057");
    club.term.key(key::Up);
    expectAt(57, 1, "");
    jump(999999);
    expectAt(299978, 1, "Row 299978");
    // Through a carriage return and a token; not in a token's code.
    club.term.key(key::ctrl('s')).type("needle").keys({key::Enter, key::Enter});
    expectAt(10, 1, "Row 000010 a needle");
    expectLit(14, 19);
    club.term.key(key::ctrl('n'));
    expectAt(150000, 1, "Row 150000 the Needle here");
    expectLit(16, 21);
    club.term.key(key::ctrl('n'));
    expectAt(290000, 1, "Row 290000 NEEDLE");
    club.term.key(key::ctrl('n'));
    expectMessage("Not Found");
    club.term.keys({key::ctrl('p'), key::ctrl('p')});
    expectAt(10, 1, "Row 000010 a needle");
    club.term.key(key::ctrl('p'));
    expectAt(10, 1, "Row 000010 a needle");
    expectMessage("Not Found");
    club.term.key(key::Esc);
    const int beeps = club.term.beeps();
    SHOW_FILE(app, path, {step, 100});
    EXPECT_EQ(club.term.beeps() - beeps, 2);
  }
}

// What a search matches: the text as shown, within one line.
TEST_F(ViewerTest, ASearchMatchesTheShownTextOfOneLine) {
  struct Case {
    const char* text;
    int col;  // of the match, from 1; 0 when not found
  };
  for (const Case& c : std::vector<Case>{
           {"ab \a\x0F"
            "ne\a\x10"
            "edle",
            4},
           {"\aNeedle", 0},
           {"\a\aneedle", 1},
           {"x\a\nneedle", 2},
           {"x\rneedle", 2},
           {"nee\ndle", 0},
           {"nee\fdle", 0},
           {"needl", 0},
       }) {
    SCOPED_TRACE(c.text);
    write(std::string(c.text) + "\r\n");
    club.term.key(key::ctrl('s')).type("needle").keys({key::Enter, key::Enter});
    club.term.then([this, c] {
      for (int col = 1; col <= 10; ++col) {
        const bool lit = c.col > 0 && col >= c.col && col < c.col + 6;
        EXPECT_EQ(club.con.screen().at(1, col).attr,
                  lit ? platform::palette::Active : platform::palette::Window)
            << "column " << col;
      }
    });
    expectMessage(c.col > 0 ? "" : "Not Found");
    club.term.key(key::Esc);
    SHOW_FILE(app, path, {2, 100});
  }
}

// A long search shows how far it got, as often as its pace lets it; one that
// finds nothing leaves the view where it was.
TEST_F(ViewerTest, ALongSearchShowsHowFarItGot) {
  write(pagedReport(FarLines, {}));
  recordProgress();
  for (const std::int64_t everyMs : {100, 0}) {
    progress.clear();
    jump(1000);
    club.term.key(key::ctrl('s')).type("nowhere").keys({key::Enter, key::Enter}).pause(1);
    expectAt(1000, 1, "Row 001000");
    expectMessage("Not Found");
    club.term.key(key::Esc);
    SHOW_FILE(app, path, {7, everyMs});
    if (everyMs > 0) {
      EXPECT_TRUE(progress.empty()) << "the clock stood still";
    } else {
      ASSERT_GT(progress.size(), 10u);
      EXPECT_LE(progress.front(), 1);
      EXPECT_GE(progress.back(), 99);
      EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    }
  }
}

// Esc while a search runs stops it: the view stays as it was, with its match
// lit, and says so; the viewer stays open.
TEST_F(ViewerTest, EscStopsALongSearch) {
  write(pagedReport(FarLines, {{1000, " needle"}, {290000, " needle"}}));
  recordProgress();
  // A search looks at the keys as it goes: a pause keeps the next ones back.
  club.term.key(key::ctrl('s')).type("needle").keys({key::Enter, key::Enter}).pause(1);
  club.term.key(key::ctrl('n'));
  onProgress = [this](int percent) {
    if (percent < 40) return;
    onProgress = nullptr;
    club.term.key(key::Esc).pause(1);
    expectAt(1000, 1, "Row 001000 needle");
    expectMessage("Search Stopped");
    club.term.then([this] {
      EXPECT_LT(progress.back(), 100);
      EXPECT_EQ(club.con.screen().at(1, 12).attr, platform::palette::Active);
    });
    club.term.key(key::Down);
    expectMessage("");
    club.term.key(key::ctrl('n')).pause(1);
    expectAt(290000, 1, "Row 290000 needle");
    club.term.key(key::Esc);
  };
  SHOW_FILE(app, path, {7, 0});
  EXPECT_EQ(club.term.pending(), 0u);
  EXPECT_EQ(club.term.beeps(), 0);
}

TEST_F(ViewerTest, TokensAndCarriageReturnsTakeNoColumnAndAFormFeedShowsAsABoundary) {
  const std::string wide = std::string(120, '-') + "END";
  write(
      "\rTitle \a\x0F"
      "bold\a\x10 done\n\rsecond\r\n\a\x0C"
      "after token\r\n\f" +
      wide + "\r\n");
  club.term.then([this] {
    EXPECT_EQ(club.row(1).substr(0, 16), "Title bold done ");
    EXPECT_EQ(club.row(2).substr(0, 7), "second ");
    EXPECT_EQ(club.row(3).substr(0, 12), "after token ") << "BEL and form feed is a token";
    EXPECT_EQ(club.con.screen().at(4, 1).ch, 196);
    EXPECT_EQ(club.con.screen().at(4, 80).ch, 196);
    EXPECT_EQ(club.row(5).substr(0, 3), "---");
  });
  club.term.key(key::Right);
  expectAt(1, 2, "itle bold done");
  club.term.key(key::CtrlRight);
  expectAt(1, 42, "");
  club.term.keys({key::CtrlRight, key::CtrlRight});  // up to the widest line's end
  club.term.then([this] { EXPECT_EQ(club.row(5).substr(77, 3), "END"); });
  expectAt(1, 44, "");
  club.term.keys({key::CtrlLeft, key::CtrlLeft, key::Left});
  expectAt(1, 1, "Title");
  club.term.key(key::Esc);
  SHOW_FILE(app, path);
}

TEST_F(ViewerTest, AFileThatCannotBeReadShowsTheErrorWindow) {
  club.term.then([this] {
    EXPECT_NE(club.row(11).find("** Error **"), std::string::npos);
    EXPECT_NE(club.row(15).find("Press any key to continue..."), std::string::npos);
  });
  club.term.key('x');
  SHOW_FILE(app, (club.dir / "missing.TMP").string());
  EXPECT_EQ(club.term.pending(), 0u);
}

}  // namespace
}  // namespace reports
