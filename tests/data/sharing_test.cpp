// The record files shared with other programs: a second copy of the program,
// an outside SQLite reader, a failing disk and a program killed mid-save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

#include "data/club_dir.h"
#include "data/files.h"
#include "data/saving.h"
#include "handicap/recalc.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "reports/course_hcp_table.h"
#include "reports/player_table.h"
#include "reports/print_path.h"
#include "reports/printer_setup.h"
#include "screens/players.h"
#include "screens/scores/scoring.h"
#include "shell/menus.h"
#include "support/faulty_vfs.h"
#include "support/outside.h"
#include "support/test_club.h"

namespace {

namespace key = platform::key;
using data::RecNo;

// Ins on the player table and a new player typed in as far as his sex.
platform::HeadlessBackend& newBaker(platform::HeadlessBackend& term) {
  // The keys are only queued here and are read once PLATU runs. The backend is returned so that a
  // test can add its own ending, such as F2 or a callback.
  term.key(key::Ins).type("baker, bo");
  for (int i = 0; i < 6; ++i) term.key(key::Enter);
  return term.type("m");
}

using testsupport::Outside;

struct SharingTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  void addPlayer(std::int16_t number, const std::string& last) {
    // Starts from an empty record, so nothing of the player added before is stored again.
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = last;
    app.PLA.NAME = last;
    ASSERT_TRUE(app.PLAYER.add());
  }
  std::vector<std::string> names(data::Files& files) {
    std::vector<std::string> out;
    // Walks the whole file in order of NUMBER. This moves the file's position and overwrites its
    // record, so a caller in the middle of a table loses its place.
    files.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
    while (files.PLAYER.next()) out.push_back(files.PLA.LASTNAME.str());
    return out;
  }
};

TEST_F(SharingTest, TwoProgramsOnOneClubReadEachOthersSaves) {
  addPlayer(1, "Adams");
  addPlayer(2, "Baker");
  data::Files other(club.dir);
  EXPECT_EQ(names(other), (std::vector<std::string>{"Adams", "Baker"}));

  // The other program stands in the middle of the players, as a table does
  // between two keys; waiting for the next key gives its read lock up.
  other.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
  ASSERT_TRUE(other.PLAYER.next());
  other.releaseReads();
  // Clark is stored while the other program stands on Adams. Its next steps must go on from there
  // to Baker and also reach the new record.
  addPlayer(3, "Clark");
  ASSERT_TRUE(other.PLAYER.next());
  EXPECT_EQ(other.PLA.LASTNAME.str(), "Baker");
  ASSERT_TRUE(other.PLAYER.next());
  EXPECT_EQ(other.PLA.LASTNAME.str(), "Clark");

  // The record still holds Clark; changing number and last name and adding it stores a fourth
  // player.
  other.PLA.NUMBER = 4;
  other.PLA.LASTNAME = "Dunn";
  ASSERT_TRUE(other.PLAYER.add());
  EXPECT_EQ(names(app), (std::vector<std::string>{"Adams", "Baker", "Clark", "Dunn"}));
}

TEST_F(SharingTest, AnOutsideReaderDuringASaveAsksRetryAndRetrySavesOnceItEnds) {
  addPlayer(1, "Adams");
  Outside reader(club.dir / "PLAYER.dat");
  reader.exec("BEGIN; SELECT COUNT(*) FROM PLAYER;");
  bool asked = false;
  newBaker(club.term).key(key::F2).then([&] {
    asked = club.onScreen("-- File In Use --") && club.onScreen("The PLAYER file is in use by");
    reader.exec("COMMIT");
  });
  // The answer comes once the box is up: a key typed before is no answer.
  club.term.pause(1).key(key::Enter).key(key::Esc);
  screens::PLATU(app);
  EXPECT_TRUE(asked);
  EXPECT_EQ(names(app), (std::vector<std::string>{"Adams", "Baker"}));
  EXPECT_EQ(reader.text("SELECT COUNT(*) FROM PLAYER"), "2");
}

