#include "data/export.h"

#include <sqlite3.h>
#include <strings.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <type_traits>

#include "data/records.h"
#include "data/setup.h"
#include "data/store_sqlite.h"
#include "platform/cp437.h"
#include "platform/date.h"

namespace data::csv {

namespace {

namespace fs = std::filesystem;

// --- writing CSV ------------------------------------------------------------

// A field of code page 437 text, quoted when it holds a comma, a quote or a
// line break.
void appendText(std::string& out, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (quote) out += '"';
  for (char c : text) {
    // Made unsigned so that bytes from 0x80 up, negative in a signed char, compare as large values
    // and reach the code page conversion.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"')
      out += "\"\"";
    else if (b >= 0x20 && b < 0x7F)
      out += c;
    else
      out += platform::cp437::toUtf8(std::string_view(&c, 1));
  }
  if (quote) out += '"';
}

template <class Int>
void appendInt(std::string& out, Int v) {
  // The longest 64-bit value takes 20 characters. to_chars writes no closing zero, so the end
  // comes from r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// A count of 10^-places units as a decimal number: -12.3, 0.5, 113.0.
void appendUnits(std::string& out, std::int64_t units, int places) {
  // The sign is written apart because the whole part can be zero: -5 at one place gives 0 and 5,
  // which must read -0.5. The magnitude is unsigned so that the lowest 64-bit value can be negated
  // too.
  if (units < 0) out += '-';
  const std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::uint64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  appendInt(out, magnitude / scale);
  if (places == 0) return;
  out += '.';
  std::string fraction = std::to_string(magnitude % scale);
  // The remainder loses its leading zeros as a number: 1205 at two places leaves 5, padded here to
  // 05 for 12.05.
  out.append(static_cast<std::size_t>(places) - fraction.size(), '0');
  out += fraction;
}

// An index as a golfer writes it: the stored value negated, a plus handicap
// with its plus sign.
void appendHandicap(std::string& out, std::int64_t storedUnits, int places) {
  // At one place a stored 23 becomes +2.3, -123 becomes 12.3 and 0 becomes 0.0; no minus sign is
  // ever written.
  if (storedUnits > 0) out += '+';
  appendUnits(out, storedUnits > 0 ? storedUnits : -storedUnits, places);
}

void appendDate(std::string& out, std::int64_t dayNumber) {
  // Day number 0 gives an empty field.
  if (dayNumber == 0) return;
  const auto d = platform::date::toYmd(static_cast<std::int32_t>(dayNumber));
  if (!platform::date::valid(d.year, d.month, d.day)) {
    appendInt(out, dayNumber);  // not a date the program can show: the number as stored
    return;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  out += buf;
}

template <class T>
void appendField(std::string& out, const T& f, Trait how) {
  if constexpr (std::is_integral_v<T>) {
    if (how == Trait::Date)
      appendDate(out, f);
    else
      appendInt(out, f);
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, r.ptr);
  } else if constexpr (requires { T::maxUnits(); }) {
    if (how == Trait::NegatedHandicap)
      appendHandicap(out, f.units(), T::places);
    else
      appendUnits(out, f.units(), T::places);
  } else if (how == Trait::Zip) {
    appendText(out, printedZip(f.str()));
  } else {
    appendText(out, f.str());
  }
}

// What is written of each field, in the record's field order (a run one
// entry per element), with the header row and the order of the query.
struct Plan {
  std::vector<Trait> shown;
  std::string header;
  std::string orderBy;
};

template <class R>
const Plan& planOf() {
  static const Plan plan = [] {
    Plan p;
    const auto& layout = layoutOf<R>();
    for (const FieldInfo& f : layout) {
      p.shown.push_back(f.trait);
      if (f.trait == Trait::Internal) continue;
      if (!p.header.empty()) p.header += ',';
      appendText(p.header, f.name);
    }
    p.header += "\r\n";
    p.orderBy = orderBy(R::keys().front(), true);
    return p;
  }();
  return plan;
}

// The query of every field. A file the program has not opened since its
// record gained its last fields lacks their columns, which read as their
// defaults, as the program gives them when it opens the file; any other
// column missing fails the query.
template <class R>
std::string selectOf(sqlite3* db, const Plan& plan) {
  std::vector<std::string> present;
  Statement columns;
  if (columns.prepare(db, "SELECT name FROM pragma_table_info('" + std::string(R::Label) +
                              "') ORDER BY cid") == SQLITE_OK) {
    while (columns.step() == SQLITE_ROW) present.push_back(columns.row().text(0));
  }
  const auto& layout = layoutOf<R>();
  bool older = !present.empty() && present.size() <= layout.size() && present[0] == "RECNO";
  for (std::size_t i = 1; older && i < present.size(); ++i)
    older = strcasecmp(present[i].c_str(), layout[i - 1].name.c_str()) == 0;
  std::string select = "SELECT " + ident("RECNO");
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const bool missing = older && i + 1 >= present.size();
    select += ", ";
    if (missing) select += std::string(layout[i].type == FieldType::String ? "''" : "0") + " AS ";
    select += ident(layout[i].name);
  }
  return select + " FROM " + ident(R::Label) + plan.orderBy;
}

struct RowWriter : detail::EachField<RowWriter> {
  std::string& out;
  const std::vector<Trait>& shown;
  std::size_t n = 0;
  bool first = true;
  RowWriter(std::string& o, const std::vector<Trait>& s) : out(o), shown(s) {}
  template <class T>
  void field(const char*, T& f) {
    const Trait how = shown[n++];
    if (how == Trait::Internal) return;
    if (!first) out += ',';
    first = false;
    appendField(out, f, how);
  }
};

// Where the CSV goes. It is opened only once the table has been found
// readable, so that nothing is written, and no file made, for a club that
// cannot be read.
struct Destination {
  std::function<std::ostream&()> open;
  // What to tell the user when writing to it failed.
  std::function<std::string()> failure;
};

// --- reading the file ---------------------------------------------------------

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// What a failure of SQLite on the file means to the user.
std::string problem(const fs::path& file, const char* label, int rc, sqlite3* db) {
  const std::string name = file.string();
  const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // Tested on the full code, since the mask below would reduce it to plain SQLITE_READONLY. The
  // mask folds the other extended codes into their families: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
  // SQLITE_BUSY.
  if (rc == SQLITE_READONLY_ROLLBACK)
    return name + " holds a write that was cut off; start the program in the club once so that " +
           "it puts the file right, then export again";
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
      return name + " is not a record file (" + detail + ")";
    case SQLITE_ERROR:
      return name + " is not a " + label + " record file (" + detail + ")";
    case SQLITE_CORRUPT:
      return name + " is damaged (" + detail + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return name + " is locked by another program; try again later (" + detail + ")";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "cannot read " + name + " (" + detail + ")";
    default:
      return name + ": " + detail;
  }
}

// The lines gather in blocks of about this size on their way out, so that
// memory stays the same however many records the table holds.
constexpr std::size_t Block = 64 * 1024;

bool writeOut(std::ostream& out, std::string& block) {
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  block.clear();
  return static_cast<bool>(out);
}

template <class R>
Result exportRecords(const fs::path& club, const Destination& to) {
  std::error_code ec;
  if (!fs::is_directory(club, ec)) return {false, club.string() + " is not a directory"};
  const fs::path file = club / R::FileName;
  if (!fs::exists(file, ec))
    return {false, club.string() + " is not a club directory: it has no " + R::FileName};

  const Plan& plan = planOf<R>();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<sqlite3, CloseDb> db(raw);
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 5000);
  // A column missing from a foreign table must fail the query, not read as
  // the text of its name.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);

