#include "data/backup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "data/backup_cli.h"
#include "data/saving.h"
#include "data/setup.h"
#include "platform/date.h"
#include "support/faulty_files.h"
#include "support/faulty_vfs.h"
#include "support/files.h"
#include "support/outside.h"
#include "support/second_copy.h"
#include "support/test_club.h"

namespace data::backup {
namespace {

namespace fs = std::filesystem;
using testsupport::namesIn;
using testsupport::readFile;

const Stamp Taken{platform::date::fromYmd(2026, 12, 22), 13 * 60 + 30};

// The bytes of every file of a club, by name.
using Contents = std::map<std::string, std::string>;

Contents contentsOf(const fs::path& dir) {
  Contents c;
  for (const std::string& name : setup::clubFiles())
    if (fs::exists(dir / name)) c[name] = readFile(dir / name);
  return c;
}

// The names of the files whose bytes differ; empty when the two are alike.
std::vector<std::string> differing(const Contents& a, const Contents& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a)
    if (!b.contains(name) || b.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) names.push_back(name);
  return names;
}

// A club of the set-up tool's with two players and their rounds; a backup
// folder beside it.
struct BackupTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;
  testing_data::ClubDir elsewhere;
  fs::path into = elsewhere.path / "backups";

  BackupTest() {
    for (const std::string& name : setup::clubFiles()) fs::remove(club.dir / name);
    app.filemgr.closeAll();
    EXPECT_TRUE(setup::createClub(club.dir).ok);
    app.reconnect();
    addPlayer(1, "Palmer, Arnold");
    addPlayer(2, "Nicklaus, Jack");
    for (int d = 0; d < 5; ++d) club.addPosted(1, {10.0 + d, d});
    club.addPosted(2, {8.0, 1});
    app.filemgr.closeAll();
  }

  void addPlayer(std::int16_t number, const char* name) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = name;
    app.PLA.SEX = "M";
    ASSERT_TRUE(app.PLAYER.add()) << app.PLAYER.errorText();
  }

  // Another evening's work after the backup: a player more, a round more,
  // the help file rewritten.
  void changeClub() {
    addPlayer(3, "Player, Gary");
    club.addPosted(3, {12.5, 0});
    std::ofstream(club.dir / setup::HelpFileName, std::ios::binary) << "[Global]\nChanged.\n";
    app.filemgr.closeAll();
  }

  std::int64_t rows(const char* file, const char* table) {
    testsupport::Outside db(club.dir / file);
    return std::stoll(db.text(std::string("SELECT COUNT(*) FROM ") + table));
  }

  Backup backedUp() {
    const Result r = backupClub(club.dir, into, Taken);
    EXPECT_TRUE(r.ok) << r.message;
    std::optional<Backup> b = readBackup(r.folder);
    EXPECT_TRUE(b.has_value());
    return b.value_or(Backup{});
  }
};

TEST_F(BackupTest, TakesEveryFileOfTheClubIntoADatedFolderAndRestoresIt) {
  const Contents before = contentsOf(club.dir);
  const Result r = backupClub(club.dir, into, Taken);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.folder, into / "2026-12-22_1330");
  EXPECT_EQ(r.message, "Backup verified: " + r.folder.string());

  const std::optional<Backup> b = readBackup(r.folder);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->taken, Taken);
  EXPECT_EQ(b->rowsOf("PLAYER.dat"), 2);
  EXPECT_EQ(b->rowsOf("SCORES.dat"), 6);
  EXPECT_EQ(b->rowsOf("RP3PNTR.dat"), 4);
  std::vector<std::string> held;
  for (const Entry& e : b->files) held.push_back(e.name);
  std::sort(held.begin(), held.end());
  std::vector<std::string> all = setup::clubFiles();
  std::sort(all.begin(), all.end());
  EXPECT_EQ(held, all);
  EXPECT_EQ(readFile(r.folder / setup::HelpFileName), before.at(setup::HelpFileName));

  // A second backup in the same minute gets a name of its own.
  const Result again = backupClub(club.dir, into, Taken);
  ASSERT_TRUE(again.ok) << again.message;
  EXPECT_EQ(again.folder, into / "2026-12-22_1330-2");
  EXPECT_EQ(listBackups(into).size(), 2u);

  changeClub();
  ASSERT_EQ(rows("PLAYER.dat", "PLAYER"), 3);
  platform::DirectoryLock none;
  const Result restored = restoreClub(club.dir, r.folder, none);
  ASSERT_TRUE(restored.ok) << restored.message;
  EXPECT_EQ(restored.message, "The club was restored from the backup of 12/22/26 13:30.");
  EXPECT_EQ(rows("PLAYER.dat", "PLAYER"), 2);
  EXPECT_EQ(rows("SCORES.dat", "SCORES"), 6);
  EXPECT_EQ(readFile(club.dir / setup::HelpFileName), before.at(setup::HelpFileName));
  EXPECT_EQ(none.mode(), platform::DirectoryLock::Mode::None);
  // Nothing of the swap is left beside the club's files.
  for (const std::string& name : namesIn(club.dir)) EXPECT_FALSE(name.starts_with(".")) << name;

  // The program's files read the restored club, a save going through.
  app.reconnect();
  app.PLA.NUMBER = 2;
  EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  addPlayer(4, "Watson, Tom");
}

