// Deleting a player with 2,000 rounds as the player form does (his rounds one
// by one through the rounds file, then the player, all in one transaction),
// beside one plain transaction that deletes the same rows with two DELETEs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench_club.h"
#include "data/saving.h"
#include "screens/players.h"

namespace {

constexpr int Rounds = 2000;
constexpr std::int16_t Player = 7;

void fillPlayerAndRounds(const std::filesystem::path& dir) {
  bench::fill(dir / "PLAYER.dat",
              "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME) VALUES (?1, 'X', 'X')", 1,
              [](sqlite3_stmt* st, int) { sqlite3_bind_int(st, 1, Player); });
  bench::fill(dir / "SCORES.dat",
              "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOTAL) "
              "VALUES (?1, 1, 1, ?2, -?2, 85)",
              Rounds, [](sqlite3_stmt* st, int i) {
                sqlite3_bind_int(st, 1, Player);
                sqlite3_bind_int(st, 2, 80000 + i);
              });
}

void DeletePlayerWithRounds(benchmark::State& state) {
  bench::BenchApp b("fairway-delete");
  data::App& app = b.app;
  for (auto _ : state) {
    state.PauseTiming();
    fillPlayerAndRounds(b.dir);
    app.PLA.NUMBER = Player;
    if (!app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) state.SkipWithError("no player");
    const data::RecNo recno = app.PLAYER.pointer();
    state.ResumeTiming();
    data::atomically(app, [&] {
      app.SCO.PLAYERNO = Player;
      return screens::PLARIRP(app) && app.PLAYER.del(recno);
    });
  }
  if (app.SCORES.records() != 0) state.SkipWithError("rounds left");
}
BENCHMARK(DeletePlayerWithRounds)->Unit(benchmark::kMillisecond);

void DeletePlayerWithRoundsPlainQuery(benchmark::State& state) {
  bench::BenchApp b("fairway-delete-plain");
  sqlite3* db = bench::openLikeTheStore(b.dir / "SCORES.dat");
  const std::string players = (b.dir / "PLAYER.dat").string();
  sqlite3_stmt* attach = nullptr;
  bench::check(sqlite3_prepare_v2(db, "ATTACH ?1 AS P", -1, &attach, nullptr), db);
  sqlite3_bind_text(attach, 1, players.c_str(), -1, SQLITE_TRANSIENT);
  bench::check(sqlite3_step(attach), db);
  sqlite3_finalize(attach);
  for (auto _ : state) {
    state.PauseTiming();
    fillPlayerAndRounds(b.dir);
    state.ResumeTiming();
    bench::check(sqlite3_exec(db,
                              "BEGIN; DELETE FROM SCORES WHERE PLAYERNO = 7; "
                              "DELETE FROM P.PLAYER WHERE NUMBER = 7; COMMIT",
                              nullptr, nullptr, nullptr),
                 db);
  }
  sqlite3_close(db);
}
BENCHMARK(DeletePlayerWithRoundsPlainQuery)->Unit(benchmark::kMillisecond);

}  // namespace
