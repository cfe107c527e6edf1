// A club made before the records gained their World Handicap System fields
// opens and works: its files gain the new columns at their end with their
// defaults, the new key is built and the playing conditions file is made,
// and everything the files held stays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/club_dir.h"
#include "data/export.h"
#include "data/filemgr.h"
#include "data/records.h"
#include "data/setup.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "support/outside.h"

namespace {

namespace fs = std::filesystem;

// The columns of a file's table, in their order, RECNO first.
std::vector<std::string> columnsOf(const fs::path& file, const std::string& table) {
  testsupport::Outside db(file);
  std::vector<std::string> out;
  for (int cid = 0;; ++cid) {
    const std::string name = db.text("SELECT name FROM pragma_table_info('" + table +
                                     "') WHERE cid = " + std::to_string(cid));
    if (name.empty()) return out;
    out.push_back(name);
  }
}

// A club as the set-up tool made it before the World rules: the columns they
// added and their key dropped, no playing conditions file; one player with
// his round and the trend settings in it.
struct OldClub {
  OldClub() {
    const auto made = data::setup::createClub(dir);
    EXPECT_TRUE(made.ok) << made.message;
    {
      testsupport::Outside players(dir / "PLAYER.dat");
      players.exec(
          "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME, HCPINDEX, SEX) "
          "VALUES (7, 'Byrd, Ann', 'Byrd', -12.3, 'F')");
      players.exec("ALTER TABLE PLAYER DROP COLUMN LOWINDEX");
    }
    {
      testsupport::Outside scores(dir / "SCORES.dat");
      scores.exec(
          "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, SCORE1, TOTAL, "
          "DIFFERENTIAL) VALUES (7, 1, 2, 82000, -82000, 5, 88, 15.2)");
      scores.exec("DROP INDEX SCORES_DAYKEY");
      for (const char* column : {"WHSDIFF", "PCC", "ADJGROSS"})
        scores.exec(std::string("ALTER TABLE SCORES DROP COLUMN ") + column);
    }
    {
      testsupport::Outside control(dir / "CONTROL.dat");
      control.exec(
          "INSERT INTO CONTROL (RECNO, ROUNDSREQ, SCORESUSED, PERCENT) VALUES (1, 20, 10, 96.0)");
      for (const char* column : {"PRINTEDINDEX", "RULES"})
        control.exec(std::string("ALTER TABLE CONTROL DROP COLUMN ") + column);
    }
    fs::remove(dir / data::ConditionsRecord::FileName);
  }

