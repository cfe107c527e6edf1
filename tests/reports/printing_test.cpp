// Printing to a real CUPS queue: a private scheduler with a raw queue whose
// device is the test's own listener; and to a fake print server that refuses
// or stops answering where the test says.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "data/club_dir.h"
#include "data/filemgr.h"
#include "data/setup.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "reports/copy_engine.h"
#include "reports/fake_ipp.h"
#include "reports/print_path.h"
#include "reports/private_cups.h"
#include "reports/route_file.h"
#include "shell/help.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;

// Page 1 with the set-up and emphasis tokens, page 2 with box lines.
const std::string Report =
    "\r\a\x01Title \a\x0F"
    "bold\a\x10\r\n\fpage 2 \xC4\xC4\r\n\f";

// Printers A (Epson ESC/P on LPT2, bound to the queue "rawq") and B (Text
// Only on LPT1), and the two-page report in the work file.
struct PrintClub : ::testing::Test {
  void SetUp() override {
    app.RP3PNTR.clear();
    app.PRN.ID = "Text Only";
    ASSERT_TRUE(app.RP3PNTR.add());
    app.RP3PNTR.clear();
    app.PRN.ID = "Epson ESC/P";
    app.PRN.SETUPX = "\033@";
    app.PRN.EMP_BEGX = "\033E";
    app.PRN.EMP_ENDX = "\033F";
    ASSERT_TRUE(app.RP3PNTR.add());
    app.RP3PORT.clear();
    app.POR.NAME = "LPT1";
    ASSERT_TRUE(app.RP3PORT.add());
    app.POR.NAME = "LPT2";
    app.POR.DEST = "rawq";
    ASSERT_TRUE(app.RP3PORT.add());
    app.RP3CNFG.clear();
    app.CFG.PNTRA = "Epson ESC/P";
    app.CFG.PORTA = "LPT2";
    app.CFG.PNTRB = "Text Only";
    app.CFG.PORTB = "LPT1";
    ASSERT_TRUE(app.RP3CNFG.add());

    app.GLO.REPORTFILE = "VOR1234.TMP";
    app.GLO.REPORTPAGES = 2;
    std::ofstream(club.dir / "VOR1234.TMP", std::ios::binary) << Report;
  }
  // Printer, then the copies dialog with its starting values and printer `letter`.
  void printOn(char letter) {
    club.term.keys({key::Right, key::Enter, key::Enter, key::Enter, key::Enter});
    club.term.type(std::string(1, letter)).keys({key::Enter, key::Enter});
  }

  testsupport::TestClub club;
  data::App& app = club.app;
};

struct PrintingTest : PrintClub {
  void SetUp() override {
    if (!testsupport::PrivateCups::cupsd()) GTEST_SKIP() << "cupsd is not installed";
    cups = std::make_unique<testsupport::PrivateCups>();
    ASSERT_TRUE(cups->up()) << cups->log();
    ASSERT_TRUE(cups->addRawQueue("rawq", printer.port())) << cupsLastErrorString();
    PrintClub::SetUp();
  }

  testsupport::Listener printer;
  std::unique_ptr<testsupport::PrivateCups> cups;
};

const std::string Raw =
    "\r\033@Title \033"
    "Ebold\033F\r\n\fpage 2 \xC4\xC4\r\n\f";

TEST_F(PrintingTest, AModelWithControlStringsIsSentRawByteForByte) {
  printOn('A');
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_EQ(printer.received(Raw.size()), Raw) << cups->log();
  EXPECT_FALSE(club.workFileExists()) << "a successful print ends the routing";
  EXPECT_EQ(app.GLO.COPIES, 0) << "the next print asks again";
}

TEST_F(PrintingTest, AStoppedQueueIsNotReadyUntilItIsStartedAgain) {
  ASSERT_TRUE(cups->stop("rawq"));
  printOn('A');
  club.term.then([this] {
    EXPECT_NE(club.row(10).find("PRINTER (LPT2) NOT READY"), std::string::npos);
    EXPECT_NE(club.row(12).find("Select Action:"), std::string::npos);
    EXPECT_NE(club.row(13).find("Attempt to print the report"), std::string::npos);
    EXPECT_EQ(app.GLO.HELPKEYWORD.str(), "PRNT_ERR");
  });
  club.term.key(key::Enter).then([this] {
    EXPECT_NE(club.row(10).find("NOT READY"), std::string::npos) << "Retry on a stopped queue";
    ASSERT_TRUE(cups->start("rawq"));
  });
  club.term.key(key::Enter);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_EQ(printer.received(Raw.size()), Raw) << cups->log();
}