TEST_F(BackupTest, ADiskThatFillsLeavesNoBackupAndNamesTheFile) {
  struct Case {
    const char* file;  // the step's file the disk fills at
    bool sqlite;       // the file is written by SQLite, else as a plain file
    testsupport::FaultyFilesScope::Call call = testsupport::FaultyFilesScope::Call::Write;
  };
  const Case cases[] = {
      {"PLAYER.dat", true},    // the first file of the read transaction
      {"SCORES.dat", true},    // the largest, last of the files saved together
      {"LDC_HELP.dat", true},  // a file read on its own
      {"TEEUP.HLP", false},   {"TEEUP.HLP", false, testsupport::FaultyFilesScope::Call::Sync},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::FaultyVfsScope vfs;
    testsupport::FaultyFilesScope files;
    const Result r =
        backupClub(club.dir, into, Taken, [&](std::string_view doing, std::string_view file) {
          if (doing != "Copying" || file != c.file) return;
          if (c.sqlite)
            vfs.failNextWrite(SQLITE_FULL);
          else
            files.failNext(c.call, ENOSPC);
        });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedFile, c.file);
    EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("verified"), std::string::npos) << r.message;
    EXPECT_FALSE(vfs.armed() || files.armed());
    EXPECT_TRUE(namesIn(into).empty()) << "the partial folder is removed";
  }
  // The list is the last file written: a disk full there keeps nothing either.
  testsupport::FaultyFilesScope files;
  const Result r =
      backupClub(club.dir, into, Taken, [&](std::string_view doing, std::string_view file) {
        if (doing == "Checking" && file == setup::HelpFileName)
          files.failNext(testsupport::FaultyFilesScope::Call::Write, ENOSPC);
      });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedFile, ListFile);
  EXPECT_TRUE(namesIn(into).empty());
}

// The copies are checked side by side, so a small file late in the club's
// order is found damaged before a large one ahead of it: the large one is
// still the one named, by the backup and by the restore alike.
TEST_F(BackupTest, TheFirstDamagedFileInTheClubsOrderIsNamedThoughALaterOneFailsSooner) {
  testsupport::Outside(club.dir / "SCORES.dat")
      .exec(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
          "INSERT INTO SCORES (PLAYERNO, DATE, NEGDATE) SELECT 1, 30000 + i, -30000 - i FROM n");
  testsupport::Outside(club.dir / "TPCOUHCP.dat")
      .exec("INSERT INTO TPCOUHCP (SEX, COURSEHCP1) VALUES ('M', 1), ('F', 2)");
  // An index whose definition no longer fits its entries: the file copies
  // and counts as ever, and only the integrity check finds it.
  const auto damage = [](const fs::path& dir) {
    testsupport::Outside(dir / "SCORES.dat")
        .exec(
            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
            "'(\"PLAYERNO\")', '(\"DATE\")') WHERE name = 'SCORES_PLAYERKEY'");
    testsupport::Outside(dir / "TPCOUHCP.dat")
        .exec(
            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
            "'(\"SEX\", \"COURSEHCP1\")', '(\"COURSEHCP1\", \"SEX\")') "
            "WHERE name = 'TPCOUHCP_HCPKEY'");
  };
  const Backup sound = backedUp();
  const Contents before = contentsOf(club.dir);

  const fs::path damaged = elsewhere.path / "damaged";
  fs::copy(sound.folder, damaged);
  damage(damaged);
  platform::DirectoryLock none;
  const Result restored = restoreClub(club.dir, damaged, none);
  EXPECT_FALSE(restored.ok);
  EXPECT_EQ(restored.failedFile, "SCORES.dat") << restored.message;
  EXPECT_EQ(differing(contentsOf(club.dir), before), std::vector<std::string>{});

  damage(club.dir);
  fs::remove_all(into);
  const Result r = backupClub(club.dir, into, Taken);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedFile, "SCORES.dat") << r.message;
  EXPECT_NE(r.message.find("SCORES_PLAYERKEY"), std::string::npos) << r.message;
  EXPECT_TRUE(namesIn(into).empty()) << "the partial folder is removed";
}

