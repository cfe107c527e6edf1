// Reading along a key through the record files, each case beside one plain
// SQLite query that reads the same rows: a player's 1,000 rounds newest first
// through SCO:DATEKEY, and a 16-row page of PLA:NAMEKEY at the start, the
// middle and the end of a 100,000-player file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_club.h"
#include "data/records.h"
#include "data/store.h"

namespace {

constexpr int Players = 100000;
constexpr int Rounds = 1000;
constexpr std::int16_t Player = 500;  // the player whose rounds are read
constexpr int PageRows = 16;

// A club with the two files, filled in one transaction each.
struct Club {
  Club() : dir(bench::makeDir("fairway-bench")) {
    {
      data::PlayerRecord pla;
      data::RecordFile<data::PlayerRecord> players{pla};
      players.open(dir, true);
      data::ScoreRecord sco;
      data::RecordFile<data::ScoreRecord> scores{sco};
      scores.open(dir, true);
    }
    bench::fillPlayers(dir, Players);
    // The player's rounds between those of his neighbours in number.
    bench::fill(
        dir / "SCORES.dat",
        "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOTAL, "
        "SCORE1, SCORE18, DIFFERENTIAL, FAIRWAY1) VALUES (?1, 1, ?2, ?3, -?3, 85, 4, 5, 12.4, 'Y')",
        3 * Rounds, [](sqlite3_stmt* st, int i) {
          sqlite3_bind_int(st, 1, Player - 1 + i % 3);
          sqlite3_bind_int(st, 2, 1 + i % 4);
          sqlite3_bind_int(st, 3, 80000 + i);
        });
    middleName = bench::lastName(Players / 2);
  }
  ~Club() { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string middleName;
};

Club& club() {
  static Club c;
  return c;
}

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
  bench::PlainQuery q(
      club().dir / "SCORES.dat",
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
  bench::PlainQuery q(club().dir / "PLAYER.dat", sql);
  if (where == Middle) q.bind(1, club().middleName);
  for (auto _ : state)
    if (q.run() != PageRows) state.SkipWithError("short page");
}
BENCHMARK(BM_SqliteNamePage)->Arg(Start)->Arg(Middle)->Arg(End)->Unit(benchmark::kMicrosecond);

}  // namespace
