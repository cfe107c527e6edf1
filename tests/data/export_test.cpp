#include "data/export.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/club_dir.h"
#include "data/files.h"
#include "data/setup.h"
#include "platform/date.h"
#include "support/command.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using data::csv::Table;

// The records of an RFC 4180 text: every line ends in CR LF, a quoted field
// may hold commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> parse(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  std::size_t i = 0;
  while (i < csv.size()) {
    if (csv[i] == '"') {
      for (++i; i < csv.size(); ++i) {
        if (csv[i] != '"') {
          field += csv[i];
        } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    while (i < csv.size() && csv[i] != ',' && csv[i] != '\r') {
      EXPECT_NE(csv[i], '"') << "a quote in an unquoted field at " << i;
      EXPECT_NE(csv[i], '\n') << "a line without CR at " << i;
      field += csv[i++];
    }
    row.push_back(std::move(field));
    field.clear();
    if (i < csv.size() && csv[i] == ',') {
      ++i;
      continue;
    }
    EXPECT_EQ(csv.substr(i, 2), "\r\n") << "record ends at " << i;
    i += 2;
    rows.push_back(std::move(row));
    row.clear();
  }
  return rows;
}

// One exported table, its fields read by column name.
struct Csv {
  explicit Csv(const std::string& text) : raw(text) {
    auto rows = parse(text);
    if (rows.empty()) return;
    header = rows.front();
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].size(), header.size()) << "record " << i;
      std::map<std::string, std::string> r;
      for (std::size_t c = 0; c < header.size() && c < rows[i].size(); ++c)
        r[header[c]] = rows[i][c];
      records.push_back(std::move(r));
    }
  }
  bool has(const std::string& column) const {
    return std::find(header.begin(), header.end(), column) != header.end();
  }
  std::string raw;
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> records;
};

void expectFields(const std::map<std::string, std::string>& record,
                  const std::map<std::string, std::string>& want) {
  for (const auto& [column, value] : want) {
    const auto it = record.find(column);
    ASSERT_NE(it, record.end()) << "no column " << column;
    EXPECT_EQ(it->second, value) << column;
  }
}

// A club with two players (one with a comma and quotes in his name, one
// with a plus handicap), a course and their rounds.
struct ExportTest : ::testing::Test {
  ExportTest() {
    fs::create_directories(club);
    data::Files f(club);
    for (data::RecordFileBase* file : {static_cast<data::RecordFileBase*>(&f.PLAYER),
                                       static_cast<data::RecordFileBase*>(&f.COURSES),
                                       static_cast<data::RecordFileBase*>(&f.SCORES)})
      file->open(club, true);
    auto& pla = f.PLA;
    pla.NUMBER = 7;
    pla.NAME = "Bud \"Ace\" Smith, Jr.";
    pla.LASTNAME = "Smith, Jr.";
    pla.FIRSTNAME = "Bud \"Ace\"";
    pla.CITY = "Z\x81rich";  // code page 437 u-umlaut
    pla.ZIP = "12345-6789";
    pla.HCPINDEX = -12.3;
    pla.TRENDINDEX = -11.0;
    pla.COURSEHCP = -14;
    pla.TRENDCHCP = -13;
    pla.HOMERESORT = 1;
    pla.HOMECOURSE = 2;
    pla.SEX = "M";
    pla.LOWINDEX = -10.6;
    EXPECT_TRUE(f.PLAYER.add());
    f.PLAYER.clear();
    pla.NUMBER = 3;
    pla.NAME = "Ann Low";
    pla.LASTNAME = "Low";
    pla.FIRSTNAME = "Ann";
    pla.ZIP = "28150-    ";  // no extension, as the ZIP field stores one
    pla.HCPINDEX = 1.5;      // a plus handicap
    pla.COURSEHCP = 2;
    pla.REDUCED = 1;
    pla.SEX = "F";
    EXPECT_TRUE(f.PLAYER.add());

    auto& cou = f.COU;
    cou.RESORTNO = 1;
    cou.NUMBER = 2;
    cou.NAME = "North";
    cou.TEE = "Blue";
    cou.SLOPE = 113;
    cou.RATING = 71.3;
    for (int h = 1; h <= 18; ++h) {
      cou.PAR(h) = cou.PARS(h) = static_cast<std::uint8_t>(h % 4 == 0 ? 3 : 4);
      cou.HCP(h) = static_cast<std::uint8_t>(h);
      cou.HCPHOLE(h) = static_cast<std::uint8_t>(h);
    }
    cou.PAR(18) = 5;
    EXPECT_TRUE(f.COURSES.add());

    auto& sco = f.SCO;
    sco.PLAYERNO = 7;
    sco.RESORTNO = 1;
    sco.COURSENO = 2;
    sco.DATE = platform::date::fromYmd(2026, 12, 22);
    sco.NEGDATE = -sco.DATE;
    sco.TOURNEY = 1;
    sco.HCPINDEX = -12.3;
    sco.SCORE(1) = 5;
    sco.SCORE(18) = 6;
    sco.TOTAL = 85;
    sco.DIFFERENTIAL = 13.7;
    sco.ADJGROSS = 83;
    sco.PCC = -1;
    sco.WHSDIFF = 11.3;
    sco.FAIRWAY(1) = "Y";
    EXPECT_TRUE(f.SCORES.add());
    sco.DATE = platform::date::fromYmd(2026, 1, 3);
    sco.NEGDATE = -sco.DATE;
    sco.TOURNEY = 0;
    sco.HCPINDEX = 0.4;
    sco.DIFFERENTIAL = -1.2;
    EXPECT_TRUE(f.SCORES.add());
  }