TEST_F(SharingTest, CancelInTheRetryBoxKeepsWhatWasTypedAndSavesNothing) {
  addPlayer(1, "Adams");
  Outside reader(club.dir / "PLAYER.dat");
  reader.exec("BEGIN; SELECT COUNT(*) FROM PLAYER;");
  bool kept = false;
  newBaker(club.term).key(key::F2).pause(1).key(key::Esc).then([&] {
    kept = !club.onScreen("-- File In Use --") && app.PLA.LASTNAME.str() == "Baker";
    reader.exec("COMMIT");
  });
  // The typed player is still there: F2 now saves him.
  club.term.key(key::F2).key(key::Esc);
  screens::PLATU(app);
  EXPECT_TRUE(kept);
  EXPECT_EQ(names(app), (std::vector<std::string>{"Adams", "Baker"}));
}

// A save that is not done gives the form its typed record back as it was,
// whatever the attempts left in the buffer: given up by its work, or
// cancelled in the File In Use box after the file stayed busy.
TEST_F(SharingTest, ASaveNotDoneGivesTheTypedRecordBack) {
  struct Case {
    const char* name;
    bool busy;
    data::Saved result;
  };
  for (const Case& c : {Case{"given up", false, data::Saved::Abandoned},
                        Case{"cancelled", true, data::Saved::Cancelled}}) {
    SCOPED_TRACE(c.name);
    app.PLAYER.clear();
    app.PLA.CITY = "Typed";
    if (c.busy) club.term.pause(1).key(key::Esc);  // Cancel, once the box is up
    const data::Saved saved = data::atomically(app, app.PLAYER, [&] {
      app.PLA.CITY = "Worked";
      if (c.busy) throw data::FileError("PLAYER", data::FileLockedErr, "locked");
      return false;
    });
    EXPECT_EQ(saved, c.result);
    EXPECT_EQ(app.PLA.CITY.str(), "Typed");
  }
}

// A club whose files wait for a busy file without taking time, so that the
// File In Use box comes up at once.
struct InstantWaits {
  InstantWaits() { vfs.onWait({}); }
  testsupport::FaultyVfsScope vfs;  // before the club, whose files use it
};

struct BusyFileTest : InstantWaits, SharingTest {
  // Checks the box on screen and what it says, then lets the file go (when
  // `release` is given); the box's answer is scripted after a pause.
  void boxUp(const std::string& label, bool saving, std::function<void()> release = {}) {
    club.term.then([this, label, saving, release] {
      EXPECT_TRUE(club.onScreen("-- File In Use --"));
      EXPECT_TRUE(club.onScreen("The " + label + " file is in use by"));
      EXPECT_TRUE(club.onScreen(saving ? "another program. Nothing is saved yet."
                                       : "another program. Retry once it is done."));
      if (release) release();
    });
    club.term.pause(1);
  }
  bool stopped() { return club.onScreen("Program Stop"); }
};

// The club night: another program holds PLAYER.dat with BEGIN EXCLUSIVE and
// the secretary opens Reports, Player Reports. Retry after the other program
// is done opens the player table; Cancel goes back to the menu.
TEST_F(BusyFileTest, ALockedPlayerFileAsksRetryOrCancelForThePlayerReports) {
  addPlayer(1, "Adams");
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "Retry" : "Cancel");
    Outside other(club.dir / "PLAYER.dat");
    other.exec("BEGIN EXCLUSIVE");
    bool table = false, menu = false;
    club.term.type("p");
    boxUp("PLAYER", false, [&] {
      if (retry) other.exec("COMMIT");
    });
    if (retry) {
      club.term.key(key::Enter).then([&] {
        table = club.onScreen("Tag the Players for Reporting");
      });
      club.term.key(key::Esc);
    } else {
      club.term.key(key::Esc);
    }
    club.term.then([&] {
      menu = club.onScreen("Player Reports") && !club.onScreen("-- File In Use --") && !stopped();
    });
    club.term.key(key::Esc);
    shell::RMENUPD(app);
    EXPECT_EQ(table, retry);
    EXPECT_TRUE(menu);
    if (!retry) other.exec("COMMIT");
  }
}

