// The record files shared with other programs: a second copy of the program,
// an outside SQLite reader, a failing disk and a program killed mid-save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "data/club_dir.h"
#include "data/files.h"
#include "data/saving.h"
#include "handicap/recalc.h"
#include "maintenance/players.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "support/faulty_vfs.h"
#include "support/test_club.h"

namespace {

namespace key = platform::key;
using data::RecNo;

// Ins on the player table and a new player typed in as far as his sex.
platform::HeadlessBackend& newBaker(platform::HeadlessBackend& term) {
  term.key(key::Ins).type("baker, bo");
  for (int i = 0; i < 6; ++i) term.key(key::Enter);
  return term.type("m");
}

// A plain SQLite connection of another program on one file of the club.
class Outside {
 public:
  explicit Outside(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Outside() { sqlite3_close(db_); }
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "") << " in " << sql;
    sqlite3_free(error);
  }
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW) {
      const auto* p = sqlite3_column_text(st, 0);
      out = p != nullptr ? reinterpret_cast<const char*>(p) : "";
    }
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

struct SharingTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  void addPlayer(std::int16_t number, const std::string& last) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = last;
    app.PLA.NAME = last;
    ASSERT_TRUE(app.PLAYER.add());
  }
  std::vector<std::string> names(data::Files& files) {
    std::vector<std::string> out;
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
  addPlayer(3, "Clark");
  ASSERT_TRUE(other.PLAYER.next());
  EXPECT_EQ(other.PLA.LASTNAME.str(), "Baker");
  ASSERT_TRUE(other.PLAYER.next());
  EXPECT_EQ(other.PLA.LASTNAME.str(), "Clark");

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
  club.term.key(key::Enter).key(key::Esc);
  maintenance::PLATU(app);
  EXPECT_TRUE(asked);
  EXPECT_EQ(names(app), (std::vector<std::string>{"Adams", "Baker"}));
  EXPECT_EQ(reader.text("SELECT COUNT(*) FROM PLAYER"), "2");
}

TEST_F(SharingTest, CancelInTheRetryBoxKeepsWhatWasTypedAndSavesNothing) {
  addPlayer(1, "Adams");
  Outside reader(club.dir / "PLAYER.dat");
  reader.exec("BEGIN; SELECT COUNT(*) FROM PLAYER;");
  bool kept = false;
  newBaker(club.term).key(key::F2).key(key::Esc).then([&] {
    kept = !club.onScreen("-- File In Use --") && app.PLA.LASTNAME.str() == "Baker";
    reader.exec("COMMIT");
  });
  // The typed player is still there: F2 now saves him.
  club.term.key(key::F2).key(key::Esc);
  maintenance::PLATU(app);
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
    if (c.busy) club.term.key(key::Esc);  // Cancel in the box
    const data::Saved saved = data::atomically(app, app.PLAYER, [&] {
      app.PLA.CITY = "Worked";
      if (c.busy) throw data::FileError("PLAYER", data::FileLockedErr, "locked");
      return false;
    });
    EXPECT_EQ(saved, c.result);
    EXPECT_EQ(app.PLA.CITY.str(), "Typed");
  }
}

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
    maintenance::PLATU(app);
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
  constexpr RecNo high = 3'000'000'001;  // beyond what 32 bits hold
  {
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
  ASSERT_TRUE(files.PLAYER.put(high));
  Outside tool(dir / "PLAYER.dat");
  EXPECT_EQ(tool.text("SELECT group_concat(RECNO || ':' || CITY, ' ') FROM PLAYER"),
            "1: " + std::to_string(high) + ":Changed");
}

// A program killed at any instant of posting rounds leaves every player's
// index the one his stored rounds give.
TEST(KilledProgram, LeavesEachRoundWithTheIndexItMakes) {
  testing_data::ClubDir dir;
  {
    data::Files files(dir.path);
    for (data::RecordFileBase* f : files.all()) ASSERT_TRUE(f->open(dir.path, true));
    files.PLA.NUMBER = 1;
    files.PLA.LASTNAME = "Golfer";
    files.PLA.SEX = "M";
    ASSERT_TRUE(files.PLAYER.add());
  }
  std::mt19937 random(20261223);
  int posted = 0;
  for (int trial = 0; trial < 25; ++trial) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      platform::HeadlessBackend term;
      platform::Clock clock;
      platform::Console con(term, clock);
      data::App app(con, dir.path);
      for (int i = 0;; ++i) {
        data::atomically(app, [&] {
          app.SCORES.clear();
          app.SCO.PLAYERNO = 1;
          app.SCO.DATE = platform::date::fromYmd(2020, 1, 1) + trial * 1000 + i;
          app.SCO.NEGDATE = -app.SCO.DATE;
          app.SCO.TOTAL = 80;
          app.SCO.DIFFERENTIAL = static_cast<double>((trial * 7 + i * 13) % 30) + 0.5;
          if (!app.SCORES.add()) _exit(2);
          handicap::recalculatePlayer(app, 1);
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

    platform::HeadlessBackend term;
    platform::Clock clock;
    platform::Console con(term, clock);
    data::App app(con, dir.path);
    posted = static_cast<int>(app.SCORES.records());
    app.PLA.NUMBER = 1;
    ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    const std::string stored = app.PLAYER.image();
    data::Transaction check(app.club());
    handicap::recalculatePlayer(app, 1);
    ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    EXPECT_EQ(app.PLAYER.image(), stored) << "trial " << trial << ", " << posted << " rounds";
  }
  EXPECT_GT(posted, 25) << "the poster had no time to post";
}

}  // namespace
