// What the score table runs for one player after every return from the score
// form (his index, trend index and reduction worked out again), for players
// with 20, 200, 2,000 and 20,000 rounds; beside it, what the rules need read
// plainly in one read transaction: the differentials of the 20 newest rounds
// (the index and the trend), the tournament rounds of the last 365 days
// through the tournament key, and the player's figures. Then one committed
// rewrite of a player record beside one plain UPDATE.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "handicap/recalc.h"
#include "pair.h"
#include "platform/date.h"

namespace {

constexpr int HistoryLengths[] = {20, 200, 2000, 20000};
constexpr int WindowDays = 365;

// A club with, for each size n, two players of n rounds (one a day, every
// fifth a tournament round): player n / 10, whose tournament rounds are
// ordinary, and player n / 10 + 1, whose tournament rounds are good enough
// for a reduction; neighbours on either side; the trend settings 20 / 10 / 96.
class BenchClub : public bench::BenchApp {
 public:
  BenchClub() : BenchApp("hcp-bench") {
    clock.fixToday(platform::date::fromYmd(2024, 6, 15));
    // The rounds go in through SQLite itself, while SCORES.dat is closed: an
    // open record file keeps its file locked.
    app.PLAYER.open(dir);
    app.CONTROL.open(dir);
    app.COURSES.open(dir);
    app.CON.ROUNDSREQ = 20;
    app.CON.SCORESUSED = 10;
    app.CON.PERCENT = 96.0;
    app.CONTROL.add();
    addPlayer(1, 30, false);
    for (int n : HistoryLengths) {
      addPlayer(ordinary(n), n, false);
      addPlayer(reduced(n), n, true);
    }
    addPlayer(bench::MaxPlayers, 30, false);
    app.SCORES.open(dir);  // open, as the score table has it
  }

  static std::int16_t ordinary(std::int64_t n) { return bench::playerOf(n); }
  static std::int16_t reduced(std::int64_t n) { return static_cast<std::int16_t>(n / 10 + 1); }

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

// For a player without a reduction the figures come out as stored and nothing
// is written; for a reduced one the index is written afresh and then the
// reduced one, two committed writes every time.
bench::Sides recalculation(benchmark::State& state, std::int16_t player) {
  BenchClub& c = club();
  auto r = std::make_shared<bench::Reader>(c.dir, std::initializer_list{"SCORES", "PLAYER"});
  auto& newest = r->query(bench::LatestDifferentials);
  auto& tournaments = r->query(bench::TournamentDifferentials);
  auto& figures =
      r->query("SELECT SEX, HCPINDEX, TRENDINDEX, REDUCED FROM PLAYER WHERE NUMBER = ?1");
  const std::int64_t windowStart = -(std::int64_t{c.clock.today()} - WindowDays);
  state.counters["rounds"] = static_cast<double>(state.range(0));
  return {
      .program =
          [&c, &state, player] {
            const std::int64_t before = c.app.SCORES.recordsRead();
            handicap::recalculatePlayer(c.app, player);
            state.counters["rounds read"] =
                static_cast<double>(c.app.SCORES.recordsRead() - before);
            state.counters["reduced"] = c.app.PLA.REDUCED;
          },
      .baseline =
          [r, &newest, &tournaments, &figures, player, windowStart] {
            r->run([&] {
              newest.bind(1, player).csv(r->out);
              tournaments.bind(1, player).bind(2, windowStart).csv(r->out);
              figures.bind(1, player).csv(r->out);
            });
          },
  };
}

bench::Sides ordinaryPlayer(benchmark::State& state) {
  return recalculation(state, BenchClub::ordinary(state.range(0)));
}

bench::Sides reducedPlayer(benchmark::State& state) {
  return recalculation(state, BenchClub::reduced(state.range(0)));
}

// A course handicap changed and saved, the record file's way and the plain
// way, on two players so that neither rewrites what the other just wrote.
bench::Sides playerWrite(benchmark::State&) {
  BenchClub& c = club();
  data::App& app = c.app;
  app.PLA.NUMBER = bench::playerOf(20);
  app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  const data::RecNo recno = app.PLAYER.pointer();
  app.releaseReads();
  auto r = std::make_shared<bench::Reader>(c.dir, std::initializer_list{"PLAYER"});
  auto& update = r->query("UPDATE PLAYER SET COURSEHCP = 1 - COURSEHCP WHERE NUMBER = 1");
  return {
      .program =
          [&app, recno] {
            app.PLA.COURSEHCP = app.PLA.COURSEHCP.units() == 0 ? 1.0 : 0.0;
            app.PLAYER.put(recno);
            app.releaseReads();
          },
      .baseline = [r, &update] { r->run([&] { update.next(); }); },
  };
}

void histories(benchmark::internal::Benchmark* b) {
  for (int n : HistoryLengths) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("ScoreTableRecalculation", ordinaryPlayer)->Apply(histories);
  bench::pair("ScoreTableRecalculationReduced", reducedPlayer)->Apply(histories);
  bench::pair("PlayerWrite", playerWrite)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
