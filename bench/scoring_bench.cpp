// Opening the score table on a player with 2,000 rounds: his handicaps
// recalculated (handicap::recalculatePlayer), the averages over all his rounds,
// the header and the first page of rows, then leaving; beside one plain
// SQLite query that reads the same rounds, every column, from the same file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "data/filemgr.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "screens/scores/scoring.h"

namespace {

constexpr std::int16_t Player = 7;
constexpr int Rounds = 2000;

// A club with the player's rounds (one a day, every fifth a tournament round,
// each with its hole scores), a neighbour on either side, one resort and
// course, and the trend settings 20 / 10 / 96.
class ScoringClub : public bench::BenchApp {
 public:
  ScoringClub() : BenchApp("scoring-bench") {
    clock.fixToday(platform::date::fromYmd(2026, 12, 22));
    app.CON.ROUNDSREQ = 20;
    app.CON.SCORESUSED = 10;
    app.CON.PERCENT = 96.0;
    app.CONTROL.add();
    app.RES.NUMBER = 1;
    app.RES.NAME = "Pine Valley Club";
    app.RESORTS.add();
    app.COU.RESORTNO = 1;
    app.COU.NUMBER = 1;
    app.COU.SLOPE = 125.0;
    app.COU.RATING = 71.2;
    for (int h = 1; h <= 18; ++h) app.COU.PAR(h) = 4;
    app.COURSES.add();
    for (std::int16_t p : {std::int16_t{Player - 1}, Player, std::int16_t{Player + 1}}) {
      app.PLAYER.clear();
      app.PLA.NUMBER = p;
      app.PLA.NAME = "Bench, Player";
      app.PLA.LASTNAME = "Bench";
      app.PLA.FIRSTNAME = "Player";
      app.PLA.SEX = "M";
      app.PLAYER.add();
      addRounds(p, p == Player ? Rounds : 30);
    }
    app.filemgr.closeAll();
    app.scoringPlayer = Player;
  }

 private:
  // One transaction for the set-up; the program itself writes one round at a time.
  void addRounds(std::int16_t player, int rounds) {
    std::string columns =
        "PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOURNEY, \"OUT\", \"IN\", "
        "TOTAL, DIFFERENTIAL, PUTTS, GIR, DIF, DIFPCT, PARS, BOGEYS";
    std::string values = "?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
    for (int h = 1; h <= 18; ++h) {
      columns += ", SCORE" + std::to_string(h);
      values += ", ?";
    }
    const std::string insert = "INSERT INTO SCORES (" + columns + ") VALUES (" + values + ")";
    const std::int32_t today = clock.today();
    bench::fill(dir / "SCORES.dat", insert.c_str(), rounds, [&](sqlite3_stmt* st, int i) {
      const int out = 38 + i % 7, in = 39 + i % 5;
      int c = 1;
      sqlite3_bind_int(st, c++, player);
      sqlite3_bind_int(st, c++, today - i);
      sqlite3_bind_int(st, c++, -(today - i));
      sqlite3_bind_int(st, c++, i % 5 == 0 ? 1 : 0);
      sqlite3_bind_int(st, c++, out);
      sqlite3_bind_int(st, c++, in);
      sqlite3_bind_int(st, c++, out + in);
      sqlite3_bind_double(st, c++, (out + in - 71.2) * 113 / 125.0);
      sqlite3_bind_int(st, c++, 30 + i % 6);
      sqlite3_bind_int(st, c++, i % 10);
      sqlite3_bind_int(st, c++, i % 14);
      sqlite3_bind_double(st, c++, (i % 14) * 100 / 18.0);
      sqlite3_bind_int(st, c++, 10);
      sqlite3_bind_int(st, c++, 8);
      for (int h = 1; h <= 18; ++h) sqlite3_bind_int(st, c++, 4 + (h + i) % 2);
    });
  }
};

ScoringClub& club() {
  static ScoringClub c;
  return c;
}

// From the menu: the table opens on the player (files opened, recalculation,
// sums, header, rows), Enter goes to his list (its first page), Ctrl-Esc
// leaves and the files are closed again.
void ScoreTableOpening(benchmark::State& state) {
  data::App& app = club().app;
  for (auto _ : state) {
    club().term.key(platform::key::Enter).key(platform::key::CtrlEsc);
    screens::SCOTU(app);
    benchmark::ClobberMemory();
  }
  state.counters["index"] = app.GLO.NEWINDEX;
  state.counters["trend"] = app.GLO.NEWTRENDINDEX;
}
BENCHMARK(ScoreTableOpening)->Unit(benchmark::kMillisecond);

// The player's rounds, newest first, every column read, in one statement.
void ScoreTablePlainQuery(benchmark::State& state) {
  bench::PlainQuery q(club().dir / "SCORES.dat", bench::RoundsNewestFirst);
  q.bind(1, std::int64_t{Player});
  int rows = 0;
  for (auto _ : state) rows = q.run();
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(ScoreTablePlainQuery)->Unit(benchmark::kMillisecond);

}  // namespace
