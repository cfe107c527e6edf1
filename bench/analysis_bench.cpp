// The player game analysis of players with 20, 200 and 2,000 rounds: the one
// reading of the rounds both pages are worked out from, and the whole screen
// run from the keyboard (the number typed, page 2 and back, Esc); beside
// each, one plain query of the columns the analysis reads from those rounds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "pair.h"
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

// The strokes and to-par of every hole, the totals, and where and when.
std::function<void()> roundsRead(std::int16_t player) {
  auto r = std::make_shared<bench::Reader>(club().dir, std::initializer_list{"SCORES"});
  std::string holes;
  for (int h = 1; h <= 18; ++h)
    holes += ", SCORE" + std::to_string(h) + ", TOPAR" + std::to_string(h);
  auto& q = r->query("SELECT TOTAL, DIFFERENTIAL, DIF, GIR, PUTTS, DATE, RESORTNO, COURSENO" +
                     holes + " FROM SCORES WHERE PLAYERNO = ?1 " +
                     "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO");
  q.bind(1, player);
  return [r, &q] { r->run([&] { q.csv(r->out); }); };
}

bench::Sides analyseGame(benchmark::State& state) {
  const std::int16_t player = bench::playerOf(state.range(0));
  return {
      .program =
          [player, &state] {
            const rules::GameAnalysis g = screens::analyseGame(club().app, player);
            state.counters["rounds"] = static_cast<double>(g.rounds);
          },
      .baseline = roundsRead(player),
  };
}

// Opening the analysis, typing the number, PgDn, a key back, Esc.
bench::Sides bothPages(benchmark::State& state) {
  const std::int16_t player = bench::playerOf(state.range(0));
  return {
      .program =
          [player] {
            namespace key = platform::key;
            AnalysisClub& c = club();
            c.term.type(std::to_string(player)).key(key::Enter).key(key::PgDn);
            c.term.key(key::Enter).key(key::Esc);
            screens::FINDSCOR(c.app);
          },
      .baseline = roundsRead(player),
  };
}

void histories(benchmark::internal::Benchmark* b) {
  b->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("AnalyseGame", analyseGame)->Apply(histories);
  bench::pair("GameAnalysisBothPages", bothPages)->Apply(histories);
  return true;
}();

}  // namespace
