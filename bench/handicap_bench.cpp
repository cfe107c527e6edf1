// What the score table runs for one player after every return from the score
// form (CALC_HCP, LG_HCP, CALCHRED), beside one plain SQLite query that reads
// the same rounds from the same file, for players with 20, 200 and 2,000
// rounds. Run with --benchmark_filter to pick either side.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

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
class BenchClub {
 public:
  BenchClub() : dir_(makeDir()), app_(con_, dir_) {
    clock_.fixToday(platform::date::fromYmd(2024, 6, 15));
    // The rounds go in through SQLite itself: SCORES.dat stays closed here,
    // since an open record file keeps its file locked.
    for (data::RecordFileBase* f : app_.all()) {
      f->open(dir_, true);
      f->close();
    }
    app_.PLAYER.open(dir_);
    app_.CONTROL.open(dir_);
    app_.CON.ROUNDSREQ = 20;
    app_.CON.SCORESUSED = 10;
    app_.CON.PERCENT = 96.0;
    app_.CONTROL.add();
    addPlayer(1, 30, false);
    for (int n : {20, 200, 2000}) {
      addPlayer(static_cast<std::int16_t>(n), n, false);
      addPlayer(static_cast<std::int16_t>(ReducedPlayers + n), n, true);
    }
    addPlayer(30000, 30, false);
    app_.SCORES.open(dir_);  // open, as the score table has it
  }
  ~BenchClub() {
    app_.filemgr.closeAll();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  data::App& app() { return app_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static std::filesystem::path makeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hcp-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a club directory");
    return pattern;
  }

  void addPlayer(std::int16_t number, int rounds, bool goodTournaments) {
    app_.PLAYER.clear();
    app_.PLA.NUMBER = number;
    app_.PLA.NAME = "Bench Player";
    app_.PLA.SEX = "M";
    app_.PLAYER.add();
    // One transaction for the set-up; the program itself writes one round at a time.
    const std::int32_t today = clock_.today();
    bench::fill(dir_ / "SCORES.dat",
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

  std::filesystem::path dir_;
  platform::HeadlessBackend backend_;
  platform::Clock clock_;
  platform::Console con_{backend_, clock_};
  data::App app_;
};

// Where the plain query leaves what it read, so that the reading is not optimised away.
volatile double sink = 0;

BenchClub& club() {
  static BenchClub c;
  return c;
}

// The score table has the player and score files open while it recalculates.
// For a player without a reduction the figures come out as stored and nothing
// is written; for a reduced one CALC_HCP writes the index afresh and CALCHRED
// the reduced one, two committed writes every time.
void recalculate(benchmark::State& state, int player0) {
  data::App& app = club().app();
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
void ScoreTableRecalculation(benchmark::State& state) { recalculate(state, 0); }
void ScoreTableRecalculationReduced(benchmark::State& state) { recalculate(state, ReducedPlayers); }
BENCHMARK(ScoreTableRecalculation)->Arg(20)->Arg(200)->Arg(2000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScoreTableRecalculationReduced)->Arg(20)->Arg(200)->Arg(2000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);

// One committed rewrite of the player record: what each changed figure adds.
void PlayerWrite(benchmark::State& state) {
  data::App& app = club().app();
  app.PLA.NUMBER = 20;
  app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  for (auto _ : state) {
    app.PLA.COURSEHCP = app.PLA.COURSEHCP.units() == 0 ? 1.0 : 0.0;
    app.PLAYER.put();
  }
}
BENCHMARK(PlayerWrite)->Unit(benchmark::kMicrosecond);

// The player's rounds, newest first, every column read, in one statement.
void PlainQuery(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((club().dir() / "SCORES.dat").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT * FROM SCORES WHERE PLAYERNO = ? ORDER BY PLAYERNO, NEGDATE, RESORTNO, "
                     "COURSENO",
                     -1, &st, nullptr);
  std::int64_t rows = 0;
  for (auto _ : state) {
    sqlite3_bind_int64(st, 1, state.range(0));
    double sum = 0;
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const int cols = sqlite3_column_count(st);
      for (int c = 0; c < cols; ++c) {
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(st, c)); break;
          case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); break;
          case SQLITE_TEXT: sum += sqlite3_column_bytes(st, c); break;
          default: break;
        }
      }
      ++rows;
    }
    sqlite3_reset(st);
    sink = sum;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  state.SetComplexityN(state.range(0));
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(PlainQuery)->Arg(20)->Arg(200)->Arg(2000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);

}  // namespace
