// The copies and file name dialogs, the disk road and the printer set-up, on
// the headless terminal.
#include "reports/print_path.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/keys.h"
#include "reports/printer_setup.h"
#include "reports/route_file.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;

const std::string Report =
    "\a\x0F"
    "Name\a\x10\r\n\fpage 2\r\n\f";

struct PrintPathTest : ::testing::Test {
  PrintPathTest() {
    app.RP3PNTR.clear();
    app.PRN.ID = "Epson ESC/P";
    app.PRN.EMP_BEGX = "\033E";
    app.PRN.EMP_ENDX = "\033F";
    EXPECT_TRUE(app.RP3PNTR.add());
    app.RP3PNTR.clear();
    app.PRN.ID = "HP LaserJet PCL";
    EXPECT_TRUE(app.RP3PNTR.add());
    for (const char* port : {"LPT1", "LPT2", "LPT3"}) {
      app.POR.NAME = port;
      EXPECT_TRUE(app.RP3PORT.add());
    }
    app.GLO.REPORTFILE = "VOR1234.TMP";
    std::ofstream(club.dir / "VOR1234.TMP", std::ios::binary) << Report;
  }
  void configure() {
    app.RP3CNFG.clear();
    app.CFG.LASTPNTR = "B";
    app.CFG.PNTRA = "HP LaserJet PCL";
    app.CFG.PORTA = "LPT1";
    app.CFG.PNTRB = "Epson ESC/P";
    app.CFG.PORTB = "LPT2";
    ASSERT_TRUE(app.RP3CNFG.add());
  }
  data::ConfigRecord stored() {
    EXPECT_TRUE(app.RP3CNFG.get(data::RecNo{1}));
    return app.CFG;
  }

  testsupport::TestClub club;
  data::App& app = club.app;
};

TEST_F(PrintPathTest, TheCopiesDialogChecksItsFieldsAndKeepsTheChoice) {
  configure();
  app.GLO.REPORTPAGES = 5;
  const auto text = club.windowText(4, 15);
  club.term.then([&] {
    EXPECT_EQ(text(2, 5, 29), "How Many Copies?  1  (1 to 9)");
    EXPECT_EQ(text(4, 23, 6), "First ");
    EXPECT_EQ(text(5, 23, 6), "Last  ");
    EXPECT_EQ(text(6, 8, 16), "Last Page is:  5");
    EXPECT_EQ(text(8, 23, 1), "B") << "the printer used last";
    EXPECT_EQ(text(11, 9, 29), "B  Epson ESC/P           LPT2");
    EXPECT_EQ(text(15, 15, 23), "Press ENTER to Continue");
  });
  club.term.type("0").key(key::Enter);  // beep: 1 to 9
  club.term.type("2").key(key::Enter);
  club.term.type("6").key(key::Enter);  // beep: past the last page
  club.term.type("2").key(key::Enter);
  club.term.type("1").key(key::Enter);  // beep: before the first page printed
  club.term.type("3").key(key::Enter);
  club.term.type("C").key(key::Enter);  // beep: printer C has no model
  club.term.type("a").key(key::Enter).key(key::Enter);
  EXPECT_EQ(GET_CPY(app), 2);
  EXPECT_EQ(club.term.beeps(), 4);
  EXPECT_EQ(app.GLO.FROMPAGE, 2);
  EXPECT_EQ(app.GLO.TOPAGE, 3);
  EXPECT_EQ(app.GLO.PRINTER.str(), "HP LaserJet PCL");
  EXPECT_EQ(app.GLO.PORT.str(), "LPT1");
  EXPECT_EQ(stored().LASTPNTR.str(), "A");
}

TEST_F(PrintPathTest, CtrlEnterChecksTheRestAndEscGivesNothing) {
  configure();
  app.GLO.REPORTPAGES = 0;  // unknown: the page fields are skipped
  club.term.key(key::CtrlEnter);
  EXPECT_EQ(GET_CPY(app), 1);
  EXPECT_EQ(app.GLO.PRINTER.str(), "Epson ESC/P");

  app.GLO.FROMPAGE = 4;
  club.term.type("3").key(key::Esc);
  EXPECT_EQ(GET_CPY(app), 0);
  EXPECT_EQ(app.GLO.FROMPAGE, 0);
}

// Typed over whatever the name field held before.
std::string over(const std::string& name) {
  return name + std::string(30 - name.size(), ' ');
}

