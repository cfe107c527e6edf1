// teeup-export writes its lines as it reads them, inside its read
// transaction, so that it holds no more than a block of them however large
// the club.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "data/club_dir.h"
#include "data/export.h"
#include "data/setup.h"
#include "support/outside.h"

namespace {

// An output that notes, whenever it is written to, whether another program
// could take the rounds file for writing just then.
class Watching : public std::streambuf {
 public:
  explicit Watching(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~Watching() override { sqlite3_close(db_); }

  std::string text;
  std::vector<bool> fileFree;  // at each write

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const bool free = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (free) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    fileFree.push_back(free);
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = static_cast<char>(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(ExportStream, WritesTheLinesAsItReadsThemInsideItsReadTransaction) {
  testing_data::ClubDir dir;
  ASSERT_TRUE(data::setup::createClub(dir.path).ok);
  {
    testsupport::Outside other(dir / "SCORES.dat");
    other.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO SCORES (PLAYERNO, DATE, NEGDATE, TOTAL, DIFFERENTIAL) "
        "SELECT 1 + i % 7, 740000 + i, -(740000 + i), 70 + i % 30, (i % 300) / 10.0 FROM n");
  }
  std::string whole;
  ASSERT_TRUE(data::csv::exportTable(dir.path, data::csv::Table::Rounds, whole).ok);

  Watching watching(dir / "SCORES.dat");
  std::ostream out(&watching);
  std::ostringstream err;
  ASSERT_EQ(data::csv::run({"--club", dir.path.string(), "rounds"}, out, err), 0) << err.str();
  EXPECT_EQ(watching.text, whole);
  ASSERT_GE(watching.fileFree.size(), 3u) << "written in blocks";
  EXPECT_FALSE(watching.fileFree.front()) << "the first block is written while the file is read";
  EXPECT_TRUE(watching.fileFree.back()) << "the last once the reading is over";
}

}  // namespace