// SQLite no longer syncs the copies itself: each is put on the disk beside
// its check, before the backup takes its name.
TEST_F(BackupTest, EveryCopyIsOnTheDiskWhenTheBackupIsVerified) {
  testsupport::FaultyVfsScope vfs;
  const Result r = backupClub(club.dir, into, Taken);
  ASSERT_TRUE(r.ok) << r.message;
  for (const std::string& name : setup::clubFiles()) {
    if (name != setup::HelpFileName) {
      EXPECT_FALSE(vfs.unsynced(name)) << name;
    }
  }
}

TEST_F(BackupTest, ADamagedBackupIsRefusedAndTheClubStaysAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> damage;
  };
  const Case cases[] = {
      {"the second page of the rounds overwritten",
       [](const fs::path& f) {
         std::string bytes = readFile(f / "SCORES.dat");
         for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = '\x5A';
         std::ofstream(f / "SCORES.dat", std::ios::binary) << bytes;
       }},
      {"a file cut short", [](const fs::path& f) { fs::resize_file(f / "PLAYER.dat", 4096); }},
      {"a row gone",
       [](const fs::path& f) {
         testsupport::Outside(f / "PLAYER.dat").exec("DELETE FROM PLAYER WHERE NUMBER = 2");
       }},
      {"the help file changed",
       [](const fs::path& f) { std::ofstream(f / setup::HelpFileName, std::ios::binary) << "x"; }},
      {"a file missing", [](const fs::path& f) { fs::remove(f / "RP3CNFG.dat"); }},
      {"the list unfinished",
       [](const fs::path& f) {
         std::string list = readFile(f / ListFile);
         list.erase(list.find("Verified"));
         std::ofstream(f / ListFile, std::ios::binary) << list;
       }},
  };
  const Backup taken = backedUp();
  changeClub();
  const Contents before = contentsOf(club.dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path damaged = elsewhere.path / "damaged";
    fs::copy(taken.folder, damaged);
    c.damage(damaged);
    platform::DirectoryLock none;
    const Result r = restoreClub(club.dir, damaged, none);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("othing was restored"), std::string::npos) << r.message;
    EXPECT_EQ(differing(contentsOf(club.dir), before), std::vector<std::string>{});
    for (const std::string& name : namesIn(club.dir)) EXPECT_FALSE(name.starts_with(".")) << name;
    fs::remove_all(damaged);
  }
}

// The club's state after a kill: every file as before the restore, or every
// file as the backup holds it.
enum class State { Old, Restored, Mixed };

State stateOf(const Contents& now, const Contents& old, const Contents& restored) {
  bool anyOld = false, anyRestored = false;
  for (const auto& [name, bytes] : restored) {
    const bool isOld = now.at(name) == old.at(name), isRestored = now.at(name) == bytes;
    if (!isOld && !isRestored) return State::Mixed;
    if (isOld != isRestored) (isOld ? anyOld : anyRestored) = true;
  }
  if (anyOld && anyRestored) return State::Mixed;
  return anyRestored ? State::Restored : State::Old;
}

TEST_F(BackupTest, AKillAtAnyStepOfARestoreLeavesTheOldClubOrTheRestoredOne) {
  const Backup b = backedUp();
  const Contents restored = contentsOf(b.folder);
  changeClub();
  const Contents old = contentsOf(club.dir);
  ASSERT_NE(old.at("PLAYER.dat"), restored.at("PLAYER.dat"));
  ASSERT_NE(old.at(setup::HelpFileName), restored.at(setup::HelpFileName));

  int killedBefore = 0, killedAfter = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    for (const auto& [name, bytes] : old) std::ofstream(club.dir / name, std::ios::binary) << bytes;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int seen = 0;
      platform::DirectoryLock lock;
      const Result r =
          restoreClub(club.dir, b.folder, lock, [&](std::string_view, std::string_view) {
            if (++seen == step) raise(SIGKILL);
          });
      _exit(r.ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(differing(contentsOf(club.dir), restored), std::vector<std::string>{});
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    // The next program to enter the club finishes or clears the restore.
    platform::DirectoryLock next;
    enterClub(club.dir, next);
    const State s = stateOf(contentsOf(club.dir), old, restored);
    EXPECT_NE(s, State::Mixed);
    (s == State::Old ? killedBefore : killedAfter) += 1;
    for (const std::string& name : namesIn(club.dir)) EXPECT_FALSE(name.starts_with(".")) << name;
    EXPECT_EQ(rows("PLAYER.dat", "PLAYER"), s == State::Old ? 3 : 2);
  }
  // Kills fell on both sides of the step that decides the restore.
  EXPECT_GT(killedBefore, 10);
  EXPECT_GT(killedAfter, 5);
}