  testing_data::ClubDir folder;
  fs::path dir = folder / "club";
};

TEST(OldClub, ItsFilesGainTheNewColumnsAtTheirEndAndKeepWhatTheyHeld) {
  OldClub old;
  ASSERT_EQ(columnsOf(old.dir / "SCORES.dat", "SCORES").back(), "GIR");

  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app(con, old.dir);
  std::vector<std::string> notices;
  app.filemgr.notice = [&](const std::string& text) {
    if (!text.empty()) notices.push_back(text);
  };
  {
    data::FileScope files(app, "TEST");
    for (const auto& row : data::fileTable) {
      if (data::RecordFileBase* f = app.byFileName(row.fileName)) {
        ASSERT_TRUE(files.check(*f)) << row.label;
      }
    }

    app.PLA.NUMBER = 7;
    ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    EXPECT_EQ(app.PLA.NAME.str(), "Byrd, Ann");
    EXPECT_EQ(app.PLA.HCPINDEX.units(), -123);
    EXPECT_EQ(app.PLA.LOWINDEX.units(), 0);

    app.SCORES.setFirst(data::ScoreRecord::DATEKEY);
    ASSERT_TRUE(app.SCORES.next());
    EXPECT_EQ(app.SCO.TOTAL, 88);
    EXPECT_EQ(app.SCO.DIFFERENTIAL.units(), 152);
    EXPECT_EQ(app.SCO.ADJGROSS, 0) << "its World figures are not worked out yet";
    EXPECT_EQ(app.SCO.PCC, 0);
    EXPECT_EQ(app.SCO.WHSDIFF.units(), 0);
    // The new key finds it.
    app.SCORES.clear();
    app.SCO.DATE = 82000;
    app.SCO.RESORTNO = 1;
    app.SCORES.set(data::ScoreRecord::DAYKEY);
    ASSERT_TRUE(app.SCORES.next());
    EXPECT_EQ(app.SCO.PLAYERNO, 7);

    ASSERT_TRUE(app.CONTROL.get(data::RecNo{1}));
    EXPECT_EQ(app.CON.ROUNDSREQ, 20);
    EXPECT_EQ(app.CON.RULES, data::ControlRecord::ClassicRules);
    EXPECT_EQ(app.CON.PRINTEDINDEX, data::ControlRecord::AsStored);
    EXPECT_EQ(app.PLAYCOND.records(), 0);

    // What the new columns take is kept like any other field.
    app.SCORES.setFirst(data::ScoreRecord::DATEKEY);
    ASSERT_TRUE(app.SCORES.next());
    app.SCO.ADJGROSS = 86;
    app.SCO.PCC = -1;
    app.SCO.WHSDIFF = 14.9;
    ASSERT_TRUE(app.SCORES.put(app.SCORES.pointer()));
  }
  EXPECT_EQ(notices, std::vector<std::string>{data::rebuildNoticeText("SCORES")});
  app.filemgr.closeAll();

  const auto scores = columnsOf(old.dir / "SCORES.dat", "SCORES");
  ASSERT_GE(scores.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(scores.end() - 3, scores.end()),
            (std::vector<std::string>{"ADJGROSS", "PCC", "WHSDIFF"}));
  EXPECT_EQ(columnsOf(old.dir / "PLAYER.dat", "PLAYER").back(), "LOWINDEX");
  const auto control = columnsOf(old.dir / "CONTROL.dat", "CONTROL");
  ASSERT_GE(control.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(control.end() - 2, control.end()),
            (std::vector<std::string>{"RULES", "PRINTEDINDEX"}));
  EXPECT_TRUE(fs::exists(old.dir / data::ConditionsRecord::FileName)) << "made when checked";

  // Opened again, nothing more is changed or rebuilt.
  data::App again(con, old.dir);
  notices.clear();
  again.filemgr.notice = app.filemgr.notice;
  again.SCORES.setFirst(data::ScoreRecord::DATEKEY);
  ASSERT_TRUE(again.SCORES.next());
  EXPECT_EQ(again.SCO.PCC, -1);
  EXPECT_EQ(again.SCO.WHSDIFF.units(), 149);
  EXPECT_TRUE(notices.empty());
  again.filemgr.closeAll();
}

TEST(OldClub, ATableMissingAColumnBeforeItsLastOnesIsStillNotTheRecordFile) {
  testing_data::ClubDir dir;
  data::ScoreRecord sco;
  data::RecordFile<data::ScoreRecord> scores{sco};
  ASSERT_TRUE(scores.open(dir.path, true));
  scores.close();
  {
    testsupport::Outside db(dir / "SCORES.dat");
    db.exec("ALTER TABLE SCORES DROP COLUMN DIFPCT");
  }
  try {
    scores.open(dir.path);
    FAIL() << "no FileError";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.code, data::InvalidFileErr);
  }
  EXPECT_EQ(columnsOf(dir / "SCORES.dat", "SCORES").back(), "WHSDIFF") << "the file is left alone";
}

TEST(OldClub, IsExportedBeforeTheProgramOpensItWithTheNewColumnsAtTheirDefaults) {
  OldClub old;
  std::string csv;
  const auto result = data::csv::exportTable(old.dir, data::csv::Table::Rounds, csv);
  ASSERT_TRUE(result.ok) << result.message;
  std::istringstream lines(csv);
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_TRUE(header.ends_with(",ADJGROSS,PCC,WHSDIFF\r")) << header;
  EXPECT_TRUE(row.ends_with(",0,0,0.0\r")) << row;
  EXPECT_NE(row.find(",88,"), std::string::npos) << row;

  // The file itself is not changed.
  EXPECT_EQ(columnsOf(old.dir / "SCORES.dat", "SCORES").back(), "GIR");
  ASSERT_TRUE(data::csv::exportTable(old.dir, data::csv::Table::Players, csv).ok);
  EXPECT_NE(csv.find(",LOWINDEX\r\n"), std::string::npos);
}

}  // namespace