// A report key on the player table that finds the file busy: Cancel goes
// back to the table, which shows its players again.
TEST_F(BusyFileTest, CancelOfAReportGoesBackToThePlayerTable) {
  addPlayer(1, "Adams");
  app.GLO.REPORTFILE = "VOR1234.TMP";
  Outside other(club.dir / "PLAYER.dat");
  bool back = false;
  club.term.key(key::GreyPlus).then([&] { other.exec("BEGIN EXCLUSIVE"); });
  club.term.key(key::altF(1)).pause(1);
  boxUp("PLAYER", false, [&] { other.exec("COMMIT"); });
  club.term.key(key::Esc).then([&] {
    back = club.onScreen("Tag the Players for Reporting") && club.onScreen("Adams") &&
           !club.onScreen("-- File In Use --");
  });
  club.term.key(key::Esc);
  reports::SCORPMEM(app);
  EXPECT_TRUE(back);
  EXPECT_FALSE(club.workFileExists());
}

// The course handicap table's work file, kept busy by an outside reader:
// Retry fills it, Cancel gives up with nothing of it written.
TEST_F(BusyFileTest, TheCourseHandicapTablesWorkFileAsksRetryOrCancel) {
  app.COU.SLOPE = 113.0;
  for (const bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "Retry" : "Cancel");
    Outside reader(club.dir / "TPCOUHCP.dat");
    reader.exec("BEGIN; SELECT COUNT(*) FROM TPCOUHCP;");
    boxUp("TPCOUHCP", false, [&] {
      if (retry) reader.exec("COMMIT");
    });
    club.term.key(retry ? key::Enter : key::Esc);
    if (retry) {
      reports::TPCPROC(app);
    } else {
      EXPECT_THROW(reports::TPCPROC(app), data::BusyCancelled);
      reader.exec("COMMIT");
    }
    EXPECT_EQ(app.TPCOUHCP.records(), retry ? 23 + 21 : 0);
    EXPECT_FALSE(stopped());
  }
}