TEST_F(PrintPathTest, TheFileNameDialogTellsWhatWillHappenToTheName) {
  configure();
  std::filesystem::create_directory(club.dir / "sub");
  const auto text = club.windowText(7, 16);
  const auto message = [&](const std::string& m, bool warning) {
    club.term.then([&, m, warning] {
      EXPECT_EQ(text(2, 11, 30), platform::centred(m, 30));
      EXPECT_EQ(
          club.con.screen().at(8, 26 + 5).attr == platform::attr(platform::Red, platform::Green),
          warning)
          << m;
    });
  };
  club.term.then([&] {
    EXPECT_EQ(text(4, 3, 12), "File Name  :");
    EXPECT_EQ(text(5, 3, 12), "Use Printer:");
    EXPECT_EQ(text(7, 5, 29), "B  Epson ESC/P           LPT2");
  });
  club.term.key(key::Enter);
  message("Please enter a filename.", false);
  club.term.type(over("VOR1234.TMP")).key(key::Enter);  // the work file itself
  message("Please enter a filename.", false);
  club.term.type(over("sub")).key(key::Enter);
  message("Bad filename; Please re-enter!", true);
  club.term.type(over("nowhere/copy.prn")).key(key::Enter);
  message("Bad filename; Please re-enter!", true);
  std::ofstream(club.dir / "old.prn") << "old";
  club.term.type(over("old.prn")).key(key::Enter);
  message("File will be overwritten", true);
  club.term.key(key::Up).type(over("new.prn")).key(key::Enter);
  message("File will be created", false);
  club.term.key(key::Enter);
  EXPECT_EQ(GET_FILENAME(app), "new.prn");
  EXPECT_EQ(club.term.beeps(), 4);
  EXPECT_EQ(app.GLO.PRINTER.str(), "Epson ESC/P");

  club.term.key(key::Esc);
  EXPECT_EQ(GET_FILENAME(app), "");
}

TEST_F(PrintPathTest, ADiskCopyCarriesTheControlStringsOfThePrinterChosen) {
  configure();
  club.term.keys({key::Right, key::Right, key::Enter});  // Disk
  club.term.type("copy.prn").keys({key::Enter, key::Enter});
  club.term.pause(1).then([&] {
    EXPECT_EQ(testsupport::readFile(club.dir / "copy.prn"), "\033EName\033F\r\n\fpage 2\r\n\f");
    EXPECT_TRUE(app.GLO.DISKFILE.blank());
  });
  club.term.key(key::Enter);  // the menu stays on Disk; the name is asked again
  club.term.type("copy.prn").key(key::Enter);
  club.term.type("A").keys({key::Enter}).pause(1).key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_EQ(testsupport::readFile(club.dir / "copy.prn"), "Name\r\n\fpage 2\r\n\f")
      << "the second copy, without strings";
  EXPECT_EQ(stored().LASTPNTR.str(), "A");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(
      static_cast<mode_t>(std::filesystem::status(club.dir / "copy.prn").permissions()) & 0777,
      0666 & ~mask)
      << "the usual permissions";
}

TEST_F(PrintPathTest, AWriteThatFailsSaysSoAndIsNoSuccess) {
  const std::string big(200 * 1024, 'x');
  std::ofstream(club.dir / "big.TMP", std::ios::binary) << big;
  app.GLO.PRINTER = "Epson ESC/P";
  const std::string source = (club.dir / "big.TMP").string();

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  app.GLO.COPIES = 1;
  // A pause keeps the key from the copy, which reads what is typed meanwhile.
  club.term.pause(1).then([&] {
    EXPECT_NE(club.row(11).find("The report was not written to full.prn:"), std::string::npos);
  });
  club.term.key(key::Enter);
  const bool written = WRITE_FILE(app, source, "full.prn", false);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(app.GLO.COPIES, 0);

  std::filesystem::create_directory(club.dir / "sub");
  app.GLO.COPIES = 1;
  club.term.then([&] {
    EXPECT_NE(club.row(11).find("The report cannot be written to sub:"), std::string::npos);
  });
  club.term.key(key::Enter);
  EXPECT_FALSE(WRITE_FILE(app, source, "sub", false));
}

TEST_F(PrintPathTest, TheSetUpAddsRecordOneAndLooksNamesUp) {
  const auto text = club.windowText(6, 19);
  club.term.then([&] {
    EXPECT_EQ(text(2, 14, 18), "Setup Printer/Port");
    EXPECT_EQ(text(10, 8, 19), "Adding a new record");
    EXPECT_EQ(text(11, 3, 9), "F4 Lookup");
  });
  club.term.key(key::Enter);  // printer A is required: beep
  club.term.type("Ep").key(key::Enter).then([&] {
    EXPECT_NE(club.row(6).find("Select a Printer"), std::string::npos);
    EXPECT_NE(club.row(18).find("Locate:"), std::string::npos);
  });
  club.term.key(key::Enter);  // the list opened at "Ep": Epson ESC/P
  club.term.key(key::F4).then(
      [&] { EXPECT_NE(club.row(9).find("Select a Port"), std::string::npos); });
  club.term.keys({key::Down, key::Enter, key::Enter});  // LPT2
  club.term.key(key::Enter);                            // B blank: its port is skipped
  club.term.type("HP LaserJet PCL").key(key::Enter);    // C
  club.term.type("LPT9").key(key::Enter);               // not a port: the list
  club.term.keys({key::End, key::Enter});               // LPT3
  club.term.key(key::Enter);                            // D blank: saved
  UPDCNFG(app);
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(app.RP3CNFG.records(), 1);
  const data::ConfigRecord c = stored();
  EXPECT_EQ(c.PNTRA.str(), "Epson ESC/P");
  EXPECT_EQ(c.PORTA.str(), "LPT2");
  EXPECT_TRUE(c.PNTRB.blank());
  EXPECT_TRUE(c.PORTB.blank());
  EXPECT_EQ(c.PNTRC.str(), "HP LaserJet PCL");
  EXPECT_EQ(c.PORTC.str(), "LPT3");
}

}  // namespace
}  // namespace reports
