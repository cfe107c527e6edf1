#include "reports/viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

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

  testsupport::TestClub club;
  data::App& app = club.app;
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
  auto expectMessage = [this](const std::string& message) {
    club.term.then([this, message] {
      EXPECT_EQ(club.row(25).substr(11, 20), platform::padOrCut(message, 20));
    });
  };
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