// The printer choice reads the configuration, the printer models and the
// ports; each waits for its file and reads it again on Retry.
TEST_F(BusyFileTest, ThePrinterChoiceReadsItsFilesAgainOnRetry) {
  app.RP3PNTR.clear();
  app.PRN.ID = "Epson ESC/P";
  app.PRN.EMP_BEGX = "\033E";
  ASSERT_TRUE(app.RP3PNTR.add());
  app.POR.NAME = "LPT1";
  ASSERT_TRUE(app.RP3PORT.add());
  app.RP3CNFG.clear();
  app.CFG.PNTRA = "Epson ESC/P";
  app.CFG.PORTA = "LPT1";
  ASSERT_TRUE(app.RP3CNFG.add());
  struct Case {
    const char* file;
    std::function<void()> before;  // keys up to the read
    std::function<void()> after;   // keys after Retry
    std::function<void()> run;
  };
  const Case cases[] = {
      {"RP3CNFG",
       {},
       [&] { club.term.key(key::CtrlEnter); },
       [&] {
         EXPECT_EQ(reports::GET_CPY(app), 1);
         EXPECT_EQ(app.GLO.PRINTER.str(), "Epson ESC/P");
       }},
      {"RP3PNTR",
       {},
       {},
       [&] {
         app.GLO.PRINTER = "Epson ESC/P";
         app.PRN.ID = "";
         EXPECT_EQ(reports::GETCTLSTR(app, 15), "\033E");
       }},
      {"RP3PORT",
       [&] {
         club.term.keys({key::Enter, key::Enter});
       },  // printer A, its port
       [&] {
         club.term.keys({key::Enter, key::Enter, key::Enter, key::Enter});
       },  // B, C, D blank, the paper: saved
       [&] { reports::UPDCNFG(app); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Outside other(club.dir / (std::string(c.file) + ".dat"));
    other.exec("BEGIN EXCLUSIVE");
    if (c.before) c.before();
    boxUp(c.file, false, [&] { other.exec("COMMIT"); });
    club.term.key(key::Enter);
    if (c.after) c.after();
    c.run();
    EXPECT_EQ(club.term.pending(), 0U);
  }
}

// Choosing a player in the score table recalculates him in a save; with the
// rounds file busy the save's box comes up. Retry stores his new index;
// Cancel keeps the stored one, and a second Cancel, on reading his rounds,
// leaves the table.
TEST_F(BusyFileTest, TheRecalculationOnChoosingAPlayerAsksRetryOrCancel) {
  club.addResort(1, "Pine Valley");
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "Retry" : "Cancel");
    app.PLAYER.clear();
    app.PLA.NUMBER = 1;
    app.PLA.LASTNAME = "Adams";
    app.PLA.NAME = "Adams";
    app.PLA.SEX = "M";
    app.PLA.HCPINDEX = -30.0;
    ASSERT_TRUE(app.PLAYER.add());
    for (int i = 0; i < 5; ++i) club.addPosted(1, {10.0, i});
    app.scoringPlayer = 0;
    Outside other(club.dir / "SCORES.dat");
    club.term.then([&] { other.exec("BEGIN EXCLUSIVE"); }).type("1").key(key::Enter);
    boxUp("SCORES", true, [&] {
      if (retry) other.exec("COMMIT");
    });
    if (retry) {
      club.term.key(key::Enter).key(key::CtrlEsc);
      screens::SCOTU(app);
    } else {
      club.term.key(key::Esc);
      boxUp("SCORES", false);
      club.term.key(key::Esc);
      EXPECT_THROW(screens::SCOTU(app), data::BusyCancelled);
      other.exec("COMMIT");
    }
    app.PLA.NUMBER = 1;
    ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    EXPECT_EQ(app.PLA.HCPINDEX.value() == -30.0, !retry) << app.PLA.HCPINDEX.value();
    EXPECT_EQ(club.term.pending(), 0U);
    ASSERT_TRUE(app.PLAYER.del(app.PLAYER.pointer()));
    app.SCORES.setFirst(data::ScoreRecord::DATEKEY);
    while (app.SCORES.next()) ASSERT_TRUE(app.SCORES.del(app.SCORES.pointer()));
  }
}

// Keys typed while the program waited for the file, and keys other than the
// box's own typed while it is up, are no answer: the screen below gets them,
// in the order typed.
TEST_F(SharingTest, TheFileInUseBoxKeepsTheKeysThatAreNotItsAnswer) {
  club.term.type("a").key(key::Esc).then([&] { EXPECT_TRUE(club.onScreen("-- File In Use --")); });
  club.term.pause(1).type("c").key(key::F5).key(key::Down).key(key::Enter);
  EXPECT_FALSE(data::askRetry(app, data::FileError("PLAYER", data::FileLockedErr, "")))
      << "Down and Enter chose Cancel";
  EXPECT_FALSE(club.onScreen("-- File In Use --"));
  for (int k : {int{'a'}, key::Esc, int{'c'}, key::F5}) EXPECT_EQ(club.con.getKey(), k);
  EXPECT_EQ(club.term.beeps(), 0);
}

// Another program's write that ends while the program waits brings no box:
// a read and a save both go on as soon as the file is free.
TEST_F(BusyFileTest, AShortWriteOfAnotherProgramIsWaitedFor) {
  addPlayer(1, "Adams");
  const RecNo adams = app.PLAYER.pointer();
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"read",
       [&] {
         EXPECT_TRUE(app.PLAYER.get(adams));
         EXPECT_EQ(app.PLA.LASTNAME.str(), "Adams");
       }},
      {"save",
       [&] {
         EXPECT_EQ(data::atomically(app,
                                    [&] {
                                      app.PLA.CITY = "Greenville";
                                      return app.PLAYER.put(adams);
                                    }),
                   data::Saved::Done);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outside other(club.dir / "PLAYER.dat");
    other.exec("BEGIN EXCLUSIVE");
    const int before = vfs.waits();
    vfs.onWait([&] { other.exec("COMMIT"); });
    c.run();  // a box would wait for a key the script does not have
    EXPECT_GT(vfs.waits(), before);
  }
}