  Csv exported(Table t) {
    std::string text;
    auto result = data::csv::exportTable(club, t, text);
    EXPECT_TRUE(result.ok) << result.message;
    return Csv(text);
  }

  testing_data::ClubDir dir;
  fs::path club = dir / "club";
};

TEST_F(ExportTest, PlayersFieldByField) {
  const Csv csv = exported(Table::Players);
  ASSERT_EQ(csv.records.size(), 2u);
  EXPECT_EQ(csv.header.front(), "NUMBER");
  EXPECT_EQ(csv.header.size(), data::layoutOf<data::PlayerRecord>().size());

  const auto& ann = csv.records[0];  // in number order
  expectFields(ann, {{"NUMBER", "3"},
                     {"NAME", "Ann Low"},
                     {"ZIP", "28150"},
                     {"HCPINDEX", "+1.5"},
                     {"TRENDINDEX", "0.0"},
                     {"COURSEHCP", "+2"},
                     {"REDUCED", "1"},
                     {"SEX", "F"}});

  const auto& bud = csv.records[1];
  expectFields(bud, {{"NUMBER", "7"},
                     {"NAME", "Bud \"Ace\" Smith, Jr."},
                     {"LASTNAME", "Smith, Jr."},
                     {"FIRSTNAME", "Bud \"Ace\""},
                     {"ADDRESS1", ""},
                     {"CITY", "Z\u00fcrich"},
                     {"ZIP", "12345-6789"},
                     {"HCPINDEX", "12.3"},
                     {"TRENDINDEX", "11.0"},
                     {"COURSEHCP", "14"},
                     {"TRENDCHCP", "13"},
                     {"HOMERESORT", "1"},
                     {"HOMECOURSE", "2"},
                     {"REDUCED", "0"},
                     {"LOWINDEX", "10.6"}});

  // Quoted exactly where the text needs it, the quotes doubled.
  EXPECT_NE(
      csv.raw.find("\r\n7,\"Bud \"\"Ace\"\" Smith, Jr.\",\"Smith, Jr.\",\"Bud \"\"Ace\"\"\","),
      std::string::npos)
      << csv.raw;
}

TEST_F(ExportTest, RoundsWithIsoDatesAndIndexesAsRead) {
  const Csv csv = exported(Table::Rounds);
  ASSERT_EQ(csv.records.size(), 2u);
  EXPECT_FALSE(csv.has("NEGDATE"));
  const auto& latest = csv.records[0];  // a player's newest round first
  expectFields(latest, {{"PLAYERNO", "7"},
                        {"RESORTNO", "1"},
                        {"COURSENO", "2"},
                        {"DATE", "2026-12-22"},
                        {"TOURNEY", "1"},
                        {"HCPINDEX", "12.3"},
                        {"SCORE1", "5"},
                        {"SCORE18", "6"},
                        {"TOTAL", "85"},
                        {"DIFFERENTIAL", "13.7"},
                        {"ADJGROSS", "83"},
                        {"PCC", "-1"},
                        {"WHSDIFF", "11.3"},
                        {"FAIRWAY1", "Y"},
                        {"FAIRWAY2", ""}});
  const auto& earlier = csv.records[1];
  expectFields(earlier, {{"DATE", "2026-01-03"}, {"HCPINDEX", "+0.4"}, {"DIFFERENTIAL", "-1.2"}});
  // The front nine, its total, then the back nine, as the record holds them.
  const auto out = std::find(csv.header.begin(), csv.header.end(), "OUT");
  ASSERT_NE(out, csv.header.end());
  EXPECT_EQ(*(out - 1), "SCORE9");
  EXPECT_EQ(*(out + 1), "SCORE10");
}

