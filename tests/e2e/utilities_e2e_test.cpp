// The secretary's utilities in the real program under tmux: Revise Handicaps
// with its list on the screen, a backup from the menu, and the restore tool
// refused while the program has the club open.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "data/backup.h"
#include "data/files.h"
#include "e2e/program.h"
#include "support/files.h"

namespace {

using e2e::PullDownKeys;

struct UtilitiesEndToEnd : e2e::ProgramEndToEnd {
  // A player whose stored index no round of his gives.
  void prepareClub() override {
    data::Files f(club);
    f.PLAYER.clear();
    f.PLA.NUMBER = 1;
    f.PLA.NAME = "Palmer, Arnold";
    f.PLA.LASTNAME = "Palmer";
    f.PLA.FIRSTNAME = "Arnold";
    f.PLA.SEX = "M";
    f.PLA.HCPINDEX = -10.0;
    ASSERT_TRUE(f.PLAYER.add());
  }
};

TEST_F(UtilitiesEndToEnd, RevisesTheHandicapsAndListsThemOnTheScreen) {
  term->type("sh");
  expect("1 of 1 players revised");
  term->keys({"Enter"});
  expect("Send report to:");
  term->keys({"Enter"});  // Screen
  expect("Handicap Revision List");
  expect("   1 Palmer, Arnold         -10.0   0.0");
  esc("Send report to:");
  esc(PullDownKeys);
}

TEST_F(UtilitiesEndToEnd, BacksUpFromTheMenuAndTheRestoreToolWaitsForTheProgramToEnd) {
  term->type("sb");
  expect("Back Up the Club");
  term->keys({"Enter"});
  expect("Backup verified:");
  term->keys({"Enter"});
  expectGone("Backup verified:");
  const auto found = data::backup::listBackups(club / data::backup::DefaultFolder);
  ASSERT_EQ(found.size(), 1u);

  const std::string out = (parent.path / "restore.txt").string();
  const std::string restore = std::string("'") + FAIRWAY_RESTORE_BIN + "' --club '" +
                              club.string() + "' '" + found[0].folder.string() + "' 2> '" + out +
                              "'";
  int raw = std::system(restore.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_NE(testsupport::readFile(out).find("Another copy of the program"), std::string::npos)
      << testsupport::readFile(out);

  esc(PullDownKeys);  // the pull-down closes
  expectGone("Course Sloping");
  esc("You have selected to exit");
  term->keys({"Enter"});
  ASSERT_TRUE(term->waitFor("teeup ended with 0")) << term->screen();
  raw = std::system(restore.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 0) << testsupport::readFile(out);
}

}  // namespace