// rc is the SQLite result the faulty disk returns, and code is the FileError code it must turn
// into.
struct FailingDisk {
  const char* name;
  int rc;
  int code;
};

void PrintTo(const FailingDisk& f, std::ostream* os) {
  *os << f.name;
}

struct FailingDiskTest : ::testing::TestWithParam<FailingDisk> {
  testsupport::FaultyVfsScope vfs;  // before the club, whose files use it
  testsupport::TestClub club;
};

TEST_P(FailingDiskTest, AFailedWriteStopsWithItsErrorAndLosesNothingStored) {
  data::App& app = club.app;
  app.PLAYER.clear();
  app.PLA.NUMBER = 1;
  app.PLA.LASTNAME = "Adams";
  ASSERT_TRUE(app.PLAYER.add());
  newBaker(club.term).then([&] { vfs.failNextWrite(GetParam().rc); });
  club.term.key(key::F2);
  try {
    screens::PLATU(app);
    ADD_FAILURE() << "the save was reported done";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.code, GetParam().code) << e.what();
    EXPECT_EQ(e.label, "PLAYER");
  }
  EXPECT_FALSE(vfs.armed());
  // Another program finds the file whole, with what was stored before.
  Outside reader(club.dir / "PLAYER.dat");
  EXPECT_EQ(reader.text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(reader.text("SELECT group_concat(LASTNAME) FROM PLAYER"), "Adams");
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDiskTest,
                         ::testing::Values(FailingDisk{"DiskFull", SQLITE_FULL, data::DiskFullErr},
                                           FailingDisk{"IoError", SQLITE_IOERR_WRITE,
                                                       data::DiskErr}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RecordNumbers, ARecordNumberedAbove32BitsIsReadAndRewrittenAsItself) {
  testing_data::ClubDir dir;
  data::Files files(dir.path);
  ASSERT_TRUE(files.PLAYER.open(dir.path, true));
  files.PLA.NUMBER = 1;
  files.PLA.LASTNAME = "Low";
  ASSERT_TRUE(files.PLAYER.add());
  // A signed 32-bit number ends at 2,147,483,647, so a record number cut down on its way would
  // come out different.
  constexpr RecNo high = 3'000'000'001;  // beyond what 32 bits hold
  {
    // In a block of its own, so the outside connection is closed before the program reads the
    // file.
    Outside tool(dir / "PLAYER.dat");
    tool.exec("INSERT INTO PLAYER (RECNO, NUMBER, LASTNAME) VALUES (" + std::to_string(high) +
              ", 2, 'High')");
  }
  files.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
  ASSERT_TRUE(files.PLAYER.next());
  ASSERT_TRUE(files.PLAYER.next());
  EXPECT_EQ(files.PLAYER.pointer(), high);
  ASSERT_TRUE(files.PLAYER.get(high));
  EXPECT_EQ(files.PLA.LASTNAME.str(), "High");
  files.PLA.CITY = "Changed";
  // Has to rewrite the record under its own number, neither adding a second one nor hitting
  // another.
  ASSERT_TRUE(files.PLAYER.put(high));
  Outside tool(dir / "PLAYER.dat");
  // Low has no city, so its part is just "1:"; the blank after it is the separator between the two
  // records.
  EXPECT_EQ(tool.text("SELECT group_concat(RECNO || ':' || CITY, ' ') FROM PLAYER"),
            "1: " + std::to_string(high) + ":Changed");
}

// A copy of the program on the club in dir, with no key to answer a box.
struct Copy {
  explicit Copy(const std::filesystem::path& dir) : app(con, dir) {}
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;
};

// A club with every file and one player, number 1.
void golferClub(const std::filesystem::path& dir) {
  data::Files files(dir);
  for (data::RecordFileBase* f : files.all()) ASSERT_TRUE(f->open(dir, true));
  files.PLA.NUMBER = 1;
  files.PLA.LASTNAME = "Golfer";
  files.PLA.SEX = "M";
  ASSERT_TRUE(files.PLAYER.add());
}

// Adds a round of player 1, `day` days after January 1, 2020, and works out
// his index again; false when the round is refused.
bool postRound(data::App& app, int day, double differential) {
  app.SCORES.clear();
  app.SCO.PLAYERNO = 1;
  app.SCO.DATE = platform::date::fromYmd(2020, 1, 1) + day;
  app.SCO.NEGDATE = -app.SCO.DATE;
  app.SCO.TOTAL = 80;
  app.SCO.DIFFERENTIAL = differential;
  if (!app.SCORES.add()) return false;
  handicap::recalculatePlayer(app, 1);
  return true;
}

// Player 1 as stored is what his stored rounds make him; returns how many
// rounds there are.
std::int64_t expectTheIndexOfTheRounds(const std::filesystem::path& dir) {
  Copy check(dir);
  data::App& app = check.app;
  const std::int64_t rounds = app.SCORES.records();
  app.PLA.NUMBER = 1;
  EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  const std::string stored = app.PLAYER.image();
  data::Transaction tx(app.club());
  handicap::recalculatePlayer(app, 1);
  EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLAYER.image(), stored) << rounds << " rounds";
  return rounds;
}

