// What the score table runs for one player after every return from the score
// form when the club keeps the World Handicap System, for players with 20,
// 2,000 and 20,000 rounds, one a day: the rules read the latest 20 rounds and
// those of the low index's year, so the work stops growing at a year of
// rounds. Beside it, those rows read plainly in one read transaction: the
// figures the rules need of every round from the newest back to the year's
// start, the course they were played on, and the player's figures.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "handicap/recalc.h"
#include "pair.h"
#include "platform/date.h"

namespace {

constexpr int HistoryLengths[] = {20, 2000, 20000};
constexpr int LowIndexDays = 365;

// A club that keeps the World rules with, for each size n, a player of n
// rounds on course 1 (70.0 / 113, par 72), one a day, each with its World
// figures and the index it was posted with; neighbours on either side.
class WorldClub : public bench::BenchApp {
 public:
  WorldClub() : BenchApp("world-bench") {
    clock.fixToday(platform::date::fromYmd(2024, 6, 15));
    app.PLAYER.open(dir);
    app.CONTROL.open(dir);
    app.COURSES.open(dir);
    app.CON.ROUNDSREQ = 20;
    app.CON.SCORESUSED = 10;
    app.CON.PERCENT = 96.0;
    app.CON.RULES = data::ControlRecord::WorldRules;
    app.CONTROL.add();
    app.COU.RESORTNO = 1;
    app.COU.NUMBER = 1;
    app.COU.NAME = "North";
    app.COU.RATING = 70.0;
    app.COU.SLOPE = 113.0;
    app.COU.TOTALPAR = 72;
    app.COURSES.add();
    addPlayer(1, 30);
    for (int n : HistoryLengths) addPlayer(bench::playerOf(n), n);
    addPlayer(bench::MaxPlayers, 30);
    app.SCORES.open(dir);  // open, as the score table has it
  }

 private:
  void addPlayer(std::int16_t number, int rounds) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = "Bench Player";
    app.PLA.SEX = "M";
    app.PLA.HOMERESORT = 1;
    app.PLA.HOMECOURSE = 1;
    app.PLAYER.add();
    const std::int32_t today = clock.today();
    bench::fill(dir / "SCORES.dat",
                "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, HCPINDEX, "
                "TOTAL, DIFFERENTIAL, ADJGROSS, WHSDIFF) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?)",
                rounds, [&](sqlite3_stmt* st, int i) {
                  const int tenths = 120 + (i * 37) % 150;
                  sqlite3_bind_int(st, 1, number);
                  sqlite3_bind_int(st, 2, today - i);
                  sqlite3_bind_int(st, 3, -(today - i));
                  sqlite3_bind_double(st, 4, -(150 + i % 40) / 10.0);
                  sqlite3_bind_int(st, 5, 80 + i % 17);
                  sqlite3_bind_double(st, 6, tenths / 10.0);
                  sqlite3_bind_int(st, 7, 80 + i % 17);
                  sqlite3_bind_double(st, 8, tenths / 10.0);
                });
  }
};

WorldClub& club() {
  static WorldClub c;
  return c;
}

bench::Sides recalculation(benchmark::State& state) {
  WorldClub& c = club();
  const std::int16_t player = bench::playerOf(state.range(0));
  auto r =
      std::make_shared<bench::Reader>(c.dir, std::initializer_list{"SCORES", "PLAYER", "COURSES"});
  // The rounds from the newest back to the start of the low index's year,
  // the 365 days before the second newest; a round a day, that year holds
  // the newest 20 too.
  auto& rounds = r->query(
      "SELECT DATE, RESORTNO, COURSENO, HCPINDEX, DIFFERENTIAL, ADJGROSS, PCC, WHSDIFF "
      "FROM SCORES WHERE PLAYERNO = ?1 AND NEGDATE <= ?2 "
      "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO");
  auto& course =
      r->query("SELECT RATING, SLOPE, TOTALPAR FROM COURSES WHERE RESORTNO = 1 AND NUMBER = 1");
  auto& figures = r->query(
      "SELECT SEX, HCPINDEX, TRENDINDEX, LOWINDEX, COURSEHCP, TRENDCHCP FROM PLAYER "
      "WHERE NUMBER = ?1");
  const std::int64_t yearStart = -(std::int64_t{c.clock.today()} - 1 - LowIndexDays);
  state.counters["rounds"] = static_cast<double>(state.range(0));
  return {
      .program =
          [&c, &state, player] {
            const std::int64_t before = c.app.SCORES.recordsRead();
            handicap::recalculatePlayer(c.app, player);
            state.counters["rounds read"] =
                static_cast<double>(c.app.SCORES.recordsRead() - before);
          },
      .baseline =
          [r, &rounds, &course, &figures, player, yearStart] {
            r->run([&] {
              rounds.bind(1, player).bind(2, yearStart).csv(r->out);
              course.csv(r->out);
              figures.bind(1, player).csv(r->out);
            });
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  auto* b = bench::pair("WorldRecalculation", recalculation);
  for (int n : HistoryLengths) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