TEST_F(ExportTest, CoursesWithoutTheUnusedAndCopiedFields) {
  const Csv csv = exported(Table::Courses);
  ASSERT_EQ(csv.records.size(), 1u);
  EXPECT_FALSE(csv.has("SEQNO"));
  EXPECT_FALSE(csv.has("PARS1"));
  const auto& c = csv.records[0];
  expectFields(c, {{"RESORTNO", "1"},
                   {"NUMBER", "2"},
                   {"NAME", "North"},
                   {"TEE", "Blue"},
                   {"SLOPE", "113.0"},
                   {"RATING", "71.3"},
                   {"PAR4", "3"},
                   {"PAR18", "5"},
                   {"HCP18", "18"},
                   {"HCPHOLE1", "1"}});
}

TEST(Export, AnEmptyClubGivesTheHeaderAlone) {
  testing_data::ClubDir dir;
  ASSERT_TRUE(data::setup::createClub(dir.path).ok);
  for (Table t : {Table::Players, Table::Rounds, Table::Courses}) {
    std::string text;
    ASSERT_TRUE(data::csv::exportTable(dir.path, t, text).ok);
    const auto rows = parse(text);
    ASSERT_EQ(rows.size(), 1u) << text;
    EXPECT_GT(rows[0].size(), 10u);
  }
}

