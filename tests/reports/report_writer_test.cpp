#include "reports/report_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "support/faulty_files.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;

struct ReportWriterTest : ::testing::Test {
  ReportWriterTest() {
    app.GLO.REPORTFILE = "VOR1234.TMP";
    app.keyCheckMs = 0;  // every cancelled() looks at the keyboard
  }

  testsupport::TestClub club;
  data::App& app = club.app;
};

// Pages of a listing: a one-line header, a 52-line body, a two-line footer.
ReportWriter::Pages listingPages(ReportWriter& w, data::App& app) {
  return {52, [&w] { w.block({"HEADER"}); },
          [&w, &app] {
            w.block({"FOOTER", "Page " + std::to_string(app.GLO.PAGENO)});
          }};
}

TEST_F(ReportWriterTest, FiftyThreeOneLineBlocksFillAPageAndStartASecond) {
  std::string expected = "\r";
  {
    ReportWriter w(app);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(app.GLO.REPORTFILE.str(), "+VOR1234.TMP");
    w.setPages(listingPages(w, app));
    for (int i = 1; i <= 53; ++i) w.block({"line " + std::to_string(i)});
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(app.GLO.REPORTFILE.str(), "VOR1234.TMP");
    EXPECT_EQ(app.GLO.REPORTPAGES, 2);
    EXPECT_EQ(app.GLO.PAGENO, 2);

    expected += "HEADER\r\n";
    for (int i = 1; i <= 52; ++i) expected += "line " + std::to_string(i) + "\r\n";
    expected += "\rFOOTER\n\rPage 1\r\n\f";
    expected += "HEADER\r\nline 53\r\n\r" + std::string(51, '\n') + "FOOTER\n\rPage 2\r\n\f";
    EXPECT_EQ(club.workFile(), expected);
  }
  EXPECT_FALSE(club.workFileExists()) << "the writer deletes the work file when it goes";
}

TEST_F(ReportWriterTest, AnEmptyReportIsOnePageOfEmptyBody) {
  std::ofstream(club.dir / "VOR1234.TMP") << "left over";
  ReportWriter w(app);
  w.setPages(listingPages(w, app));
  ASSERT_TRUE(w.finish());
  EXPECT_EQ(club.workFile(), "\rHEADER\r\n\r" + std::string(52, '\n') + "FOOTER\n\rPage 1\r\n\f");
  EXPECT_EQ(app.GLO.REPORTPAGES, 1);
}

TEST_F(ReportWriterTest, BlocksAreNeverSplitAndKeepTheirLineFeedFirst) {
  // Cards of 19 lines on a 57-line body with no header and a bare form feed.
  ReportWriter w(app);
  w.setPages({57, {}, {}});
  const std::vector<std::string> card(19, "x");
  for (int i = 0; i < 4; ++i) {
    w.block(card);
    EXPECT_EQ(app.GLO.LINENO, i < 3 ? 19 * (i + 1) : 19);
  }
  ASSERT_TRUE(w.finish());
  std::string one;
  for (int i = 0; i < 18; ++i) one += "x\n\r";
  one += "x\r\n";
  EXPECT_EQ(club.workFile(),
            "\r" + one + one + one + "\r\f" + one + "\r" + std::string(38, '\n') + "\f");
  EXPECT_EQ(app.GLO.REPORTPAGES, 2);
}

