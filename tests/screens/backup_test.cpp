// The Backup and Restore windows on the headless terminal.
#include "screens/backup.h"

#include <gtest/gtest.h>

#include <string>

#include "data/backup.h"
#include "platform/keys.h"
#include "support/second_copy.h"
#include "support/test_club.h"

namespace screens {
namespace {

namespace fs = std::filesystem;
namespace key = platform::key;

struct BackupScreensTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  void addPlayer(std::int16_t number) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = "Player, " + std::to_string(number);
    ASSERT_TRUE(app.PLAYER.add());
    app.releaseReads();
  }
  // The message box's text, taken when it waits for its key.
  std::string told;
  void takeMessage() {
    club.term.then([this] { told = club.screen(); }).key(key::Enter);
  }
  std::vector<data::backup::Backup> backups() {
    return data::backup::listBackups(club.dir / data::backup::DefaultFolder);
  }
};

TEST_F(BackupScreensTest, BackupGoesIntoTheClubsBackupsFolderAndSaysVerified) {
  addPlayer(1);
  std::string shown;
  club.term.then([&] { shown = club.screen(); }).key(key::Enter);
  takeMessage();
  BACKUP(app);
  EXPECT_NE(shown.find("Back Up the Club"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Folder: backups"), std::string::npos) << shown;
  EXPECT_NE(told.find("Backup verified:"), std::string::npos) << told;
  EXPECT_NE(told.find("2026-12-22_1330"), std::string::npos) << told;
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_EQ(backups()[0].rowsOf("PLAYER.dat"), 1);
  EXPECT_EQ(club.term.pending(), 0u);
}

TEST_F(BackupScreensTest, ABackupThatFailsSaysWhatFailedAndKeepsNothing) {
  club.term.key(key::CtrlEnd).type("/proc/none").key(key::Enter);
  takeMessage();
  BACKUP(app);
  EXPECT_NE(told.find("Backup failed, nothing was kept:"), std::string::npos) << told;
  EXPECT_EQ(told.find("verified"), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(club.dir / data::backup::DefaultFolder));
}

TEST_F(BackupScreensTest, RestoreListsTheBackupsNewestFirstAndPutsTheChosenOneBack) {
  addPlayer(1);
  ASSERT_TRUE(
      data::backup::backupClub(club.dir, club.dir / "backups", {club.clock.today() - 1, 600}).ok);
  addPlayer(2);
  ASSERT_TRUE(
      data::backup::backupClub(club.dir, club.dir / "backups", {club.clock.today(), 600}).ok);
  addPlayer(3);
  std::string list, question;
  club.term.then([&] { list = club.screen(); }).key(key::Down).key(key::Enter);
  club.term.then([&] { question = club.screen(); }).key(key::Enter);  // Yes
  takeMessage();
  RESTORE(app);
  EXPECT_LT(list.find("12/22/26 10:00  2         0         2026-12-22_1000"),
            list.find("12/21/26 10:00  1         0         2026-12-21_1000"))
      << list;
  EXPECT_NE(question.find("Replace the club's files with the backup of 12/21/26 10:00?"),
            std::string::npos)
      << question;
  EXPECT_NE(told.find("The club was restored from the backup of 12/21/26 10:00."),
            std::string::npos)
      << told;
  EXPECT_EQ(app.PLAYER.records(), 1) << "the program reads the restored files";
  addPlayer(4);
  EXPECT_EQ(app.PLAYER.records(), 2);
  EXPECT_EQ(club.term.pending(), 0u);
}

TEST_F(BackupScreensTest, RestoreIsRefusedWhileAnotherCopyHasTheClubOpen) {
  addPlayer(1);
  ASSERT_TRUE(
      data::backup::backupClub(club.dir, club.dir / "backups", {club.clock.today(), 600}).ok);
  addPlayer(2);
  testsupport::SecondCopy other(club.dir);
  data::backup::enterClub(club.dir, other.app.clubLock);
  club.term.key(key::Enter).key(key::Enter);
  takeMessage();
  club.term.key(key::Esc);  // the list stays after a refusal
  RESTORE(app);
  EXPECT_NE(told.find("Another copy of the program, or a backup, has the club open"),
            std::string::npos)
      << told;
  EXPECT_EQ(app.PLAYER.records(), 2);
  EXPECT_EQ(club.term.pending(), 0u);
}

}  // namespace
}  // namespace screens