  // One read transaction over the whole table, its records written as they
  // are read: a save the program makes meanwhile waits for the export, and
  // the export holds one block of lines at a time.
  rc = sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};
  Statement query;
  rc = query.prepare(raw, selectOf<R>(raw, plan));
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};

  std::ostream& out = to.open();
  std::string block = plan.header;
  R rec{};
  const RecordType& type = recordType<R>();
  while ((rc = query.step()) == SQLITE_ROW) {
    type.read(&rec, query.row(), 1);
    RowWriter writer(block, plan.shown);
    rec.fields(writer);
    block += "\r\n";
    if (block.size() >= Block && !writeOut(out, block)) return {false, to.failure()};
  }
  if (rc != SQLITE_DONE) return {false, problem(file, R::Label, rc, raw)};
  query.reset();
  rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};
  if (!writeOut(out, block) || !out.flush()) return {false, to.failure()};
  return {true, {}};
}

Result exportTo(const fs::path& club, Table table, const Destination& to) {
  switch (table) {
    case Table::Players:
      return exportRecords<PlayerRecord>(club, to);
    case Table::Rounds:
      return exportRecords<ScoreRecord>(club, to);
    case Table::Courses:
      return exportRecords<CourseRecord>(club, to);
  }
  return {false, "no such table"};
}