TEST(Export, RefusesWhatIsNotAClub) {
  testing_data::ClubDir dir;
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "text");
  std::ofstream(dir / "text" / "PLAYER.dat") << "NUMBER,NAME\n";
  fs::create_directories(dir / "other");
  sqlite3* db = nullptr;
  sqlite3_open((dir / "other" / "PLAYER.dat").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE PLAYER (NUMBER INTEGER, NAME TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  const struct {
    fs::path club;
    std::string message;
  } cases[] = {
      {dir / "missing", "is not a directory"},
      {dir / "empty", "is not a club directory: it has no PLAYER.dat"},
      {dir / "text", "PLAYER.dat is not a record file"},
      {dir / "other", "PLAYER.dat is not a PLAYER record file"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(data::csv::run({"--club", c.club.string(), "players"}, out, err), 1) << c.club;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

TEST(Export, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"teams"}, {"players", "rounds"}, {"players", "--club"}, {"--output"}, {"-x", "players"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(data::csv::run(args, out, err), 2) << args.size();
    EXPECT_NE(err.str().find("usage: teeup-export"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(ExportTest, WritesTheOutputFileButNeverAFileOfTheClub) {
  std::string expected;
  ASSERT_TRUE(data::csv::exportTable(club, Table::Players, expected).ok);
  std::ostringstream out, err;
  const auto file = dir / "players.csv";
  ASSERT_EQ(
      data::csv::run({"players", "--club", club.string(), "--output", file.string()}, out, err), 0)
      << err.str();
  EXPECT_EQ(testsupport::readFile(file), expected);
  EXPECT_EQ(out.str(), "");

  const auto scores = fs::file_size(club / "SCORES.dat");
  EXPECT_EQ(data::csv::run({"--club", club.string(), "players", "--output",
                            (club / "." / "SCORES.dat").string()},
                           out, err),
            1);
  EXPECT_NE(err.str().find("is a file of the club"), std::string::npos) << err.str();
  EXPECT_EQ(fs::file_size(club / "SCORES.dat"), scores);

  std::ostringstream err2;
  EXPECT_EQ(data::csv::run({"--club", club.string(), "players", "--output",
                            (dir / "no" / "such" / "dir.csv").string()},
                           out, err2),
            1);
  EXPECT_NE(err2.str().find("cannot write"), std::string::npos) << err2.str();
}

TEST_F(ExportTest, ReadsWithoutChangingTheFilesNorSeeingASaveHalfDone) {
  // A key the program would rebuild on opening: the export leaves it alone.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((club / "PLAYER.dat").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP INDEX PLAYER_NAMEKEY", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string before = testsupport::readFile(club / "PLAYER.dat");

  // A save under way in another program.
  ASSERT_EQ(sqlite3_exec(db,
                         "BEGIN IMMEDIATE; UPDATE PLAYER SET HCPINDEX = -20.0; "
                         "INSERT INTO PLAYER (NUMBER, NAME) VALUES (9, 'New')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Csv during = exported(Table::Players);
  ASSERT_EQ(during.records.size(), 2u);
  EXPECT_EQ(during.records[1].at("HCPINDEX"), "12.3");
  ASSERT_EQ(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  EXPECT_EQ(testsupport::readFile(club / "PLAYER.dat"), before);
  EXPECT_FALSE(fs::exists(club / "PLAYER.dat-journal"));
}

TEST_F(ExportTest, AWriteCutOffIsLeftForTheProgramToPutRight) {
  // A copy of the file taken in the middle of a large save, with its journal.
  const auto copy = dir / "copy";
  fs::create_directories(copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((club / "PLAYER.dat").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 100 UNION "
                         "ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO PLAYER (NUMBER, "
                         "ADDRESS1) SELECT i, hex(randomblob(12)) FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  for (const char* name : {"PLAYER.dat", "PLAYER.dat-journal"})
    fs::copy_file(club / name, copy / name);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const auto journal = fs::file_size(copy / "PLAYER.dat-journal");

  std::string text;
  const auto result = data::csv::exportTable(copy, Table::Players, text);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("holds a write that was cut off"), std::string::npos)
      << result.message;
  ASSERT_TRUE(fs::exists(copy / "PLAYER.dat-journal"));
  EXPECT_EQ(fs::file_size(copy / "PLAYER.dat-journal"), journal);
}

TEST_F(ExportTest, ProgramWritesToStandardOutput) {
  std::string expected;
  ASSERT_TRUE(data::csv::exportTable(club, Table::Rounds, expected).ok);
  const std::string command =
      std::string("'") + FAIRWAY_EXPORT_BIN + "' --club '" + club.string() + "' rounds";
  const testsupport::CommandOutput got = testsupport::commandOutput(command);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.text, expected);

  const std::string notAClub = std::string("'") + FAIRWAY_EXPORT_BIN + "' --club '" +
                               dir.path.string() + "' players 2>/dev/null";
  const int refused = std::system(notAClub.c_str());
  EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1) << refused;
}

// The README's handicap list, run as the README gives it (from a directory
// with the club in club/ and the build in build/): the players by last name,
// then by first name.
TEST(Export, TheReadmesHandicapListIsByLastThenFirstName) {
  const std::string readme = testsupport::readFile(std::string(FAIRWAY_DOCS_DIR) + "/../README.md");
  std::string command;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("build/teeup-export --club club players")) command = line;
  }
  ASSERT_FALSE(command.empty()) << "no export example in the README";

  testing_data::ClubDir dir;
  ASSERT_TRUE(data::setup::createClub(dir / "club").ok);
  {
    data::Files f(dir / "club");
    struct P {
      std::int16_t number;
      const char* last;
      const char* first;
    };
    for (const P& p : {P{1, "Smith", "Zoe"}, P{2, "Adams", "Bob"}, P{3, "Smith", "Anna"},
                       P{4, "Brown", "Carl"}, P{5, "Adams", "Al"}}) {
      f.PLAYER.clear();
      f.PLA.NUMBER = p.number;
      f.PLA.LASTNAME = p.last;
      f.PLA.FIRSTNAME = p.first;
      f.PLA.NAME = std::string(p.last) + ", " + p.first;
      ASSERT_TRUE(f.PLAYER.add());
    }
  }
  fs::create_directory_symlink(fs::path(FAIRWAY_EXPORT_BIN).parent_path(), dir / "build");

  const testsupport::CommandOutput got =
      testsupport::commandOutput("cd '" + dir.path.string() + "' && " + command);
  EXPECT_TRUE(got.ok);

  std::vector<std::string> numbers;
  std::istringstream rows(got.text);
  for (std::string row; std::getline(rows, row);) numbers.push_back(row.substr(0, row.find(',')));
  EXPECT_EQ(numbers, (std::vector<std::string>{"5", "2", "4", "3", "1"})) << command << "\n"
                                                                          << got.text;
}

}  // namespace
