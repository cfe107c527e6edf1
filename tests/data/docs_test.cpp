// The documents say what the program does: the tables of docs/schema.md are
// the record descriptions and the files a new club gets, and docs/help.md
// lists the help pages and help file sections delivered with a new club.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/club_dir.h"
#include "data/records.h"
#include "data/setup.h"
#include "support/files.h"

namespace {

std::string document(const char* name) {
  return testsupport::readFile(std::string(FAIRWAY_DOCS_DIR) + "/" + name);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lines from `heading` to the next heading of its level or above, code
// blocks left out; empty when there is no such heading.
std::vector<std::string> section(const std::string& text, const std::string& heading) {
  const std::size_t level = heading.find(' ');
  std::vector<std::string> out;
  bool inside = false, code = false;
  for (const std::string& line : lines(text)) {
    if (line.starts_with("```")) {
      code = !code;
      continue;
    }
    if (code) continue;
    if (line.starts_with("#")) {
      const std::size_t depth = line.find(' ');
      if (inside && depth <= level) break;
      if (line == heading) inside = true;
    }
    if (inside) out.push_back(line);
  }
  return out;
}

// A Markdown table: the cells of its header and of each row, trimmed.
struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) out.push_back(trimmed(cell));
  return out;
}

// The tables of a section whose header begins with `first`.
std::vector<Table> tables(const std::vector<std::string>& text, const std::string& first) {
  std::vector<Table> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!text[i].starts_with("|")) continue;
    Table t{cells(text[i]), {}};
    for (i += 2; i < text.size() && text[i].starts_with("|"); ++i) t.rows.push_back(cells(text[i]));
    if (!t.header.empty() && t.header[0] == first) out.push_back(t);
  }
  return out;
}

// The rows of the one table under `heading` whose header begins with `first`.
std::vector<std::vector<std::string>> rowsOf(const char* doc, const std::string& heading,
                                             const std::string& first) {
  const auto found = tables(section(document(doc), heading), first);
  if (found.size() != 1) {
    ADD_FAILURE() << doc << ", " << heading << ": " << found.size() << " tables of " << first;
    return {};
  }
  return found[0].rows;
}

// `from` … `to` with one number running: the names between them, `to` included.
std::vector<std::string> range(const std::string& from, const std::string& to) {
  for (std::size_t end = from.size(); end > 0; --end) {
    if (!std::isdigit(static_cast<unsigned char>(from[end - 1]))) continue;
    std::size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(from[start - 1]))) --start;
    const std::string prefix = from.substr(0, start), suffix = from.substr(end);
    if (to.size() <= prefix.size() + suffix.size() || !to.starts_with(prefix) ||
        !to.ends_with(suffix))
      continue;
    const std::string last = to.substr(start, to.size() - suffix.size() - start);
    if (last.find_first_not_of("0123456789") != std::string::npos) continue;
    std::vector<std::string> out;
    for (int n = std::stoi(from.substr(start, end - start)) + 1; n <= std::stoi(last); ++n)
      out.push_back(prefix + std::to_string(n) + suffix);
    return out;
  }
  ADD_FAILURE() << "not a range: " << from << " … " << to;
  return {};
}

// The names a cell lists in backquotes; `X1` … `X18` stands for X1 to X18.
std::vector<std::string> names(const std::string& cell) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (std::size_t open; (open = cell.find('`', pos)) != std::string::npos;) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string name = cell.substr(open + 1, close - open - 1);
    const bool running = cell.substr(pos, open - pos).find("…") != std::string::npos;
    pos = close + 1;
    if (running && !out.empty()) {
      for (auto& n : range(out.back(), name)) out.push_back(n);
    } else {
      out.push_back(name);
    }
  }
  return out;
}

// The items of a cell separated by ", ", for the columns a row names: one for
// all of them, or one each.
std::vector<std::string> items(const std::string& cell, std::size_t columns) {
  std::vector<std::string> out;
  for (std::size_t pos = 0;;) {
    const std::size_t comma = cell.find(", ", pos);
    out.push_back(cell.substr(pos, comma - pos));
    if (comma == std::string::npos) break;
    pos = comma + 2;
  }
  if (out.size() == 1) out.resize(columns, out[0]);
  return out;
}

// Names the first line in which what a document says and what the program
// has part.
void expectSameLines(const std::vector<std::string>& documented,
                     const std::vector<std::string>& program) {
  const auto [doc, code] =
      std::mismatch(documented.begin(), documented.end(), program.begin(), program.end());
  if (doc == documented.end() && code == program.end()) return;
  ADD_FAILURE() << "entry " << (doc - documented.begin()) + 1 << ": the document has \""
                << (doc == documented.end() ? "nothing more" : *doc) << "\", the program \""
                << (code == program.end() ? "nothing more" : *code) << '"';
}

// The same, in any order.
void expectSameSet(std::vector<std::string> documented, std::vector<std::string> program) {
  std::sort(documented.begin(), documented.end());
  std::sort(program.begin(), program.end());
  expectSameLines(documented, program);
}

std::string fieldType(const data::FieldInfo& f) {
  switch (f.type) {
    case data::FieldType::Byte:
      return "BYTE";
    case data::FieldType::Short:
      return "SHORT";
    case data::FieldType::Long:
      return "LONG";
    case data::FieldType::Real:
      return "REAL";
    case data::FieldType::Decimal:
      return "DECIMAL(" + std::to_string(f.digits) + "," + std::to_string(f.places) + ")";
    case data::FieldType::String:
      return (f.memo ? "MEMO(" : "STRING(") + std::to_string(f.size) + ")";
  }
  return "";
}

