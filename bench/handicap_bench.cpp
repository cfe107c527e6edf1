// What the score table runs for one player after every return from the score
// form (CALC_HCP, LG_HCP, CALCHRED), beside one plain SQLite query that reads
// the same rounds from the same file, for players with 20, 200 and 2,000
// rounds. Run with --benchmark_filter to pick either side.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "handicap/index.h"
#include "handicap/reduction.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"

namespace {

constexpr int ReducedPlayers = 10000;

// A club with, for each size n, two players of n rounds (one a day, every
// fifth a tournament round): player n, whose tournament rounds are ordinary,
// and player 10000 + n, whose tournament rounds are good enough for a
// reduction; neighbours on either side; the trend settings 20 / 10 / 96.
class BenchClub : public bench::BenchApp {
 public:
  BenchClub() : BenchApp("hcp-bench") {
    clock.fixToday(platform::date::fromYmd(2024, 6, 15));
    // The rounds go in through SQLite itself, while SCORES.dat is closed: an
    // open record file keeps its file locked.
    app.PLAYER.open(dir);
    app.CONTROL.open(dir);
    app.CON.ROUNDSREQ = 20;
    app.CON.SCORESUSED = 10;
    app.CON.PERCENT = 96.0;
    app.CONTROL.add();
    addPlayer(1, 30, false);
    for (int n : {20, 200, 2000}) {
      addPlayer(static_cast<std::int16_t>(n), n, false);
      addPlayer(static_cast<std::int16_t>(ReducedPlayers + n), n, true);
    }
    addPlayer(30000, 30, false);
    app.SCORES.open(dir);  // open, as the score table has it
  }

 private:
  void addPlayer(std::int16_t number, int rounds, bool goodTournaments) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = "Bench Player";
    app.PLA.SEX = "M";
    app.PLAYER.add();
    // One transaction for the set-up; the program itself writes one round at a time.
    const std::int32_t today = clock.today();
    bench::fill(dir / "SCORES.dat",
                "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOURNEY, "
                "TOTAL, DIFFERENTIAL) VALUES (?, 1, 1, ?, ?, ?, ?, ?)",
                rounds, [&](sqlite3_stmt* st, int i) {
                  sqlite3_bind_int(st, 1, number);
                  sqlite3_bind_int(st, 2, today - i);
                  sqlite3_bind_int(st, 3, -(today - i));
                  const bool tourney = i % 5 == 0;
                  const int tenths = !tourney          ? 120 + (i * 37) % 150
                                     : goodTournaments ? 60 + i % 7
                                                       : 250 + i % 9;
                  sqlite3_bind_int(st, 4, tourney ? 1 : 0);
                  sqlite3_bind_int(st, 5, 80 + i % 17);
                  sqlite3_bind_double(st, 6, tenths / 10.0);
                });
  }
};

BenchClub& club() {
  static BenchClub c;
  return c;
}

// The score table has the player and score files open while it recalculates.
// For a player without a reduction the figures come out as stored and nothing
// is written; for a reduced one CALC_HCP writes the index afresh and CALCHRED
// the reduced one, two committed writes every time.
void recalculate(benchmark::State& state, int player0) {
  data::App& app = club().app;
  const auto player = static_cast<std::int16_t>(player0 + state.range(0));
  for (auto _ : state) {
    app.SCO.PLAYERNO = player;
    handicap::CALC_HCP(app);
    handicap::LG_HCP(app);
    handicap::CALCHRED(app);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
  state.counters["index"] = app.GLO.NEWINDEX;
  state.counters["reduced"] = app.PLA.REDUCED;
}
void ScoreTableRecalculation(benchmark::State& state) {
  recalculate(state, 0);
}
void ScoreTableRecalculationReduced(benchmark::State& state) {
  recalculate(state, ReducedPlayers);
}
BENCHMARK(ScoreTableRecalculation)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScoreTableRecalculationReduced)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

// One committed rewrite of the player record: what each changed figure adds.
void PlayerWrite(benchmark::State& state) {
  data::App& app = club().app;
  app.PLA.NUMBER = 20;
  app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  for (auto _ : state) {
    app.PLA.COURSEHCP = app.PLA.COURSEHCP.units() == 0 ? 1.0 : 0.0;
    app.PLAYER.put(app.PLAYER.pointer());
  }
}
BENCHMARK(PlayerWrite)->Unit(benchmark::kMicrosecond);

// The player's rounds, newest first, every column read, in one statement.
void PlainQuery(benchmark::State& state) {
  bench::PlainQuery q(club().dir / "SCORES.dat",
                      "SELECT * FROM SCORES WHERE PLAYERNO = ? ORDER BY PLAYERNO, NEGDATE, "
                      "RESORTNO, COURSENO");
  q.bind(1, std::int64_t{state.range(0)});
  int rows = 0;
  for (auto _ : state) rows = q.run();
  state.SetComplexityN(state.range(0));
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(PlainQuery)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
