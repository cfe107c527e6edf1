// Benchmark clubs filled straight through SQLite in one transaction per file
// (the record files' own writes sync every record, far too slow for a large
// club), and the plain reader the baselines read them with.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/filemgr.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless.h"

namespace bench {

// The highest player number the number field takes.
inline constexpr int MaxPlayers = 9999;

inline void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(db));
}

inline std::filesystem::path makeDir(const char* stem) {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a club directory");
  return tmpl;
}

// The player with n rounds: a number the screens' three digits can take.
inline std::int16_t playerOf(std::int64_t n) {
  return static_cast<std::int16_t>(n / 10);
}

// What the classic rules read of a player's rounds, as a plain query: his 20
// newest differentials, and those of his tournament rounds since a day
// (?2, negated).
inline const std::string LatestDifferentials =
    "SELECT DIFFERENTIAL FROM SCORES WHERE PLAYERNO = ?1 "
    "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO LIMIT 20";
inline const std::string TournamentDifferentials =
    "SELECT DIFFERENTIAL FROM SCORES WHERE PLAYERNO = ?1 AND TOURNEY = 1 AND NEGDATE <= ?2 "
    "ORDER BY PLAYERNO, TOURNEY, NEGDATE";

// A last name spread over the alphabet, not in the order the players are added.
inline std::string lastName(int i) {
  const unsigned h = static_cast<unsigned>(i) * 2654435761u;
  std::string s;
  for (int k = 0; k < 6; ++k) s += static_cast<char>('A' + (h >> (k * 5)) % 26);
  return s;
}

// Runs sql n times in one transaction, bind(stmt, i) filling in row i. The
// file is a fixture: it is not synced while it fills.
template <class Bind>
void fill(const std::filesystem::path& file, const char* sql, int n, Bind bind) {
  sqlite3* db = nullptr;
  check(sqlite3_open(file.c_str(), &db), db);
  check(sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA cache_size=-262144; BEGIN", nullptr,
                     nullptr, nullptr),
        db);
  sqlite3_stmt* st = nullptr;
  check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
  for (int i = 0; i < n; ++i) {
    bind(st, i);
    check(sqlite3_step(st), db);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
}

// `players` players with names from lastName(), numbered from 1.
inline void fillPlayers(const std::filesystem::path& dir, int players) {
  if (players > MaxPlayers) throw std::invalid_argument("more players than numbers");
  fill(dir / "PLAYER.dat",
       "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME, FIRSTNAME, CITY, HCPINDEX, SEX) "
       "VALUES (?1, ?3 || ', ' || ?2, ?3, ?2, 'Springfield', -12.3, 'M')",
       players, [](sqlite3_stmt* st, int i) {
         sqlite3_bind_int(st, 1, i + 1);
         sqlite3_bind_text(st, 2, ("First" + std::to_string(i % 97)).c_str(), -1, SQLITE_TRANSIENT);
         sqlite3_bind_text(st, 3, lastName(i).c_str(), -1, SQLITE_TRANSIENT);
       });
}

// A running program for a benchmark: a club directory with every record
// file there (made empty in a fresh one) and closed, a headless terminal and
// the App over them, with the file-manager table registered.
struct BenchApp {
  // A fresh directory, which goes with the object.
  explicit BenchApp(const char* stem) : BenchApp(makeDir(stem), true) {}
  // A club that exists already, left as it is.
  explicit BenchApp(const std::filesystem::path& club) : BenchApp(club, false) {}
  ~BenchApp() {
    app.filemgr.closeAll();
    std::error_code ec;
    if (owned) std::filesystem::remove_all(dir, ec);
  }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  std::filesystem::path dir;
  bool owned;
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;

 private:
  BenchApp(std::filesystem::path club, bool fresh)
      : dir(std::move(club)), owned(fresh), app(con, dir) {
    for (data::RecordFileBase* f : app.all()) {
      f->open(dir, true);
      f->close();
    }
    data::C_FILMGR(app, 0, 0);
  }
};