// The declared type of every column of a file's table, RECNO left out.
std::map<std::string, std::string> columnTypes(const std::filesystem::path& file,
                                               const std::string& table) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << file;
    return out;
  }
  sqlite3_stmt* st = nullptr;
  const std::string sql = "PRAGMA table_info(\"" + table + "\")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (name != "RECNO") out[name] = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// A club made by the set-up tool, made once for every test here.
const std::filesystem::path& newClub() {
  static const testing_data::ClubDir dir;
  static const std::filesystem::path club = [] {
    auto path = dir / "club";
    const auto made = data::setup::createClub(path);
    EXPECT_TRUE(made.ok) << made.message;
    return path;
  }();
  return club;
}

template <class... R>
struct RecordList {
  using Types = ::testing::Types<R...>;
  // "PLAYER.dat PLAYER" for each record file.
  static std::vector<std::string> files() { return {std::string(R::FileName) + " " + R::Label...}; }
};

using AllRecords =
    RecordList<data::PlayerRecord, data::ResortRecord, data::CourseRecord, data::ScoreRecord,
               data::ControlRecord, data::TpcRecord, data::ConfigRecord, data::PrinterRecord,
               data::PortRecord, data::TokenRecord, data::HelpRecord, data::ConditionsRecord>;

struct RecordLabel {
  template <class R>
  static std::string GetName(int) {
    return R::Label;
  }
};

template <class R>
class SchemaDoc : public ::testing::Test {
 protected:
  const std::vector<std::string> text =
      section(document("schema.md"),
              "### " + std::string(R::Label) + " (`" + std::string(R::FileName) + "`)");
};

TYPED_TEST_SUITE(SchemaDoc, AllRecords::Types, RecordLabel);

TYPED_TEST(SchemaDoc, ListsTheColumnsOfTheRecordInTheirOrderWithTheirTypes) {
  using R = TypeParam;
  ASSERT_FALSE(this->text.empty()) << "no section for " << R::Label;
  const auto columns = tables(this->text, "Column");
  ASSERT_EQ(columns.size(), 1u);

  std::vector<std::string> documented;
  for (const auto& row : columns[0].rows) {
    ASSERT_EQ(row.size(), 4u) << row[0];
    const auto named = names(row[0]);
    const auto types = items(row[1], named.size());
    const auto fields = items(row[2], named.size());
    ASSERT_EQ(types.size(), named.size()) << row[0];
    ASSERT_EQ(fields.size(), named.size()) << row[0];
    for (std::size_t i = 0; i < named.size(); ++i)
      documented.push_back(named[i] + " " + types[i] + " " + fields[i]);
  }

  // The column types are those of the file a new club gets.
  auto declared = columnTypes(newClub() / R::FileName, R::Label);
  std::vector<std::string> actual;
  for (const auto& f : data::layoutOf<R>())
    actual.push_back(f.name + " " + declared[f.name] + " " + fieldType(f));
  expectSameLines(documented, actual);
}

TYPED_TEST(SchemaDoc, ListsTheIndexesOfTheRecordsKeys) {
  using R = TypeParam;
  ASSERT_FALSE(this->text.empty()) << "no section for " << R::Label;
  const auto indexes = tables(this->text, "Index");
  std::vector<std::string> documented;
  for (const auto& t : indexes) {
    for (const auto& row : t.rows) {
      ASSERT_EQ(row.size(), 3u) << row[0];
      std::string line = names(row[0]).at(0) + " " + row[1];
      for (const auto& c : names(row[2])) line += " " + c;
      documented.push_back(line);
    }
  }
  std::vector<std::string> keys;
  for (const auto& k : R::keys()) {
    std::string line = std::string(R::Label) + "_" + k.name + " " + (k.unique ? "yes" : "no");
    for (const auto& c : k.components) line += " " + c;
    keys.push_back(line);
  }
  expectSameLines(documented, keys);
  if (keys.empty()) {
    EXPECT_TRUE(indexes.empty());
    EXPECT_TRUE(std::any_of(this->text.begin(), this->text.end(), [](const std::string& line) {
      return line.starts_with("No index");
    })) << "a table without keys says so";
  }
}

TEST(SchemaDocFiles, NameEveryRecordFileOfAClubAndItsTable) {
  std::vector<std::string> documented;
  for (const auto& row : rowsOf("schema.md", "## How the files are laid out", "File"))
    documented.push_back(names(row[0]).at(0) + " " + names(row[1]).at(0));
  expectSameLines(documented, AllRecords::files());

  std::vector<std::string> club;
  for (const auto& f : AllRecords::files()) club.push_back(f.substr(0, f.find(' ')));
  club.push_back(data::setup::HelpFileName);
  expectSameSet(club, data::setup::clubFiles());
}

TEST(HelpDoc, ListsThePagesANewClubGets) {
  std::vector<std::string> documented;
  for (const auto& row : rowsOf("help.md", "### The pages of a new club", "name in the header")) {
    ASSERT_EQ(row.size(), 3u) << row[0];
    for (const auto& label : names(row[2])) documented.push_back(names(row[0]).at(0) + " " + label);
  }
  std::vector<std::string> delivered;
  for (const auto& page : data::setup::deliveredHelpPages())
    delivered.push_back(page.procName + " " + page.labelName);
  expectSameSet(documented, delivered);
}

TEST(HelpDoc, ListsTheSectionsOfTheHelpFileANewClubGets) {
  std::vector<std::string> documented;
  for (const auto& row : rowsOf("help.md", "## The general help file (TEEUP.HLP)", "keyword"))
    for (const auto& k : names(row[0])) documented.push_back(k);
  std::vector<std::string> delivered;
  for (const auto& line : lines(std::string(data::setup::helpFileText())))
    if (line.starts_with("[")) delivered.push_back(line.substr(1, line.rfind(']') - 1));
  expectSameSet(documented, delivered);
}

}  // namespace
