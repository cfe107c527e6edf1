#include "data/export.h"

#include <sqlite3.h>
#include <strings.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <type_traits>

#include "data/records.h"
#include "data/setup.h"
#include "data/store.h"
#include "platform/cp437.h"
#include "platform/date.h"

namespace data::csv {

namespace {

namespace fs = std::filesystem;

// How a field is written where its stored value would mislead a reader.
enum class Shown { AsStored, Date, Handicap, Zip, LeftOut };

// The fields written other than as stored, found by their place in a record.
class Marks {
 public:
  template <class T>
  void operator()(const T& field, Shown how) {
    const auto* p = reinterpret_cast<const char*>(&field);
    marks_.push_back({p, p + sizeof(T), how});
  }
  Shown of(const void* field) const {
    const auto* p = static_cast<const char*>(field);
    for (const Mark& m : marks_)
      if (p >= m.begin && p < m.end) return m.how;
    return Shown::AsStored;
  }

 private:
  struct Mark {
    const char* begin;
    const char* end;  // a run is marked whole
    Shown how;
  };
  std::vector<Mark> marks_;
};

void mark(const PlayerRecord& r, Marks& m) {
  m(r.HCPINDEX, Shown::Handicap);
  m(r.TRENDINDEX, Shown::Handicap);
  m(r.COURSEHCP, Shown::Handicap);
  m(r.TRENDCHCP, Shown::Handicap);
  m(r.ZIP, Shown::Zip);
  m(r.LOWINDEX, Shown::Handicap);
}

void mark(const ScoreRecord& r, Marks& m) {
  m(r.DATE, Shown::Date);
  m(r.NEGDATE, Shown::LeftOut);  // -DATE, there for the keys' order
  m(r.HCPINDEX, Shown::Handicap);
}

void mark(const CourseRecord& r, Marks& m) {
  m(r.SEQNO, Shown::LeftOut);  // never set
  m(r.PARS, Shown::LeftOut);   // a copy of PAR
}

// --- writing CSV ------------------------------------------------------------

// A field of code page 437 text, quoted when it holds a comma, a quote or a
// line break.
void appendText(std::string& out, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (quote) out += '"';
  for (char c : text) {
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
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// A count of 10^-places units as a decimal number: -12.3, 0.5, 113.0.
void appendUnits(std::string& out, std::int64_t units, int places) {
  if (units < 0) out += '-';
  const std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::uint64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  appendInt(out, magnitude / scale);
  if (places == 0) return;
  out += '.';
  std::string fraction = std::to_string(magnitude % scale);
  out.append(static_cast<std::size_t>(places) - fraction.size(), '0');
  out += fraction;
}

// An index as a golfer writes it: the stored value negated, a plus handicap
// with its plus sign.
void appendHandicap(std::string& out, std::int64_t storedUnits, int places) {
  if (storedUnits > 0) out += '+';
  appendUnits(out, storedUnits > 0 ? storedUnits : -storedUnits, places);
}

void appendDate(std::string& out, std::int64_t dayNumber) {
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
void appendField(std::string& out, const T& f, Shown how) {
  if constexpr (std::is_integral_v<T>) {
    if (how == Shown::Date)
      appendDate(out, f);
    else
      appendInt(out, f);
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, r.ptr);
  } else if constexpr (requires { T::maxUnits(); }) {
    if (how == Shown::Handicap)
      appendHandicap(out, f.units(), T::places);
    else
      appendUnits(out, f.units(), T::places);
  } else if (how == Shown::Zip) {
    appendText(out, printedZip(f.str()));
  } else {
    appendText(out, f.str());
  }
}

// What is written of each field, in the record's field order (a run one
// entry per element), with the header row and the order of the query.
struct Plan {
  std::vector<Shown> shown;
  std::string header;
  std::string orderBy;
};

struct ShownOf : detail::EachField<ShownOf> {
  const Marks& marks;
  std::vector<Shown>& out;
  ShownOf(const Marks& m, std::vector<Shown>& o) : marks(m), out(o) {}
  template <class T>
  void field(const char*, T& f) {
    out.push_back(marks.of(&f));
  }
};

template <class R>
const Plan& planOf() {
  static const Plan plan = [] {
    Plan p;
    R r{};
    Marks marks;
    mark(r, marks);
    ShownOf shown(marks, p.shown);
    r.fields(shown);
    const auto& layout = layoutOf<R>();
    for (std::size_t i = 0; i < layout.size(); ++i) {
      if (p.shown[i] == Shown::LeftOut) continue;
      if (!p.header.empty()) p.header += ',';
      appendText(p.header, layout[i].name);
    }
    p.header += "\r\n";
    p.orderBy = " ORDER BY ";
    for (const auto& c : R::keys().front().components) p.orderBy += detail::ident(c) + ", ";
    p.orderBy += detail::ident("RECNO");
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
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1, &st,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, R::Label, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
      present.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  const auto& layout = layoutOf<R>();
  bool older = !present.empty() && present.size() <= layout.size() && present[0] == "RECNO";
  for (std::size_t i = 1; older && i < present.size(); ++i)
    older = strcasecmp(present[i].c_str(), layout[i - 1].name.c_str()) == 0;
  std::string select;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    select += i > 0 ? ", " : "SELECT ";
    const bool missing = older && i + 1 >= present.size();
    if (!missing)
      select += detail::ident(layout[i].name);
    else
      select += std::string(layout[i].type == FieldType::String ? "''" : "0") + " AS " +
                detail::ident(layout[i].name);
  }
  return select + " FROM " + detail::ident(R::Label) + plan.orderBy;
}

struct RowWriter : detail::EachField<RowWriter> {
  std::string& out;
  const std::vector<Shown>& shown;
  std::size_t n = 0;
  bool first = true;
  RowWriter(std::string& o, const std::vector<Shown>& s) : out(o), shown(s) {}
  template <class T>
  void field(const char*, T& f) {
    const Shown how = shown[n++];
    if (how == Shown::LeftOut) return;
    if (!first) out += ',';
    first = false;
    appendField(out, f, how);
  }
};

// --- reading the file ---------------------------------------------------------

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

// What a failure of SQLite on the file means to the user.
std::string problem(const fs::path& file, const char* label, int rc, sqlite3* db) {
  const std::string name = file.string();
  const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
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

template <class R>
Result exportRecords(const fs::path& club, std::string& csv) {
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

  // One read transaction over the whole table; the CSV is built in memory so
  // that a slow reader of the output never keeps the program from saving.
  rc = sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};
  sqlite3_stmt* st = nullptr;
  const std::string select = selectOf<R>(raw, plan);
  rc = sqlite3_prepare_v2(raw, select.c_str(), static_cast<int>(select.size()), &st, nullptr);
  std::unique_ptr<sqlite3_stmt, Finalize> query(st);
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};

  csv = plan.header;
  R rec{};
  const Row row(st);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    detail::RowReader reader(row, 0);
    rec.fields(reader);
    RowWriter writer(csv, plan.shown);
    rec.fields(writer);
    csv += "\r\n";
  }
  if (rc != SQLITE_DONE) return {false, problem(file, R::Label, rc, raw)};
  query.reset();
  rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return {false, problem(file, R::Label, rc, raw)};
  return {true, {}};
}

constexpr const char* Usage =
    "usage: teeup-export [--club DIRECTORY] players|rounds|courses [--output FILE]\n";

// True when path is one of the club's own files, which the output must never replace.
bool isClubFile(const fs::path& club, const fs::path& path) {
  std::error_code ec;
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
  switch (table) {
    case Table::Players:
      return exportRecords<PlayerRecord>(club, csv);
    case Table::Rounds:
      return exportRecords<ScoreRecord>(club, csv);
    case Table::Courses:
      return exportRecords<CourseRecord>(club, csv);
  }
  return {false, "no such table"};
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

  std::string csv;
  const Result result = exportTable(club, *table, csv);
  if (!result.ok) {
    err << "teeup-export: " << result.message << '\n';
    return 1;
  }

  if (!output) {
    out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    out.flush();
    if (!out) {
      err << "teeup-export: cannot write the output\n";
      return 1;
    }
    return 0;
  }
  if (isClubFile(club, *output)) {
    err << "teeup-export: " << output->string()
        << " is a file of the club; name another file for the output\n";
    return 1;
  }
  errno = 0;
  std::ofstream file(*output, std::ios::binary | std::ios::trunc);
  file.write(csv.data(), static_cast<std::streamsize>(csv.size()));
  file.close();
  if (!file) {
    err << "teeup-export: cannot write " << output->string();
    if (errno != 0) err << " (" << std::strerror(errno) << ")";
    err << '\n';
    return 1;
  }
  return 0;
}

}  // namespace data::csv
