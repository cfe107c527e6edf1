#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/club_dir.h"
#include "data/records.h"
#include "data/store.h"
#include "support/faulty_vfs.h"

namespace {

using data::PlayerRecord;
using data::RecordFile;

// The writer adds players as fast as it can and reports each record number
// once add() has returned.
[[noreturn]] void writer(const std::filesystem::path& dir, int reportFd) {
  PlayerRecord pla;
  RecordFile<PlayerRecord> players{pla};
  try {
    players.open(dir);
    for (std::int16_t n = 1;; ++n) {
      players.clear();
      pla.NUMBER = n;
      pla.NAME = "Player " + std::to_string(n);
      if (!players.add()) _exit(2);
      data::RecNo r = players.pointer();
      if (write(reportFd, &r, sizeof r) != sizeof r) _exit(3);
    }
  } catch (...) {
    _exit(4);
  }
}

TEST(Durability, KilledWriterLeavesEveryFinishedWrite) {
  testing_data::ClubDir dir;
  {
    PlayerRecord pla;
    RecordFile<PlayerRecord> players{pla};
    ASSERT_TRUE(players.open(dir.path, true));
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writer(dir.path, fds[1]);
  }
  close(fds[1]);
  std::vector<data::RecNo> reported;
  data::RecNo r;
  while (reported.size() < 40 && read(fds[0], &r, sizeof r) == sizeof r) reported.push_back(r);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << WEXITSTATUS(status);
  while (read(fds[0], &r, sizeof r) == sizeof r) reported.push_back(r);
  close(fds[0]);
  ASSERT_GE(reported.size(), 40u);

  PlayerRecord pla;
  RecordFile<PlayerRecord> players{pla};
  ASSERT_TRUE(players.open(dir.path));
  for (data::RecNo recno : reported) {
    ASSERT_TRUE(players.get(recno)) << recno;
    EXPECT_EQ(pla.NAME.str(), "Player " + std::to_string(pla.NUMBER));
  }
  EXPECT_GE(players.records(), static_cast<std::int64_t>(reported.size()));
  players.close();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "PLAYER.dat").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Stands, while it lives, for an SQLite built not to sync by default: every
// new connection starts with synchronous off.
class NoSyncByDefault {
 public:
  NoSyncByDefault() { EXPECT_EQ(sqlite3_auto_extension(entry()), SQLITE_OK); }
  ~NoSyncByDefault() { sqlite3_cancel_auto_extension(entry()); }
  NoSyncByDefault(const NoSyncByDefault&) = delete;
  NoSyncByDefault& operator=(const NoSyncByDefault&) = delete;

 private:
  static int syncNothing(sqlite3* db, char**, const sqlite3_api_routines*) {
    return sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }
  static void (*entry())() { return reinterpret_cast<void (*)()>(syncNothing); }
};

// A write reported done is on the disk, whatever SQLite does by default: the
// record file is synced after its last write before the call returns.
TEST(Durability, AWriteIsOnTheDiskWhenItReturnsWhateverSqlitesDefault) {
  testsupport::FaultyVfsScope vfs;
  NoSyncByDefault noSync;
  testing_data::ClubDir dir;
  PlayerRecord pla;
  RecordFile<PlayerRecord> players{pla};
  ASSERT_TRUE(players.open(dir.path, true));
  pla.NUMBER = 1;
  pla.NAME = "Player 1";
  ASSERT_TRUE(players.add());
  EXPECT_FALSE(vfs.unsynced("PLAYER.dat")) << "added";
  pla.NAME = "Player One";
  ASSERT_TRUE(players.put(players.pointer()));
  EXPECT_FALSE(vfs.unsynced("PLAYER.dat")) << "rewritten";
}

}  // namespace
