// Printing to a real CUPS queue: a private scheduler with a raw queue whose
// device is the test's own listener.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "reports/print_path.h"
#include "reports/private_cups.h"
#include "reports/route_file.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;

// Page 1 with the set-up and emphasis tokens, page 2 with box lines.
const std::string Report =
    "\r\a\x01Title \a\x0F"
    "bold\a\x10\r\n\fpage 2 \xC4\xC4\r\n\f";

struct PrintingTest : ::testing::Test {
  void SetUp() override {
    if (!testsupport::PrivateCups::cupsd()) GTEST_SKIP() << "cupsd is not installed";
    cups = std::make_unique<testsupport::PrivateCups>();
    ASSERT_TRUE(cups->up()) << cups->log();
    ASSERT_TRUE(cups->addRawQueue("rawq", printer.port())) << cupsLastErrorString();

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

}  // namespace
}  // namespace reports
