#include "data/filemgr.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "data/club_dir.h"
#include "data/files.h"
#include "support/test_club.h"

namespace {

using data::FileScope;

// A club whose data files exist, empty, with the screen's messages caught.
struct FileManagerTest : ::testing::Test {
  FileManagerTest() {
    for (data::RecordFileBase* f : files.all()) {
      if (f != &files.LDC_HELP) f->open(dir.path, true);
    }
    files.filemgr.closeAll();
    files.filemgr.message = [this](const std::string& t) { messages.push_back(t); };
    files.filemgr.notice = [this](const std::string& t) { notices.push_back(t); };
  }

  testing_data::ClubDir dir;
  data::Files files{dir.path};
  std::vector<std::string> messages, notices;
};

TEST_F(FileManagerTest, EachProcedureGivesBackWhatItOpened) {
  files.RP3TOKN.records();  // opened on first use, outside every procedure
  {
    FileScope outer(files, "PLATU");
    EXPECT_TRUE(outer.check(files.PLAYER));
    {
      FileScope inner(files, "PLAFE");
      EXPECT_TRUE(inner.check(files.PLAYER));
      EXPECT_TRUE(inner.check(files.SCORES, "SCORES"));
      // Booked to the outer procedure: it stays when the inner one ends.
      EXPECT_TRUE(outer.check(files.COURSES, "COURSES"));
      files.RESORTS.records();
    }
    EXPECT_TRUE(files.PLAYER.isOpen());
    EXPECT_TRUE(files.COURSES.isOpen());
    EXPECT_FALSE(files.SCORES.isOpen());
    EXPECT_FALSE(files.RESORTS.isOpen());
  }
  EXPECT_FALSE(files.PLAYER.isOpen());
  EXPECT_FALSE(files.COURSES.isOpen());
  EXPECT_TRUE(files.RP3TOKN.isOpen());
  EXPECT_TRUE(messages.empty());
}

TEST_F(FileManagerTest, EndingAnOuterProcedureEndsTheInnerOnesToo) {
  int outer = files.filemgr.CFM_INIT("A");
  int inner = files.filemgr.CFM_INIT("B");
  EXPECT_GT(inner, outer);
  files.filemgr.CFM_CHECK(files.SCORES, "SCORES", inner);
  files.filemgr.CFM_EXIT(outer);
  EXPECT_FALSE(files.SCORES.isOpen());
  files.filemgr.CFM_EXIT(inner);  // already ended: nothing happens
}

TEST_F(FileManagerTest, UnknownLabelOpensNothing) {
  FileScope scope(files, "PLATU");
  EXPECT_FALSE(scope.check(files.PLAYER, "PLAYERS"));
  EXPECT_FALSE(scope.check(files.PLAYER, "SCORES"));  // the label of another file
  EXPECT_FALSE(scope.check(files.RP3CNFG));           // opened on first use, never checked
  EXPECT_FALSE(files.PLAYER.isOpen());
  EXPECT_FALSE(files.RP3CNFG.isOpen());
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "CFM ERROR: PLAYERS is an invalid label.  No files were opened.");
  EXPECT_TRUE(scope.check(files.CONTROL, "CONTROL"));  // labels match whatever their case
}

TEST_F(FileManagerTest, OnlyTheHelpPagesAreCreatedWhenMissing) {
  FileScope scope(files, "TEEUP");
  ASSERT_FALSE(std::filesystem::exists(dir / "LDC_HELP.dat"));
  EXPECT_TRUE(scope.check(files.LDC_HELP, "LDC_Help"));
  EXPECT_TRUE(std::filesystem::exists(dir / "LDC_HELP.dat"));

  files.CONTROL.close();
  std::filesystem::remove(dir / "CONTROL.dat");
  try {
    scope.check(files.CONTROL, "control");
    FAIL() << "no FileError";
  } catch (const data::FileError& e) {
    EXPECT_EQ(data::fileErrorText(e), "File Error: control: FILE NOT FOUND");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "CONTROL.dat"));
}