TEST_F(PrintingTest, TextOnlyOnLpt1GoesToTheDefaultDestinationAsPlainText) {
  ASSERT_TRUE(cups->makeDefault("rawq"));
  printOn('B');
  ROUTE_FILE(app, "VOR1234.TMP");
  const std::string text = platform::cp437::toUtf8("\rTitle bold\r\n\fpage 2 \xC4\xC4\r\n\f");
  EXPECT_EQ(printer.received(text.size()), text) << cups->log();
}

// A print server that stops answering costs the timeout, not the program:
// the pauses keep the keys from the print, which reads what is typed while
// it waits, so that only the windows that wait for a key take them.
TEST_F(PrintingTest, AStoppedSchedulerIsNotReadyAfterTheTimeoutAndRetryWaitsAgain) {
  app.printTimeoutMs = 300;
  cups->freeze();
  printOn('A');
  club.term.pause(1).then(
      [this] { EXPECT_NE(club.row(10).find("PRINTER (LPT2) NOT READY"), std::string::npos); });
  club.term.key(key::Enter).pause(1).then([this] {
    EXPECT_NE(club.row(10).find("PRINTER (LPT2) NOT READY"), std::string::npos)
        << "Retry asks again";
  });
  club.term.keys({key::Esc, key::Esc});  // Cancel, then leave the menu
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_EQ(club.term.pending(), 0u);
  EXPECT_FALSE(club.workFileExists());
  cups->thaw();
}

// Esc is asked about at once, not taken by the not-ready window after the
// timeout.
void quitWithEsc(testsupport::TestClub& club) {
  club.term.key(key::Esc).then([&club] { EXPECT_TRUE(club.onScreen("Quit Printing Report")); });
  club.term.key('Y');
}

TEST_F(PrintingTest, EscWhileTheSchedulerDoesNotAnswerQuitsAtOnce) {
  app.printTimeoutMs = 10000;
  cups->freeze();
  printOn('A');
  quitWithEsc(club);
  club.term.then([this] {
    EXPECT_NE(club.row(12).find("Send report to:"), std::string::npos) << "back at the menu";
  });
  club.term.key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_EQ(club.term.pending(), 0u);
  cups->thaw();
}

// Printer A on a fake print server, asked for one copy.
struct FakePrintTest : PrintClub {
  void SetUp() override {
    PrintClub::SetUp();
    cupsSetServer(server.server().c_str());
    app.GLO.PRINTER = "Epson ESC/P";
    app.GLO.PORT = "LPT2";
  }
  void TearDown() override { cupsSetServer(nullptr); }
  bool print() {
    app.GLO.COPIES = 1;
    return PRNT_FILE(app, (club.dir / "VOR1234.TMP").string());
  }
  // The pause keeps the key for the box, as the print reads what is typed.
  void expectBox(const std::string& text) {
    club.term.pause(1).then([this, text] { EXPECT_TRUE(club.onScreen(text)) << club.screen(); });
    club.term.key(key::Enter);
  }

  testsupport::FakeIpp server;
};

TEST_F(FakePrintTest, AJobTheServerRefusesOrEndsWhenItIsSentIsNotPrinted) {
  using Answer = testsupport::FakeIpp::Answer;
  struct Case {
    Answer last;
    bool printed;
  };
  for (const Case& c : {Case{Answer{IPP_STATUS_OK, IPP_JSTATE_PENDING}, true},
                        Case{Answer{IPP_STATUS_ERROR_INTERNAL}, false},
                        Case{Answer{IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED}, false},
                        Case{Answer{IPP_STATUS_OK, IPP_JSTATE_ABORTED}, false},
                        Case{Answer{IPP_STATUS_OK, IPP_JSTATE_CANCELED}, false}}) {
    const std::string name = ippErrorString(c.last.status) + std::string(" ") +
                             ippEnumString("job-state", c.last.jobState);
    server.answer(IPP_OP_SEND_DOCUMENT, c.last);
    if (!c.printed) expectBox("The report was not printed:");
    EXPECT_EQ(print(), c.printed) << name;
    EXPECT_EQ(server.document(), Raw) << name;
    EXPECT_EQ(server.operations().back(), c.printed ? IPP_OP_SEND_DOCUMENT : IPP_OP_CANCEL_JOB)
        << name << ": a job not printed is taken back";
    EXPECT_EQ(club.term.pending(), 0u) << name;
  }
}

// The queue and a PDF printer's file names say which report a job is.
TEST_F(FakePrintTest, AJobIsTitledWithItsReportsName) {
  app.GLO.COPIES = 1;
  EXPECT_TRUE(PRNT_FILE(app, (club.dir / "VOR1234.TMP").string(), "Handicap Cards"));
  EXPECT_EQ(server.jobName(), "Handicap Cards");
  app.GLO.COPIES = 1;
  EXPECT_TRUE(PRNT_FILE(app, (club.dir / "VOR1234.TMP").string()));
  EXPECT_EQ(server.jobName(), DefaultTitle) << "a report that names none";
}