// Pages broken by their length: the course handicap report (59 lines, course
// line 1, footer 3) and the scoring analysis (58 lines, round 2, footer 2).
// The writer ends the page after the block that leaves no room for another
// detail and the footer; one line earlier the page still takes it.
TEST_F(ReportWriterTest, APageBrokenByItsLengthEndsAfterTheBlockThatFillsIt) {
  struct Case {
    int pageLines, detail, footer, lineBefore;
    std::vector<std::string> block;
    int blanks;
  };
  for (const Case& c : {Case{59, 1, 3, 55, {"course"}, 1}, Case{58, 2, 2, 53, {"r1", "r2"}, 2}}) {
    SCOPED_TRACE(c.pageLines);
    std::string expected = "\r";
    for (std::size_t i = 0; i < c.block.size(); ++i)
      expected += c.block[i] + (i + 1 < c.block.size() ? "\n\r" : "\r\n");
    for (int lineBefore : {c.lineBefore - 1, c.lineBefore}) {
      const bool breaks = lineBefore == c.lineBefore;
      ReportWriter w(app);
      const std::vector<std::string> footer(static_cast<std::size_t>(c.footer), "F");
      w.startPages(c.pageLines, {c.detail, c.footer, {}, [&] { w.block(footer); }});
      app.GLO.LINENO = static_cast<std::int16_t>(lineBefore);
      w.block(c.block);
      EXPECT_EQ(app.GLO.PAGENO, breaks ? 2 : 1);
      EXPECT_EQ(app.GLO.LINENO, breaks ? 1 : lineBefore + static_cast<int>(c.block.size()));
      ASSERT_TRUE(w.finish());
      if (!breaks) {
        EXPECT_EQ(club.workFile(), expected) << "the page takes the block";
        continue;
      }
      std::string ended = expected;
      for (int i = 0; i < c.blanks; ++i) ended += "\r\n";
      for (int i = 0; i < c.footer; ++i) ended += i + 1 < c.footer ? "F\n\r" : "F\r\n";
      EXPECT_EQ(club.workFile(), ended + "\f");
      EXPECT_EQ(app.GLO.REPORTPAGES, 1);
    }
  }
}

TEST(AppendingName, FollowsThePlusRule) {
  struct Case {
    const char* name;
    const char* appending;
  };
  for (const Case& c : {Case{"VOR1234.TMP", "+VOR1234.TMP"}, Case{"+VOR1234.TMP", "+VOR1234.TMP"},
                        Case{"LPT1:", "LPT1:"}, Case{"AB:", "AB:"}, Case{"A:B", "+A:B"}}) {
    EXPECT_EQ(appendingName(c.name), c.appending) << c.name;
  }
}

TEST_F(ReportWriterTest, TokensTakeNoPrintColumn) {
  app.RP3TOKN.clear();
  app.TOK.EMP_BEG = data::TokenRecord::token(15);
  app.TOK.EMP_END = data::TokenRecord::token(16);
  ASSERT_TRUE(app.RP3TOKN.add());
  app.RP3TOKN.clear();
  ReportWriter w(app);
  EXPECT_EQ(app.TOK.EMP_BEG.str(), "\a\x0F") << "the writer reads token record 1";
  Line l;
  l.add(app.TOK.EMP_BEG.str()).at(5, "Name").add(app.TOK.EMP_END.str()).endingAt(20, "12");
  EXPECT_EQ(l.str(), "\a\x0F    Name\a\x10          12");
  EXPECT_EQ(l.width(), 20);
}

TEST_F(ReportWriterTest, ShowsItsProgressAndEscCancelsBetweenBlocks) {
  club.term.key('x');
  {
    ReportWriter w(app);
    w.setPages({52, {}, {}});
    EXPECT_NE(club.con.screen().text(10, 26, 29).find("Building report"), std::string::npos);
    EXPECT_NE(club.con.screen().text(14, 26, 29).find("(Press ESC to Cancel)"), std::string::npos);
    EXPECT_FALSE(w.cancelled()) << "another key is read and dropped";
    EXPECT_EQ(club.term.pending(), 0u);
    club.term.key(key::Esc);
    w.block({"one"});
    EXPECT_TRUE(w.cancelled());
    EXPECT_FALSE(w.finish());
    EXPECT_TRUE(club.workFileExists());
  }
  EXPECT_FALSE(club.workFileExists());
  EXPECT_EQ(app.GLO.REPORTFILE.str(), "VOR1234.TMP");
  EXPECT_EQ(club.con.screen().text(10, 26, 29).find("Building report"), std::string::npos);
}

