// Benchmark clubs filled straight through SQLite in one transaction per file
// (the record files' own writes sync every record, far too slow for 100,000),
// and a plain SQLite query to run beside the record files on the same data.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/app.h"
#include "data/filemgr.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless.h"

namespace bench {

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

// A player's rounds, newest first, as the date key reads them.
inline const std::string RoundsNewestFirst =
    "SELECT * FROM SCORES WHERE PLAYERNO = ? ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO";

// A last name spread over the alphabet, not in the order the players are added.
inline std::string lastName(int i) {
  const unsigned h = static_cast<unsigned>(i) * 2654435761u;
  std::string s;
  for (int k = 0; k < 6; ++k) s += static_cast<char>('A' + (h >> (k * 5)) % 26);
  return s;
}

// Runs sql n times in one transaction, bind(stmt, i) filling in row i.
template <class Bind>
void fill(const std::filesystem::path& file, const char* sql, int n, Bind bind) {
  sqlite3* db = nullptr;
  check(sqlite3_open(file.c_str(), &db), db);
  check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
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
  fill(dir / "PLAYER.dat",
       "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME, FIRSTNAME, CITY, HCPINDEX, SEX) "
       "VALUES (?1, ?2 || ' ' || ?3, ?3, ?2, 'Springfield', -12.3, 'M')",
       players, [](sqlite3_stmt* st, int i) {
         sqlite3_bind_int(st, 1, i + 1);
         sqlite3_bind_text(st, 2, ("First" + std::to_string(i % 97)).c_str(), -1, SQLITE_TRANSIENT);
         sqlite3_bind_text(st, 3, lastName(i).c_str(), -1, SQLITE_TRANSIENT);
       });
}

// A running program for a benchmark: a fresh club directory with every record
// file made empty and closed, a headless terminal and the App over them, with
// the file-manager table registered. The directory goes with the object.
struct BenchApp {
  explicit BenchApp(const char* stem) : dir(makeDir(stem)), app(con, dir) {
    for (data::RecordFileBase* f : app.all()) {
      f->open(dir, true);
      f->close();
    }
    data::C_FILMGR(app, 0, 0);
  }
  ~BenchApp() {
    app.filemgr.closeAll();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  std::filesystem::path dir;
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;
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

// A plain query on one file, reading every column of every row it returns.
class PlainQuery {
 public:
  PlainQuery(const std::filesystem::path& file, const std::string& sql)
      : db_(openLikeTheStore(file)) {
    check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st_, nullptr), db_);
  }
  ~PlainQuery() {
    sqlite3_finalize(st_);
    sqlite3_close(db_);
  }
  PlainQuery(const PlainQuery&) = delete;
  PlainQuery& operator=(const PlainQuery&) = delete;

  void bind(int i, const std::string& text) {
    sqlite3_bind_text(st_, i, text.c_str(), -1, SQLITE_TRANSIENT);
  }
  void bind(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }

  int run() {
    int rows = 0;
    const int cols = sqlite3_column_count(st_);
    while (sqlite3_step(st_) == SQLITE_ROW) {
      for (int c = 0; c < cols; ++c) {
        switch (sqlite3_column_type(st_, c)) {
          case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(st_, c));
            break;
          case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(st_, c));
            break;
          default:
            benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
        }
      }
      ++rows;
    }
    sqlite3_reset(st_);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

}  // namespace bench
