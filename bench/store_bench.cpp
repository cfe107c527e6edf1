// Reading along a key through the record files, each case beside one plain
// SQLite query that reads the same rows: a player's 1,000 rounds newest first
// through SCO:DATEKEY, and a 16-row page of PLA:NAMEKEY at the start, the
// middle and the end of a 100,000-player file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/records.h"
#include "data/store.h"

namespace {

constexpr int Players = 100000;
constexpr int Rounds = 1000;
constexpr std::int16_t Player = 500;  // the player whose rounds are read
constexpr int PageRows = 16;

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(db));
}

std::string lastName(int i) {
  // Spread over the alphabet, not in the order the players are added.
  const unsigned h = static_cast<unsigned>(i) * 2654435761u;
  std::string s;
  for (int k = 0; k < 6; ++k) s += static_cast<char>('A' + (h >> (k * 5)) % 26);
  return s;
}

// A club with the two files, filled in one transaction each.
struct Club {
  Club() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairway-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    {
      data::PlayerRecord pla;
      data::RecordFile<data::PlayerRecord> players{pla};
      players.open(dir, true);
      data::ScoreRecord sco;
      data::RecordFile<data::ScoreRecord> scores{sco};
      scores.open(dir, true);
    }
    fill("PLAYER.dat",
         "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME, FIRSTNAME, CITY, HCPINDEX, SEX) "
         "VALUES (?1, ?2 || ' ' || ?3, ?3, ?2, 'Springfield', -12.3, 'M')",
         Players, [](sqlite3_stmt* st, int i) {
           sqlite3_bind_int(st, 1, i + 1);
           sqlite3_bind_text(st, 2, ("First" + std::to_string(i % 97)).c_str(), -1,
                             SQLITE_TRANSIENT);
           sqlite3_bind_text(st, 3, lastName(i).c_str(), -1, SQLITE_TRANSIENT);
         });
    // The player's rounds between those of his neighbours in number.
    fill(
        "SCORES.dat",
        "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOTAL, "
        "SCORE1, SCORE18, DIFFERENTIAL, FAIRWAY1) VALUES (?1, 1, ?2, ?3, -?3, 85, 4, 5, 12.4, 'Y')",
        3 * Rounds, [](sqlite3_stmt* st, int i) {
          sqlite3_bind_int(st, 1, Player - 1 + i % 3);
          sqlite3_bind_int(st, 2, 1 + i % 4);
          sqlite3_bind_int(st, 3, 80000 + i);
        });
    middleName = lastName(Players / 2);
  }
  ~Club() { std::filesystem::remove_all(dir); }

  template <class Bind>
  void fill(const char* file, const char* sql, int n, Bind bind) {
    sqlite3* db = nullptr;
    check(sqlite3_open((dir / file).c_str(), &db), db);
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

  std::filesystem::path dir;
  std::string middleName;
};

Club& club() {
  static Club c;
  return c;
}

// A plain query on the same file, reading every column of every row.
struct PlainQuery {
  PlainQuery(const char* file, const char* sql, const std::string& param = {}) {
    sqlite3_open_v2((club().dir / file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
    if (!param.empty()) sqlite3_bind_text(st, 1, param.c_str(), -1, SQLITE_TRANSIENT);
  }
  ~PlainQuery() {
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  int run() {
    int rows = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < cols; ++c) {
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
            break;
          case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            break;
          default:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
      }
      ++rows;
    }
    sqlite3_reset(st);
    return rows;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
};

void BM_StoreRoundsOfAPlayer(benchmark::State& state) {
  data::ScoreRecord sco;
  data::RecordFile<data::ScoreRecord> scores{sco};
  scores.open(club().dir);
  for (auto _ : state) {
    scores.clear();
    sco.PLAYERNO = Player;
    data::clearField(sco.NEGDATE, data::Clear::Lowest);
    scores.set(data::ScoreRecord::DATEKEY);
    int n = 0;
    while (scores.next() && sco.PLAYERNO == Player) ++n;
    if (n != Rounds) state.SkipWithError("wrong number of rounds");
  }
}
BENCHMARK(BM_StoreRoundsOfAPlayer)->Unit(benchmark::kMicrosecond);

void BM_SqliteRoundsOfAPlayer(benchmark::State& state) {
  PlainQuery q("SCORES.dat",
               "SELECT * FROM SCORES WHERE PLAYERNO = 500 ORDER BY NEGDATE, RESORTNO, COURSENO");
  for (auto _ : state)
    if (q.run() != Rounds) state.SkipWithError("wrong number of rounds");
}
BENCHMARK(BM_SqliteRoundsOfAPlayer)->Unit(benchmark::kMicrosecond);

enum Where { Start, Middle, End };

void BM_StoreNamePage(benchmark::State& state) {
  const auto where = static_cast<Where>(state.range(0));
  data::PlayerRecord pla;
  data::RecordFile<data::PlayerRecord> players{pla};
  players.open(club().dir);
  for (auto _ : state) {
    players.clear(where == End ? data::Clear::Highest : data::Clear::Lowest);
    if (where == Middle) pla.LASTNAME = club().middleName;
    players.set(data::PlayerRecord::NAMEKEY);
    int n = 0;
    while (n < PageRows && (where == End ? players.previous() : players.next())) ++n;
    if (n != PageRows) state.SkipWithError("short page");
  }
}
BENCHMARK(BM_StoreNamePage)->Arg(Start)->Arg(Middle)->Arg(End)->Unit(benchmark::kMicrosecond);

void BM_SqliteNamePage(benchmark::State& state) {
  const auto where = static_cast<Where>(state.range(0));
  const char* sql =
      where == Start ? "SELECT * FROM PLAYER ORDER BY LASTNAME, FIRSTNAME LIMIT 16"
      : where == Middle
          ? "SELECT * FROM PLAYER WHERE LASTNAME >= ? ORDER BY LASTNAME, FIRSTNAME LIMIT 16"
          : "SELECT * FROM PLAYER ORDER BY LASTNAME DESC, FIRSTNAME DESC LIMIT 16";
  PlainQuery q("PLAYER.dat", sql, where == Middle ? club().middleName : std::string());
  for (auto _ : state)
    if (q.run() != PageRows) state.SkipWithError("short page");
}
BENCHMARK(BM_SqliteNamePage)->Arg(Start)->Arg(Middle)->Arg(End)->Unit(benchmark::kMicrosecond);

}  // namespace