// What the writer hands its hooks, with no screen: the counters when it
// starts and after each block, the question whether to stop until it is
// answered yes, the end of the progress once, and why the work file cannot
// be written (a full disk).
TEST_F(ReportWriterTest, TheWriterLeavesItsScreenWorkToItsHooks) {
  using Call = testsupport::FaultyFilesScope::Call;
  struct Seen {
    std::vector<std::pair<int, int>> progress;
    int stops = 0, done = 0;
    std::vector<std::string> failures;
  };
  const auto hooks = [](Seen& seen, int stopAt) {
    return WriterHooks{[&seen](int page, int line) { seen.progress.emplace_back(page, line); },
                       [&seen, stopAt] { return ++seen.stops == stopAt; }, [&seen] { ++seen.done; },
                       [&seen](const std::string& why) { seen.failures.push_back(why); }};
  };
  using Counters = std::vector<std::pair<int, int>>;
  {
    Seen seen;
    {
      ReportWriter w(app, hooks(seen, 0));
      w.setPages({52, {}, {}});
      w.block({"one"});
      w.block({"two", "three"});
      EXPECT_FALSE(w.cancelled());
      ASSERT_TRUE(w.finish());
      EXPECT_EQ(seen.done, 1);
    }
    EXPECT_EQ(seen.progress, (Counters{{0, 0}, {1, 1}, {1, 3}}));
    EXPECT_EQ(seen.stops, 1);
    EXPECT_EQ(seen.done, 1);
    EXPECT_TRUE(seen.failures.empty());
  }
  {
    Seen seen;
    {
      ReportWriter w(app, hooks(seen, 2));
      w.block({"one"});
      EXPECT_FALSE(w.cancelled());
      EXPECT_TRUE(w.cancelled());
      w.block({"two"});
      EXPECT_TRUE(w.cancelled());
      EXPECT_FALSE(w.finish());
      EXPECT_EQ(seen.done, 0) << "a cancelled report shows its progress until it goes";
    }
    EXPECT_EQ(seen.stops, 2) << "no more questions once the answer was yes";
    EXPECT_EQ(seen.progress, (Counters{{0, 0}, {0, 1}})) << "nothing printed after it";
    EXPECT_EQ(seen.done, 1);
  }
  {
    testsupport::FaultyFilesScope files;
    Seen seen;
    {
      ReportWriter w(app, hooks(seen, 0));
      w.block({"one"});
      files.failNext(Call::Write, ENOSPC);
      EXPECT_FALSE(w.finish());
    }
    ASSERT_EQ(seen.failures.size(), 1u);
    EXPECT_NE(seen.failures[0].find("cannot write: No space left on device"), std::string::npos)
        << seen.failures[0];
    EXPECT_EQ(seen.done, 1);
  }
  EXPECT_EQ(club.term.presents(), 0) << "the writer itself draws nothing";
  EXPECT_FALSE(club.workFileExists());
}

// A terminal whose clock stands until the test moves it, counting the times
// it is read.
struct SteppedTerminal : platform::HeadlessBackend {
  std::int64_t now = 0;
  int reads = 0;
  std::int64_t monotonicMs() override { return now; }
  int readKey(int timeoutMs) override {
    ++reads;
    return HeadlessBackend::readKey(timeoutMs);
  }
};

// On the screen a report reads the keyboard at most every app.keyCheckMs
// (20 ms), however often it asks; Esc typed meanwhile stops it at the next
// look.
TEST_F(ReportWriterTest, TheScreenReadsTheKeyboardAtMostEveryKeyCheckMs) {
  SteppedTerminal term;
  platform::Clock clock;
  platform::Console con(term, clock);
  data::App program(con, club.dir);
  data::C_FILMGR(program, 0, 0);
  program.GLO.REPORTFILE = "VOR1234.TMP";
  ASSERT_EQ(program.keyCheckMs, 20);
  {
    ReportWriter w(program);
    int ms = 0;
    for (; ms <= 100; ++ms, ++term.now) {
      w.block({"line"});
      EXPECT_FALSE(w.cancelled());
    }
    EXPECT_EQ(term.reads, 6) << "at 0, 20, 40, 60, 80 and 100 ms";
    term.key(key::Esc);
    for (; ms < 120; ++ms, ++term.now) EXPECT_FALSE(w.cancelled());
    EXPECT_EQ(term.pending(), 1u) << "Esc waits for the next look";
    EXPECT_TRUE(w.cancelled()) << "at 120 ms";
    EXPECT_EQ(term.pending(), 0u);
  }
  program.filemgr.closeAll();
}

