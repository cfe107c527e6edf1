// The player reports over 1,000 tagged players with 100 rounds each, on a
// club of 40 courses in 4 resorts: the scorecard, the course handicaps
// (about one page a player), the scoring analysis (about five pages a
// player, his rounds on five courses), the handicap cards and the two
// listings, each to its work file and the routing left with Esc; beside
// each, plain SQLite queries that read the same rows the same way (the
// players by record number, the courses once, a player's rounds by player). The pages written are
// in the counter "pages".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_club.h"
#include "platform/keys.h"
#include "reports/analysis.h"
#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/scorecard.h"

namespace {

constexpr int Players = 1000;
constexpr int RoundsEach = 100;
constexpr int Resorts = 4;
constexpr int CoursesEach = 10;

class ReportsClub : public bench::BenchApp {
 public:
  ReportsClub() : BenchApp("player-reports-bench") {
    app.GLO.REPORTFILE = "VOR1234.TMP";
    bench::fillPlayers(dir, Players);
    bench::fill(dir / "RESORTS.dat",
                "INSERT INTO RESORTS (NUMBER, NAME) VALUES (?1, 'Resort ' || ?1)", Resorts,
                [](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, 1, i + 1); });
    fillCourses();
    fillRounds();
  }

  // Tags every player and leaves the routing menu with Esc when the report
  // gets there.
  void prepare() {
    for (data::RecNo r = 1; r <= Players; ++r) app.GLO.TAGLIST.add(r);
    term.pause(1).key(platform::key::Esc);
  }

 private:
  void fillCourses() {
    std::string holes, values;
    for (int h = 1; h <= 18; ++h) {
      const std::string n = std::to_string(h);
      const std::string rank = std::to_string((h * 7) % 19);  // 1 to 18, each once
      holes += ", HCPHOLE" + n + ", PAR" + n + ", YARDS" + n + ", HCP" + n;
      values += ", " + rank + ", " + std::to_string(3 + h % 3) + ", " +
                std::to_string(150 + 20 * h) + ", " + rank;
    }
    bench::fill(
        dir / "COURSES.dat",
        ("INSERT INTO COURSES (RESORTNO, NUMBER, NAME, TEE, SLOPE, RATING, YARDAGE, "
         "TOTALPAR" +
         holes + ") VALUES (?1, ?2, 'Course ' || ?2, 'White', 110 + ?2 * 2, 71.5, 6120, 72" +
         values + ")")
            .c_str(),
        Resorts * CoursesEach, [](sqlite3_stmt* st, int i) {
          sqlite3_bind_int(st, 1, i / CoursesEach + 1);
          sqlite3_bind_int(st, 2, i % CoursesEach + 1);
        });
  }

  // Round i of player p: on one of five courses, a day apart.
  void fillRounds() {
    std::string values;
    for (int h = 1; h <= 18; ++h) {
      values +=
          ", 4 + (?4 + " + std::to_string(h) + ") % 3, 1 + (?4 + " + std::to_string(h) + ") % 2";
    }
    bench::fill(
        dir / "SCORES.dat",
        ("INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, OUT, \"IN\", TOTAL, "
         "PUTTS, GIR, PARS, BOGEYS, " +
         interleaved() + ") VALUES (?1, ?2, ?3, 40000 - ?4, ?4 - 40000, 45, 44, 89, 30, 6, 8, 7" +
         values + ")")
            .c_str(),
        Players * RoundsEach, [](sqlite3_stmt* st, int i) {
          const int player = i / RoundsEach, round = i % RoundsEach;
          const int course = (player * 7 + round % 5) % (Resorts * CoursesEach);
          sqlite3_bind_int(st, 1, player + 1);
          sqlite3_bind_int(st, 2, course / CoursesEach + 1);
          sqlite3_bind_int(st, 3, course % CoursesEach + 1);
          sqlite3_bind_int(st, 4, round);
        });
  }
  static std::string interleaved() {
    std::string s;
    for (int h = 1; h <= 18; ++h) {
      s += (h > 1 ? ", SCORE" : "SCORE") + std::to_string(h) + ", PUTTS" + std::to_string(h);
    }
    return s;
  }
};

ReportsClub& club() {
  static ReportsClub c;
  return c;
}