TEST_F(BackupTest, ARestoreIsRefusedWhileAnotherProgramHasTheClubOpen) {
  const Backup b = backedUp();
  changeClub();
  const Contents before = contentsOf(club.dir);
  {
    platform::DirectoryLock running;  // another copy of the program, or teeup-backup
    enterClub(club.dir, running);
    platform::DirectoryLock own;
    const Result r = restoreClub(club.dir, b.folder, own);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "Another copy of the program, or a backup, has the club open; close it and try "
              "again. Nothing was restored.");
    EXPECT_EQ(differing(contentsOf(club.dir), before), std::vector<std::string>{});
  }
  // The program's own hold does not stand in its way, and is given back.
  platform::DirectoryLock own;
  enterClub(club.dir, own);
  const Result r = restoreClub(club.dir, b.folder, own);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(own.mode(), platform::DirectoryLock::Mode::Shared);
  platform::DirectoryLock other;
  EXPECT_FALSE(other.lock(club.dir.string(), platform::DirectoryLock::Mode::Exclusive, false));
}

// A second copy saves a player with his round, as one save, once the backup
// has copied the players: it must have copied the rounds of that moment too.
TEST_F(BackupTest, ASaveOfAnotherCopyDuringTheBackupIsInItWholeOrNotAtAll) {
  testsupport::SecondCopy other(club.dir);
  std::thread saving;
  Saved saved = Saved::Abandoned;
  const Result r =
      backupClub(club.dir, into, Taken, [&](std::string_view doing, std::string_view file) {
        if (doing != "Checking" || file != "PLAYER.dat") return;
        saving = std::thread([&] {
          saved = atomically(other.app, [&] {
            other.app.PLAYER.clear();
            other.app.PLA.NUMBER = 9;
            other.app.PLA.NAME = "Late, Player";
            other.app.SCORES.clear();
            other.app.SCO.PLAYERNO = 9;
            other.app.SCO.DATE = Taken.day;
            other.app.SCO.NEGDATE = -Taken.day;
            return other.app.PLAYER.add() && other.app.SCORES.add();
          });
        });
        // Time for the save to reach the disk, were the files not held.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      });
  saving.join();
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(saved, Saved::Done) << "the second copy kept working";
  const std::optional<Backup> b = readBackup(r.folder);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rowsOf("PLAYER.dat") - 2, b->rowsOf("SCORES.dat") - 6) << "a save torn in two";
  EXPECT_EQ(rows("PLAYER.dat", "PLAYER"), 3);
  EXPECT_EQ(rows("SCORES.dat", "SCORES"), 7);
}

TEST_F(BackupTest, TheToolsExitNonZeroWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    bool restore;
    int status;
    const char* said;  // the start of what the tool says
  };
  const std::string dir = club.dir.string();
  const Case cases[] = {
      {{"--club", dir, "--to", into.string()}, false, 0, "Backup verified: "},
      {{"--club"}, false, 2, "usage: teeup-backup"},
      {{"--club", dir, "extra"}, false, 2, "usage: teeup-backup"},
      {{"--club", (elsewhere.path / "none").string()}, false, 1, "teeup-backup: "},
      {{"--club", dir, "--to", "/proc/no-such"}, false, 1, "teeup-backup: Backup failed"},
      {{"--club", dir}, true, 2, "usage: teeup-restore"},
      {{"--club", dir, (elsewhere.path / "none").string()}, true, 1, "teeup-restore: "},
      {{"--club", dir, (into / "2026-12-22_1330").string()},
       true,
       0,
       "The club was restored from the backup of 12/22/26 13:30."},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    const int status =
        c.restore ? restoreCommand(c.args, out, err) : backupCommand(c.args, Taken, out, err);
    EXPECT_EQ(status, c.status) << err.str();
    EXPECT_TRUE((c.status == 0 ? out : err).str().starts_with(c.said)) << out.str() << err.str();
  }
}

// The installed tools, as a nightly job runs them.
TEST_F(BackupTest, TheToolsAsCommandsExitZeroOnlyWhenAllWent) {
  const auto status = [](const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  const std::string backup = std::string(FAIRWAY_BACKUP_BIN) + " --club " + club.dir.string();
  EXPECT_EQ(status(backup + " --to " + into.string()), 0);
  ASSERT_EQ(listBackups(into).size(), 1u);
  EXPECT_EQ(status(backup + " --to /proc/none"), 1);
  const std::string restore = std::string(FAIRWAY_RESTORE_BIN) + " --club " + club.dir.string();
  EXPECT_EQ(status(restore + " " + listBackups(into)[0].folder.string()), 0);
  EXPECT_EQ(status(restore + " " + (elsewhere.path / "none").string()), 1);
  EXPECT_EQ(status(restore), 2);
}

}  // namespace
}  // namespace data::backup