// A connection opened as the record files open theirs: read and write, no
// mutex, normal locking with the same busy timeout, a rollback journal and a
// full sync, so that a baseline pays what the store pays.
inline sqlite3* openLikeTheStore(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
        db);
  sqlite3_busy_timeout(db, data::BusyTimeoutMs);
  check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr,
                     nullptr),
        db);
  return db;
}

// The baselines' reader: what a well-written tool does with the club. One
// connection over the files it needs (the first opened, the others attached
// under their table's name), each statement prepared once, and the rows
// written as CSV text into `out` the way `sqlite3 -csv` writes them: every
// column as SQLite's text, quoted where needed, lines ended by CR LF. Inside
// Google Benchmark this stands for the sqlite3 shell, without the start of a
// process that would swamp the small cases.
class Reader {
 public:
  class Query {
   public:
    Query(sqlite3* db, const std::string& sql);
    ~Query() { sqlite3_finalize(st_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int i, std::int64_t v) {
      sqlite3_bind_int64(st_, i, v);
      return *this;
    }
    Query& bind(int i, const std::string& text) {
      sqlite3_bind_text(st_, i, text.c_str(), -1, SQLITE_TRANSIENT);
      return *this;
    }
    // The next row; false, and the statement reset, after the last.
    bool next();
    std::int64_t integer(int col) const { return sqlite3_column_int64(st_, col); }
    std::string text(int col) const {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
      return t != nullptr ? t : "";
    }
    // The current row as one CSV line at the end of out.
    void row(std::string& out) const;
    // Every row as CSV lines; how many there were.
    int csv(std::string& out);

   private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
  };

  Reader(const std::filesystem::path& dir, std::initializer_list<const char*> tables);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Prepared once; lives as long as the reader.
  Query& query(const std::string& sql);
  void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_); }
  // One run of a baseline: out emptied, fn in one transaction, and the
  // text it wrote kept from the optimizer.
  template <class F>
  void run(F&& fn) {
    out.clear();
    exec("BEGIN");
    fn();
    exec("COMMIT");
    benchmark::DoNotOptimize(out.data());
  }

  std::string out;

 private:
  sqlite3* db_ = nullptr;
  std::vector<std::unique_ptr<Query>> queries_;
};

inline Reader::Query::Query(sqlite3* db, const std::string& sql) : db_(db) {
  check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr), db);
}

inline bool Reader::Query::next() {
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  sqlite3_reset(st_);
  check(rc, db_);
  return false;
}

inline void Reader::Query::row(std::string& out) const {
  const int cols = sqlite3_column_count(st_);
  for (int c = 0; c < cols; ++c) {
    if (c > 0) out += ',';
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    const std::string_view s(text != nullptr ? text : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(st_, c)));
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
      out += s;
      continue;
    }
    out += '"';
    for (char ch : s) {
      if (ch == '"') out += '"';
      out += ch;
    }
    out += '"';
  }
  out += "\r\n";
}

inline int Reader::Query::csv(std::string& out) {
  int rows = 0;
  for (; next(); ++rows) row(out);
  return rows;
}

inline Reader::Reader(const std::filesystem::path& dir, std::initializer_list<const char*> tables) {
  bool first = true;
  for (const char* table : tables) {
    const std::string file = (dir / (std::string(table) + ".dat")).string();
    if (first) {
      db_ = openLikeTheStore(file);
      first = false;
      continue;
    }
    Query attach(db_, "ATTACH ?1 AS " + std::string(table));
    attach.bind(1, file).next();
  }
}

inline Reader::~Reader() {
  queries_.clear();
  sqlite3_close(db_);
}

inline Reader::Query& Reader::query(const std::string& sql) {
  queries_.push_back(std::make_unique<Query>(db_, sql));
  return *queries_.back();
}

}  // namespace bench
