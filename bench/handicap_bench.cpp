// What the score table runs for one player after every return from the score
// form (handicap::recalculatePlayer), for players with 20, 200, 2,000 and
// 20,000 rounds, beside plain SQLite queries on the same file: one that reads
// the rounds the rules need (the latest 20 for the index and the trend, the
// tournament rounds of the last 365 days) and one that
// reads all of the player's rounds. Run with --benchmark_filter to pick one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "handicap/recalc.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"

namespace {

constexpr int HistoryLengths[] = {20, 200, 2000, 20000};
constexpr int ReducedPlayers = 10000;
constexpr int IndexRounds = 20;
constexpr int TrendRounds = 20;
constexpr int WindowDays = 365;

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
    app.COURSES.open(dir);
    app.CON.ROUNDSREQ = TrendRounds;
    app.CON.SCORESUSED = 10;
    app.CON.PERCENT = 96.0;
    app.CONTROL.add();
    addPlayer(1, 30, false);
    for (int n : HistoryLengths) {
      addPlayer(static_cast<std::int16_t>(n), n, false);
      addPlayer(static_cast<std::int16_t>(ReducedPlayers + n), n, true);
    }
    addPlayer(32000, 30, false);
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

// Every benchmark of a player runs once for each length of history.
void histories(benchmark::internal::Benchmark* b) {
  for (int n : HistoryLengths) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BenchClub& club() {
  static BenchClub c;
  return c;
}

// The score table has the player, score, course and control files open while
// it recalculates. The figures come out as stored, reduced or not, and
// nothing is written.
void recalculate(benchmark::State& state, int player0) {
  data::App& app = club().app;
  const auto player = static_cast<std::int16_t>(player0 + state.range(0));
  for (auto _ : state) {
    handicap::recalculatePlayer(app, player);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
  state.counters["index"] = app.GLO.NEWINDEX;
  app.PLA.NUMBER = player;
  app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  state.counters["reduced"] = app.PLA.REDUCED;
  const std::int64_t before = app.SCORES.recordsRead();
  handicap::recalculatePlayer(app, player);
  state.counters["rounds read"] = static_cast<double>(app.SCORES.recordsRead() - before);
}
void ScoreTableRecalculation(benchmark::State& state) {
  recalculate(state, 0);
}
void ScoreTableRecalculationReduced(benchmark::State& state) {
  recalculate(state, ReducedPlayers);
}
// The recalculation reads what the rules need, so its cost does not grow with
// the history.
BENCHMARK(ScoreTableRecalculation)->Apply(histories)->Complexity(benchmark::o1);
BENCHMARK(ScoreTableRecalculationReduced)->Apply(histories)->Complexity(benchmark::o1);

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

// The rounds the three rules read, every column, one statement each: the 20
// newest for the index and the trend, and the tournament rounds of the last
// 365 days through the tournament key.
void RulesQuery(benchmark::State& state) {
  const std::filesystem::path file = club().dir / "SCORES.dat";
  const std::string latest = bench::RoundsNewestFirst + " LIMIT ?";
  bench::PlainQuery index(file, latest);
  bench::PlainQuery tournament(file,
                               "SELECT * FROM SCORES WHERE PLAYERNO = ? AND TOURNEY = 1 AND "
                               "NEGDATE <= ? ORDER BY PLAYERNO, TOURNEY, NEGDATE");
  const std::int64_t player = state.range(0);
  index.bind(1, player);
  index.bind(2, std::int64_t{IndexRounds});
  tournament.bind(1, player);
  tournament.bind(2, -(std::int64_t{club().clock.today()} - WindowDays));
  int rows = 0;
  for (auto _ : state) rows = index.run() + tournament.run();
  state.SetComplexityN(state.range(0));
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(RulesQuery)->Apply(histories)->Complexity(benchmark::o1);

// The player's rounds, newest first, every column read, in one statement.
void PlainQuery(benchmark::State& state) {
  bench::PlainQuery q(club().dir / "SCORES.dat", bench::RoundsNewestFirst);
  q.bind(1, std::int64_t{state.range(0)});
  int rows = 0;
  for (auto _ : state) rows = q.run();
  state.SetComplexityN(state.range(0));
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(PlainQuery)->Apply(histories)->Complexity(benchmark::oNLogN);

}  // namespace