TEST_F(FakePrintTest, AServerSilentAtTheEndOfTheJobIsNotReadyAndRetryWaitsForIt) {
  app.printTimeoutMs = 300;
  server.answer(IPP_OP_SEND_DOCUMENT, {IPP_STATUS_OK, IPP_JSTATE_PENDING, true});
  club.term.pause(1).then([this] {
    EXPECT_NE(club.row(10).find("PRINTER (LPT2) NOT READY"), std::string::npos);
    EXPECT_EQ(server.document(), Raw) << "the whole report was sent";
  });
  club.term.key(key::Enter).pause(1).then([this] {
    EXPECT_NE(club.row(10).find("PRINTER (LPT2) NOT READY"), std::string::npos)
        << "still no answer";
    server.release();
  });
  club.term.key(key::Enter);
  EXPECT_TRUE(print()) << "the answer came while Retry waited";
  EXPECT_EQ(club.term.pending(), 0u);
}

TEST_F(FakePrintTest, CancelAtTheNotReadyWindowTakesTheJobBackWithoutMoreAdo) {
  app.printTimeoutMs = 300;
  server.answer(IPP_OP_SEND_DOCUMENT, {IPP_STATUS_OK, IPP_JSTATE_PENDING, true});
  club.term.pause(1).key(key::Esc);
  EXPECT_FALSE(print());
  EXPECT_EQ(server.operations().back(), IPP_OP_CANCEL_JOB);
  EXPECT_EQ(club.term.pending(), 0u) << "no box follows";
}

TEST_F(FakePrintTest, EscWhileTheServerDoesNotAnswerQuitsTheJobAtOnce) {
  app.printTimeoutMs = 10000;
  server.answer(IPP_OP_CREATE_JOB, {IPP_STATUS_OK, IPP_JSTATE_PENDING, true});
  quitWithEsc(club);
  EXPECT_FALSE(print());
  EXPECT_EQ(club.term.pending(), 0u) << "no box follows";
}

TEST_F(FakePrintTest, BreakingOffWhileTheServerDoesNotAnswerEndsTheProgram) {
  app.printTimeoutMs = 10000;
  server.answer(IPP_OP_CREATE_JOB, {IPP_STATUS_OK, IPP_JSTATE_PENDING, true});
  club.term.key(key::Break);
  EXPECT_THROW(print(), platform::BreakRequested);
}

TEST_F(FakePrintTest, EscBetweenTheWritesOfAJobEndsItWithTheCancelMark) {
  const std::string big(3 * BlockSize, 'x');
  std::ofstream(club.dir / "VOR1234.TMP", std::ios::binary) << big;
  club.term.keys({key::Esc, 'Y'});  // read after the first block
  EXPECT_FALSE(print());
  EXPECT_EQ(server.document(), big.substr(0, BlockSize) + std::string(CancelBytes));
  EXPECT_EQ(server.operations().back(), IPP_OP_SEND_DOCUMENT) << "the job ends as it stands";
}

TEST(PrinterReady, NoPrintServerIsNotReady) {
  testsupport::TestClub club;
  data::App& app = club.app;
  app.RP3PORT.clear();
  app.POR.NAME = "LPT1";
  ASSERT_TRUE(app.RP3PORT.add());
  cupsSetServer((club.dir / "no-such.sock").c_str());
  app.GLO.PORT = "LPT1";
  club.term.then(
      [&] { EXPECT_NE(club.row(10).find("PRINTER (LPT1) NOT READY"), std::string::npos); });
  club.term.keys({key::Enter, key::Esc});  // Retry, still nothing; then Cancel
  EXPECT_FALSE(PRINTR_READY(app));
  cupsSetServer(nullptr);
  EXPECT_EQ(club.term.pending(), 0u);
}

TEST(PrinterReady, F1OnTheChoiceShowsItsPageOfANewClub) {
  testing_data::ClubDir dir;
  ASSERT_TRUE(data::setup::createClub(dir.path).ok);
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app(con, dir.path);
  data::C_FILMGR(app, 0, 0);
  app.help = [&app, file = dir.path / data::setup::HelpFileName](const std::string& item) {
    shell::LOGIXHELP(app, item, file);
  };
  cupsSetServer((dir.path / "no-such.sock").c_str());
  app.GLO.PORT = "LPT1";
  term.key(key::F1).then([&con] {
    EXPECT_EQ(con.screen().text(16, 1, 29), " Help:  PRINTR_READY  Choice ");
    EXPECT_EQ(con.screen().text(17, 1, 40), " The printer cannot take the report now:");
  });
  term.keys({key::Esc, key::Esc});  // the page, then Cancel
  EXPECT_FALSE(PRINTR_READY(app));
  cupsSetServer(nullptr);
  EXPECT_EQ(term.pending(), 0u);
  app.filemgr.closeAll();
}

}  // namespace
}  // namespace reports