// A program killed at any instant of posting rounds leaves every player's
// index the one his stored rounds give.
TEST(KilledProgram, LeavesEachRoundWithTheIndexItMakes) {
  testing_data::ClubDir dir;
  golferClub(dir.path);
  std::mt19937 random(20261223);
  std::int64_t posted = 0;
  for (int trial = 0; trial < 25; ++trial) {
    SCOPED_TRACE(trial);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      Copy poster(dir.path);
      for (int i = 0;; ++i) {
        data::atomically(poster.app, [&] {
          if (!postRound(poster.app, trial * 1000 + i, (trial * 7 + i * 13) % 30 + 0.5)) _exit(2);
          return true;
        });
        if (i == 0 && write(ready[1], "", 1) != 1) _exit(3);
      }
    }
    // Killed once it is posting, at a random instant of a round's save.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the poster ended by itself: " << status;
    posted = expectTheIndexOfTheRounds(dir.path);
  }
  EXPECT_GT(posted, 25) << "the poster had no time to post";
}

// Two copies of the program post rounds for the same player at the same
// time, each reading him before it writes: neither waits for the other in
// vain (a box would end the copy, with no key to answer it), and every round
// is kept with the index it gives.
TEST(TwoCopies, SavingAtOnceNeitherDeadlocksNorLosesARound) {
  testing_data::ClubDir dir;
  golferClub(dir.path);
  constexpr int Rounds = 30;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t copies[2];
  for (int copy = 0; copy < 2; ++copy) {
    copies[copy] = fork();
    ASSERT_GE(copies[copy], 0);
    if (copies[copy] != 0) continue;
    close(go[1]);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(2);
    Copy poster(dir.path);
    data::App& app = poster.app;
    try {
      for (int i = 0; i < Rounds; ++i) {
        const data::Saved saved = data::atomically(app, [&] {
          app.PLA.NUMBER = 1;
          return app.PLAYER.get(data::PlayerRecord::NUMBERKEY) &&
                 postRound(app, copy * 1000 + i, (copy * 7 + i * 13) % 30 + 0.5);
        });
        if (saved != data::Saved::Done) _exit(3);
      }
    } catch (...) {
      _exit(4);
    }
    _exit(0);
  }
  close(go[0]);
  ASSERT_EQ(write(go[1], "gg", 2), 2);
  close(go[1]);
  for (pid_t copy : copies) {
    int status = 0;
    waitpid(copy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy ended with " << status;
  }
  EXPECT_EQ(expectTheIndexOfTheRounds(dir.path), 2 * Rounds);
}

}  // namespace