void report(benchmark::State& state, void (*procedure)(data::App&)) {
  ReportsClub& c = club();
  for (auto _ : state) {
    c.prepare();
    procedure(c.app);
  }
  state.counters["pages"] = static_cast<double>(c.app.GLO.REPORTPAGES);
}

void BM_Scorecard(benchmark::State& state) {
  club().app.GLO.SELRESORT = 1;
  club().app.GLO.SELCOURSE = 1;
  report(state, reports::PLASCARD);
}
BENCHMARK(BM_Scorecard)->Unit(benchmark::kMillisecond);

void BM_CourseHandicaps(benchmark::State& state) {
  report(state, reports::PLAHR_CH);
}
BENCHMARK(BM_CourseHandicaps)->Unit(benchmark::kMillisecond);

void BM_ScoringAnalysis(benchmark::State& state) {
  report(state, reports::SCORP_A);
}
BENCHMARK(BM_ScoringAnalysis)->Unit(benchmark::kMillisecond);

void BM_HandicapCards(benchmark::State& state) {
  report(state, reports::PLAHCARD);
}
BENCHMARK(BM_HandicapCards)->Unit(benchmark::kMillisecond);

void BM_SummaryListing(benchmark::State& state) {
  report(state, reports::PLALST);
}
BENCHMARK(BM_SummaryListing)->Unit(benchmark::kMillisecond);

void BM_PlayerListing(benchmark::State& state) {
  report(state, reports::PLAYRLST);
}
BENCHMARK(BM_PlayerListing)->Unit(benchmark::kMillisecond);

// The tagged players by record number, as every report reads them.
struct PlayersByRecord {
  bench::PlainQuery q{club().dir / "PLAYER.dat", "SELECT * FROM PLAYER WHERE RECNO = ?"};
  void read() {
    for (std::int64_t r = 1; r <= Players; ++r) {
      q.bind(1, r);
      benchmark::DoNotOptimize(q.run());
    }
  }
};

void BM_ScorecardPlainQuery(benchmark::State& state) {
  PlayersByRecord players;
  bench::PlainQuery course(club().dir / "COURSES.dat",
                           "SELECT * FROM COURSES WHERE RESORTNO = 1 AND NUMBER = 1");
  for (auto _ : state) {
    course.run();
    players.read();
  }
}
BENCHMARK(BM_ScorecardPlainQuery)->Unit(benchmark::kMillisecond);

void BM_CourseHandicapsPlainQuery(benchmark::State& state) {
  PlayersByRecord players;
  bench::PlainQuery courses(club().dir / "COURSES.dat",
                            "SELECT * FROM COURSES ORDER BY RESORTNO, NAME, TEE, NUMBER");
  bench::PlainQuery resorts(club().dir / "RESORTS.dat", "SELECT * FROM RESORTS");
  for (auto _ : state) {
    courses.run();
    resorts.run();
    players.read();
  }
}
BENCHMARK(BM_CourseHandicapsPlainQuery)->Unit(benchmark::kMillisecond);

// The players by record number, then the rounds of each as `sql` reads them.
void playersAndTheirRounds(benchmark::State& state, const std::string& sql) {
  PlayersByRecord players;
  bench::PlainQuery rounds(club().dir / "SCORES.dat", sql);
  for (auto _ : state) {
    players.read();
    for (std::int64_t p = 1; p <= Players; ++p) {
      rounds.bind(1, p);
      benchmark::DoNotOptimize(rounds.run());
    }
  }
}

void BM_ScoringAnalysisPlainQuery(benchmark::State& state) {
  playersAndTheirRounds(state,
                        "SELECT * FROM SCORES WHERE PLAYERNO = ? "
                        "ORDER BY PLAYERNO, RESORTNO, COURSENO, NEGDATE");
}
BENCHMARK(BM_ScoringAnalysisPlainQuery)->Unit(benchmark::kMillisecond);

// The listings read the players only.
void BM_ListingPlainQuery(benchmark::State& state) {
  PlayersByRecord players;
  for (auto _ : state) players.read();
}
BENCHMARK(BM_ListingPlainQuery)->Unit(benchmark::kMillisecond);

// The cards read each player's twenty most recent rounds.
void BM_HandicapCardsPlainQuery(benchmark::State& state) {
  playersAndTheirRounds(state, bench::RoundsNewestFirst + " LIMIT 20");
}
BENCHMARK(BM_HandicapCardsPlainQuery)->Unit(benchmark::kMillisecond);

}  // namespace
