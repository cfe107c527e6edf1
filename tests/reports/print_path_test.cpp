// The copies and file name dialogs, the disk road and the printer set-up, on
// the headless terminal.
#include "reports/print_path.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/setup.h"
#include "platform/keys.h"
#include "reports/printer_setup.h"
#include "reports/route_file.h"
#include "shell/help.h"
#include "support/faulty_files.h"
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
      EXPECT_EQ(text(2, 11, 30), platform::centreOrCut(m, 30));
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
  message("", false);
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

// A name ending in .pdf, in any case, gets a PDF of the pages whatever the
// printer; without the ending, the model's bytes.
TEST_F(PrintPathTest, ADiskFileNamedPdfGetsAPdf) {
  configure();
  club.term.keys({key::Right, key::Right, key::Enter});  // Disk
  club.term.type("Copy.PDF").keys({key::Enter, key::Enter}).pause(1).key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  const std::string pdf = testsupport::readFile(club.dir / "Copy.PDF");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

// Where the locale names no paper, the printer set-up's does.
TEST_F(PrintPathTest, APdfTakesThePaperOfTheSetUpWhereTheLocaleNamesNone) {
  configure();
  ASSERT_TRUE(app.RP3CNFG.get(data::RecNo{1}));
  app.CFG.PAPER = "L";
  ASSERT_TRUE(app.RP3CNFG.put(1));
  const std::string kept = std::getenv("LC_ALL") != nullptr ? std::getenv("LC_ALL") : "";
  ::setenv("LC_ALL", "C", 1);
  club.term.keys({key::Right, key::Right, key::Enter});  // Disk
  club.term.type("letter.pdf").keys({key::Enter, key::Enter}).pause(1).key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  if (kept.empty())
    ::unsetenv("LC_ALL");
  else
    ::setenv("LC_ALL", kept.c_str(), 1);
  const std::string pdf = testsupport::readFile(club.dir / "letter.pdf");
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos) << "US Letter";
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
  EXPECT_EQ(testsupport::readFile(club.dir / "copy.prn"), "Name\n\f\npage 2\n\f\n")
      << "the second copy, through Text Only: readable text";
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
  EXPECT_FALSE(std::filesystem::exists(club.dir / "full.prn")) << "no part of a copy is left";

  std::filesystem::create_directory(club.dir / "sub");
  app.GLO.COPIES = 1;
  club.term.then([&] {
    EXPECT_NE(club.row(11).find("The report cannot be written to sub:"), std::string::npos);
  });
  club.term.key(key::Enter);
  EXPECT_FALSE(WRITE_FILE(app, source, "sub", false));
}

TEST_F(PrintPathTest, ADiskCopyThatFailsLeavesTheOlderFileAndNothingElse) {
  using Call = testsupport::FaultyFilesScope::Call;
  std::ofstream(club.dir / "old.prn") << "last week's listing";
  const std::vector<std::string> before = testsupport::namesIn(club.dir);
  app.GLO.PRINTER = "Epson ESC/P";
  for (const auto& [call, err] : {std::pair{Call::Write, ENOSPC}, std::pair{Call::Sync, EIO}}) {
    testsupport::FaultyFilesScope files;
    files.failNext(call, err);
    app.GLO.COPIES = 1;
    club.term.pause(1).then([&] {
      EXPECT_NE(club.row(11).find("The report was not written to old.prn:"), std::string::npos);
    });
    club.term.key(key::Enter);
    EXPECT_FALSE(WRITE_FILE(app, (club.dir / "VOR1234.TMP").string(), "old.prn", false));
    EXPECT_FALSE(files.armed());
    EXPECT_EQ(testsupport::readFile(club.dir / "old.prn"), "last week's listing");
    EXPECT_EQ(testsupport::namesIn(club.dir), before);
  }
}

TEST_F(PrintPathTest, TheFileNameDialogRefusesTheClubsOwnFilesAndDatabases) {
  configure();
  namespace fs = std::filesystem;
  fs::create_directory(club.dir / "sub");
  fs::create_directory_symlink(club.dir, club.dir / "alias");
  fs::create_symlink(club.dir / "PLAYER.dat", club.dir / "players.prn");
  std::ofstream(club.dir / "other.db", std::ios::binary)
      << std::string("SQLite format 3\0", 16) << std::string(100, 'x');
  std::ofstream(club.dir / "notes.db", std::ios::binary) << "SQLite format 2 and more text";
  const auto text = club.windowText(7, 16);
  struct Case {
    std::string typed;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"PLAYER.dat", "Club file; Please re-enter!"},
      {"./SCORES.dat", "Club file; Please re-enter!"},
      {"player.DAT", "Club file; Please re-enter!"},
      {"sub/../RESORTS.dat", "Club file; Please re-enter!"},
      {(club.dir / "RP3CNFG.dat").string(), "Club file; Please re-enter!"},
      {"alias/CONTROL.dat", "Club file; Please re-enter!"},
      {"players.prn", "Club file; Please re-enter!"},
      {"LDC_HELP.dat", "Club file; Please re-enter!"},
      {"TEEUP.HLP", "Club file; Please re-enter!"},
      {"teeup.txn", "Club file; Please re-enter!"},
      {"COURSES.dat-journal", "Club file; Please re-enter!"},
      {"other.db", "Database; Please re-enter!"},
      {"notes.db", "File will be overwritten"},
  };
  int beeps = 0;
  for (const Case& c : cases) {
    club.term.type(c.typed).key(key::Enter).then([&, c] {
      EXPECT_EQ(text(2, 11, 30), platform::centreOrCut(c.message, 30)) << c.typed;
      const bool refused = c.message[0] != 'F';
      EXPECT_EQ(club.term.beeps(), beeps += refused ? 1 : 0) << c.typed;
      EXPECT_EQ(club.con.screen().cursorRow(), refused ? 7 + 3 : 7 + 4) << c.typed;
    });
    if (c.message[0] == 'F') club.term.key(key::Up);
  }
  club.term.key(key::Esc);
  EXPECT_EQ(GET_FILENAME(app), "");
  const std::vector<std::string> clubFiles = data::setup::clubFiles();
  EXPECT_NE(std::find(clubFiles.begin(), clubFiles.end(), "LDC_HELP.dat"), clubFiles.end())
      << "the names come from the set-up's own list";
}