constexpr const char* Usage =
    "usage: teeup-export [--club DIRECTORY] players|rounds|courses [--output FILE]\n";

// True when path is one of the club's own files, which the output must never replace.
bool isClubFile(const fs::path& club, const fs::path& path) {
  std::error_code ec;
  // Compares the files themselves, not the spelling of their paths, so a link or a relative path
  // is caught. An output that does not exist yet gives an error and counts as no match.
  for (const auto& name : setup::clubFiles())
    if (fs::equivalent(club / name, path, ec)) return true;
  return false;
}

}  // namespace

std::optional<Table> tableNamed(std::string_view word) {
  if (word == "players") return Table::Players;
  if (word == "rounds") return Table::Rounds;
  if (word == "courses") return Table::Courses;
  return std::nullopt;
}

Result exportTable(const fs::path& club, Table table, std::string& csv) {
  std::ostringstream out;
  const Result result =
      exportTo(club, table, {[&]() -> std::ostream& { return out; }, [] { return "no memory"; }});
  csv = out.str();
  return result;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  fs::path club = ".";
  std::optional<fs::path> output;
  std::optional<Table> table;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << Usage;
      return 0;
    }
    if (a == "--club" || a == "--output") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        err << "teeup-export: " << a << " needs a " << (a == "--club" ? "directory" : "file")
            << "\n"
            << Usage;
        return 2;
      }
      if (a == "--club")
        club = args[++i];
      else
        output = args[++i];
      continue;
    }
    if (table || !tableNamed(a)) {
      err << "teeup-export: unexpected argument '" << a << "'\n" << Usage;
      return 2;
    }
    table = tableNamed(a);
  }
  if (!table) {
    err << "teeup-export: name what to export: players, rounds or courses\n" << Usage;
    return 2;
  }

  Result result;
  if (!output) {
    result = exportTo(club, *table,
                      {[&]() -> std::ostream& { return out; },
                       [] { return std::string("cannot write the output"); }});
  } else if (isClubFile(club, *output)) {
    result = {false, output->string() + " is a file of the club; name another file for the output"};
  } else {
    std::ofstream file;
    int why = 0;  // the error of the open, before the reading sets errno again
    auto failure = [&] {
      const int e = why != 0 ? why : errno;
      return "cannot write " + output->string() +
             (e != 0 ? " (" + std::string(std::strerror(e)) + ")" : "");
    };
    result = exportTo(club, *table,
                      {[&]() -> std::ostream& {
                         errno = 0;
                         file.open(*output, std::ios::binary | std::ios::trunc);
                         if (!file) why = errno;
                         return file;
                       },
                       failure});
    if (result.ok) {
      file.close();
      if (!file) result = {false, failure()};
    }
  }
  if (!result.ok) {
    err << "teeup-export: " << result.message << '\n';
    return 1;
  }
  return 0;
}

}  // namespace data::csv
