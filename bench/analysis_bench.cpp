// The player game analysis of players with 20, 200 and 2,000 rounds: the one
// reading of the rounds both pages are worked out from, and the whole screen
// run from the keyboard (the number typed, page 2 and back, Esc), beside a
// plain SQLite query that reads the same rounds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "platform/keys.h"
#include "screens/game_analysis.h"

namespace {

class AnalysisClub : public bench::BenchApp {
 public:
  AnalysisClub() : BenchApp("analysis-bench") {
    app.PLAYER.open(dir);
    for (int n : {20, 200, 2000}) addPlayer(bench::playerOf(n), n);
    app.PLAYER.close();
  }

 private:
  void addPlayer(std::int16_t number, int rounds) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = "Bench, Player";
    app.PLAYER.add();
    std::string columns = "PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOTAL, DIFFERENTIAL";
    std::string values = "?1, 1, 1, ?2, -?2, 72 + ?3 % 17, 8.0 + (?3 % 90) / 10.0";
    for (int h = 1; h <= 18; ++h) {
      columns += ", SCORE" + std::to_string(h) + ", TOPAR" + std::to_string(h);
      values +=
          ", 4 + (?3 + " + std::to_string(h) + ") % 3, -((?3 + " + std::to_string(h) + ") % 3)";
    }
    bench::fill(dir / "SCORES.dat",
                ("INSERT INTO SCORES (" + columns + ") VALUES (" + values + ")").c_str(), rounds,
                [&](sqlite3_stmt* st, int i) {
                  sqlite3_bind_int(st, 1, number);
                  sqlite3_bind_int(st, 2, 40000 - i);
                  sqlite3_bind_int(st, 3, i);
                });
  }
};

AnalysisClub& club() {
  static AnalysisClub c;
  return c;
}

void AnalyseGame(benchmark::State& state) {
  data::App& app = club().app;
  const std::int16_t player = bench::playerOf(state.range(0));
  screens::GameAnalysis g;
  for (auto _ : state) {
    g = screens::analyseGame(app, player);
    benchmark::DoNotOptimize(g);
  }
  state.SetComplexityN(state.range(0));
  state.counters["rounds"] = static_cast<double>(g.rounds);
}
BENCHMARK(AnalyseGame)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Opening the analysis, typing the number, PgDn, a key back, Esc.
void GameAnalysisBothPages(benchmark::State& state) {
  AnalysisClub& c = club();
  namespace key = platform::key;
  for (auto _ : state) {
    c.term.type(std::to_string(bench::playerOf(state.range(0)))).key(key::Enter).key(key::PgDn);
    c.term.key(key::Enter).key(key::Esc);
    screens::FINDSCOR(c.app);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(GameAnalysisBothPages)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void AnalysisPlainQuery(benchmark::State& state) {
  bench::PlainQuery q(club().dir / "SCORES.dat", bench::RoundsNewestFirst);
  q.bind(1, std::int64_t{bench::playerOf(state.range(0))});
  int rows = 0;
  for (auto _ : state) rows = q.run();
  state.SetComplexityN(state.range(0));
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(AnalysisPlainQuery)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