TEST_F(ReportWriterTest, AnExceptionLeavesNoWorkFile) {
  try {
    ReportWriter w(app);
    w.block({"one"});
    throw data::FileError("PLAYER", data::DiskErr, "");
  } catch (const data::FileError&) {
  }
  EXPECT_FALSE(club.workFileExists());
}

TEST_F(ReportWriterTest, TwoCopiesWritingAtOnceNeverShareAWorkFile) {
  // A second copy of the program in the same club, which drew the same name.
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con(term, clock);
  data::App other(con, club.dir);
  data::C_FILMGR(other, 0, 0);
  other.GLO.REPORTFILE = "VOR1234.TMP";
  std::string theirs;
  {
    ReportWriter mine(app);
    ReportWriter their(other);
    ASSERT_TRUE(mine.ok());
    ASSERT_TRUE(their.ok());
    mine.block({"mine"});
    their.block({"theirs"});
    ASSERT_TRUE(mine.finish());
    ASSERT_TRUE(their.finish());
    theirs = other.GLO.REPORTFILE.str();
    EXPECT_EQ(app.GLO.REPORTFILE.str(), "VOR1234.TMP");
    EXPECT_NE(theirs, "VOR1234.TMP") << "the second copy takes a name of its own";
    EXPECT_EQ(club.workFile(), "\rmine\r\n");
    EXPECT_EQ(testsupport::readFile(club.dir / theirs), "\rtheirs\r\n");
  }
  EXPECT_FALSE(club.workFileExists());
  EXPECT_FALSE(std::filesystem::exists(club.dir / theirs));
  other.filemgr.closeAll();
}

TEST_F(ReportWriterTest, WithoutANameFromTheStartTheReportDrawsOne) {
  app.GLO.REPORTFILE = "";
  ReportWriter w(app);
  ASSERT_TRUE(w.ok());
  const std::string name = app.GLO.REPORTFILE.str().substr(1);
  EXPECT_EQ(name.substr(0, 3), "VOR");
  w.block({"one"});
  ASSERT_TRUE(w.finish());
  EXPECT_EQ(app.GLO.REPORTFILE.str(), name);
  EXPECT_EQ(testsupport::readFile(club.dir / name), "\rone\r\n");
}

// A full disk or a failing close while the work file is started or ended.
TEST_F(ReportWriterTest, AWorkFileThatCannotBeClosedOrReopenedIsReportedAndRemoved) {
  using Call = testsupport::FaultyFilesScope::Call;
  struct Case {
    const char* what;
    Call call;
    int err;
    int skip;
    bool atStart;
    const char* says;
  };
  for (const Case& c :
       {Case{"the start's close", Call::Close, EIO, 0, true, "cannot close"},
        Case{"the reopen for appending", Call::Open, ENOSPC, 1, true, "cannot open"},
        Case{"the last write", Call::Write, ENOSPC, 0, false, "cannot write"},
        Case{"the last close", Call::Close, EIO, 0, false, "cannot close"}}) {
    SCOPED_TRACE(c.what);
    testsupport::FaultyFilesScope files;
    bool told = false;
    club.term.pause(1)
        .then(
            [&] { told = club.onScreen("The report cannot be written:") && club.onScreen(c.says); })
        .key(key::Enter);
    {
      if (c.atStart) files.failNext(c.call, c.err, c.skip);
      ReportWriter w(app);
      EXPECT_EQ(w.ok(), !c.atStart);
      if (!c.atStart) {
        w.block({"one"});
        files.failNext(c.call, c.err, c.skip);
      }
      EXPECT_FALSE(w.finish()) << "a report not written is not done";
      EXPECT_FALSE(files.armed());
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(club.term.pending(), 0u);
    EXPECT_FALSE(club.workFileExists());
    EXPECT_EQ(app.GLO.REPORTFILE.str(), "VOR1234.TMP");
  }
}

}  // namespace
}  // namespace reports