// A key made out of step with its file, and the notice shown while it is rebuilt.
struct StaleKey {
  const char* name;
  const char* file;
  const char* label;
  const char* sql;
};

class StaleKeyTest : public FileManagerTest, public ::testing::WithParamInterface<StaleKey> {};

TEST_P(StaleKeyTest, IsRebuiltUnderTheNoticeWithTheTableLabel) {
  FileScope scope(files, "TEEUP");
  // The help pages are created on their first check; the data files exist.
  ASSERT_TRUE(scope.check(files.LDC_HELP, "LDC_Help"));
  files.filemgr.closeAll();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / GetParam().file).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  data::RecordFileBase* f = files.byFileName(GetParam().file);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(scope.check(*f, GetParam().label));
  EXPECT_EQ(notices, (std::vector<std::string>{
                         std::string("Rebuilding Key Files For ") + GetParam().label, ""}));
}

void PrintTo(const StaleKey& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StaleKeyTest,
    ::testing::Values(
        StaleKey{"Scores", "SCORES.dat", "SCORES",
                 "DROP INDEX SCORES_TOURNKEY; CREATE INDEX SCORES_DATEKEY2 ON SCORES(DATE)"},
        StaleKey{"HelpPages", "LDC_HELP.dat", "LDC_Help", "DROP INDEX LDC_HELP_K_HELP"}),
    [](const ::testing::TestParamInfo<StaleKey>& p) { return std::string(p.param.name); });

TEST_F(FileManagerTest, FilesOpenedAgainAfterAnotherProgramStillGoBack) {
  {
    FileScope scope(files, "PLATU");
    ASSERT_TRUE(scope.check(files.PLAYER));
    files.PLAYER.clear();
    files.PLA.NUMBER = 7;
    ASSERT_TRUE(files.PLAYER.add());
    const data::RecNo recno = files.PLAYER.pointer();
    // Around another program: save and close every file, then open again
    // those that were open.
    for (int action : {2, 3, 1}) {
      files.filemgr.CFM_OPEN(files.PLAYER, "PLAYER", action, 1);
      files.filemgr.CFM_OPEN(files.SCORES, "SCORES", action, 4);
      if (action == 3) files.PLAYER.clear();
    }
    EXPECT_TRUE(files.PLAYER.isOpen());
    EXPECT_FALSE(files.SCORES.isOpen());
    EXPECT_EQ(files.PLA.NUMBER, 7);
    EXPECT_EQ(files.PLAYER.pointer(), recno);
  }
  EXPECT_FALSE(files.PLAYER.isOpen());
}

TEST(FileTable, StartUpRegistersEveryFileButTheWorkRecords) {
  testsupport::TestClub club;
  ASSERT_EQ(data::fileTable.size(), 12u);
  EXPECT_STREQ(data::fileTable[5].label, "control");
  EXPECT_STREQ(data::fileTable[10].label, "LDC_Help");
  EXPECT_STREQ(data::fileTable[11].label, "PLAYCOND");
  std::vector<std::string> shown;
  club.app.filemgr.message = [&](const std::string& t) { shown.push_back(t); };
  club.app.GLO.HELPWINDOW = "MAINMENU";
  data::C_FILMGR(club.app, 0, 0);
  EXPECT_EQ(club.app.GLO.HELPWINDOW.str(), "MAINMENU");
  for (const auto& row : data::fileTable) {
    data::RecordFileBase* f = club.app.byFileName(row.fileName);
    if (std::string(row.label).starts_with("XX")) {
      EXPECT_EQ(f, nullptr);
      continue;
    }
    ASSERT_NE(f, nullptr) << row.label;
    EXPECT_TRUE(club.app.filemgr.CFM_CHECK(*f, row.label, 1)) << row.label;
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(club.app.filemgr.CFM_OPEN(club.app.SCORES, "SCORES", 4, 4), "SCORES.dat");
  data::C_FILMGR(club.app, 3, 4);
  EXPECT_FALSE(club.app.SCORES.isOpen());
}

}  // namespace