TEST_F(PrintPathTest, TheMessageGoesOnceANameIsTyped) {
  configure();
  const auto text = club.windowText(7, 16);
  club.term.key(key::Enter).then([&] {
    EXPECT_EQ(text(2, 11, 30), platform::centreOrCut("Please enter a filename.", 30));
  });
  club.term.type("c").then([&] { EXPECT_EQ(text(2, 11, 30), std::string(30, ' ')); });
  club.term.type("opy.prn").key(key::Enter).then([&] {
    EXPECT_EQ(text(2, 11, 30), platform::centreOrCut("File will be created", 30));
  });
  club.term.key(key::Up).then([&] {
    EXPECT_EQ(text(2, 11, 30), platform::centreOrCut("File will be created", 30))
        << "still the name it speaks of";
  });
  club.term.key(key::Esc);
  EXPECT_EQ(GET_FILENAME(app), "");
}

TEST_F(PrintPathTest, AFileNameIsWrittenToTheDiskInUtf8AsTyped) {
  configure();
  std::ofstream(club.dir / "Alt\xC3\xBC.prn") << "old";
  const auto text = club.windowText(7, 16);
  club.term.keys({key::Right, key::Right, key::Enter});  // Disk
  club.term.type("Alt\x81.prn").key(key::Enter).then([&] {
    EXPECT_EQ(text(2, 11, 30), platform::centreOrCut("File will be overwritten", 30));
    EXPECT_EQ(text(4, 16, 8), "Alt\x81.prn") << "shown in the screen's own characters";
  });
  club.term.key(key::Enter).pause(1).key(key::Enter);
  club.term.type("Men\x81.prn").keys({key::Enter, key::Enter}).pause(1).key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_EQ(testsupport::readFile(club.dir / "Alt\xC3\xBC.prn"),
            "\033EName\033F\r\n\fpage 2\r\n\f");
  EXPECT_EQ(testsupport::readFile(club.dir / "Men\xC3\xBC.prn"),
            "\033EName\033F\r\n\fpage 2\r\n\f");
  EXPECT_FALSE(std::filesystem::exists(club.dir / "Men\x81.prn"));
}

TEST_F(PrintPathTest, F1OnThePrinterLetterOfBothDialogsShowsItsPage) {
  configure();
  {
    data::FileScope files(app, "TEST");
    ASSERT_TRUE(files.check(app.LDC_HELP, "LDC_Help"));
    for (const data::setup::HelpPage& p : data::setup::deliveredHelpPages()) {
      app.LDC_HELP.clear();
      app.LDH.PROCNAME = p.procName;
      app.LDH.LABELNAME = p.labelName;
      app.LDH.LINE1 = p.lines[0];
      app.LDH.COLORFG = p.colorFg;
      app.LDH.COLORBG = p.colorBg;
      ASSERT_TRUE(app.LDC_HELP.add());
    }
  }
  app.help = [this](const std::string& item) {
    shell::LOGIXHELP(app, item, club.dir / data::setup::HelpFileName);
  };
  const auto page = [this](const std::string& name, const std::string& first) {
    club.term.key(key::F1).then([this, name, first] {
      EXPECT_EQ(club.row(16).substr(0, 8 + name.size()), " Help:  " + name);
      EXPECT_EQ(club.row(17).substr(0, first.size()), first);
      EXPECT_FALSE(club.onScreen("There is no help page")) << name;
    });
    club.term.key(key::Esc);
  };
  app.GLO.REPORTPAGES = 0;
  club.term.key(key::Enter);  // one copy; the page fields are skipped
  page("GET_CPY  Field4", " The printer to use, A to D");
  club.term.key(key::Esc);
  EXPECT_EQ(GET_CPY(app), 0);

  club.term.type("copy.prn").key(key::Enter);
  page("GET_FILENAME  Field2", " The printer whose printer codes go into the file");
  club.term.key(key::Esc);
  EXPECT_EQ(GET_FILENAME(app), "");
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
  club.term.key(key::Enter);                            // D blank
  club.term.type("l").key(key::Enter);                  // US Letter: saved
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
  EXPECT_EQ(c.PAPER.str(), "L");
}

}  // namespace
}  // namespace reports
