#include "reports/report_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/keys.h"
#include "support/faulty_files.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;

struct ReportWriterTest : ::testing::Test {
  ReportWriterTest() { app.GLO.REPORTFILE = "VOR1234.TMP"; }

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

// Pages broken by the report: the course handicap report (59 lines, course
// line 1, footer 3) and the scoring analysis (58 lines, round 2, footer 2).
TEST_F(ReportWriterTest, AReportBreakingItsOwnPagesEndsThemAtItsPageLength) {
  struct Case {
    int pageLines, detail, footer, lineBefore;
    std::vector<std::string> block;
    int blanks;
  };
  for (const Case& c : {Case{59, 1, 3, 55, {"course"}, 1}, Case{58, 2, 2, 53, {"r1", "r2"}, 2}}) {
    SCOPED_TRACE(c.pageLines);
    ReportWriter w(app);
    app.GLO.PAGELINES = static_cast<std::int16_t>(c.pageLines);
    app.GLO.PAGENO = 1;
    app.GLO.LINENO = static_cast<std::int16_t>(c.lineBefore);
    const std::vector<std::string> footer(static_cast<std::size_t>(c.footer), "F");
    w.block(c.block);
    ASSERT_TRUE(w.pageFull(c.detail, c.footer));
    w.endPage(c.footer, [&] { w.block(footer); });
    EXPECT_EQ(app.GLO.PAGENO, 2);
    EXPECT_EQ(app.GLO.LINENO, 1);
    EXPECT_FALSE(w.pageFull(c.detail, c.footer));
    ASSERT_TRUE(w.finish());
    std::string expected = "\r";
    for (std::size_t i = 0; i < c.block.size(); ++i)
      expected += c.block[i] + (i + 1 < c.block.size() ? "\n\r" : "\r\n");
    for (int i = 0; i < c.blanks; ++i) expected += "\r\n";
    for (int i = 0; i < c.footer; ++i) expected += i + 1 < c.footer ? "F\n\r" : "F\r\n";
    EXPECT_EQ(club.workFile(), expected + "\f");
    EXPECT_EQ(app.GLO.REPORTPAGES, 1);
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
