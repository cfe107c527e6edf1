// The player reports on the association's club (bench/big_club.h), each
// written to its work file and the routing left with Esc: the summary
// listing, the player listing and the handicap cards of all 9,999 players,
// and the scorecard, the course handicaps (about a page a player) and the
// scoring analysis (about five pages a player) of the first 1,000. Beside
// each, the plain query of the rows it prints, as CSV. The pages written are
// in the counter "pages".
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench_club.h"
#include "big_club.h"
#include "pair.h"
#include "platform/keys.h"
#include "reports/analysis.h"
#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/scorecard.h"

namespace {

constexpr int All = bench::big::Players;
constexpr int Some = 1000;

// Every column of every hole: SCORE1, ..., SCORE18.
std::string holes(const char* run) {
  std::string s;
  for (int h = 1; h <= 18; ++h) s += std::string(h > 1 ? ", " : "") + run + std::to_string(h);
  return s;
}

// The report `procedure` over the first `tagged` players (record numbers 1
// to `tagged`, which are their player numbers too), beside `baseline`,
// which reads them through `reader` in one read transaction.
bench::Sides report(benchmark::State& state, void (*procedure)(data::App&), int tagged,
                    std::shared_ptr<bench::Reader> reader, std::function<void()> baseline) {
  bench::BenchApp& b = bench::big::app();
  return {
      .program =
          [&b, &state, procedure] {
            procedure(b.app);
            bench::big::checkKeysUsed(state);
            state.counters["pages"] = b.app.GLO.REPORTPAGES;
            if (b.app.GLO.REPORTPAGES == 0) state.SkipWithError("no report");
          },
      .baseline = [reader, baseline = std::move(baseline)] { reader->run(baseline); },
      .prepare =
          [&b, tagged](bench::Side side) {
            if (side != bench::Side::Program) return;
            for (data::RecNo r = 1; r <= tagged; ++r) b.app.GLO.TAGLIST.add(r);
            b.term.pause(1).key(platform::key::Esc);
          },
  };
}

std::shared_ptr<bench::Reader> reader(std::initializer_list<const char*> tables) {
  return std::make_shared<bench::Reader>(bench::big::dir(), tables);
}

// The players' columns a report prints, in tag order.
bench::Reader::Query& players(bench::Reader& r, const std::string& columns) {
  return r.query("SELECT " + columns + " FROM PLAYER WHERE RECNO <= ?1 ORDER BY RECNO");
}

// A listing of every player: one SELECT of the columns it prints.
bench::Sides listing(benchmark::State& state, void (*procedure)(data::App&),
                     const std::string& columns) {
  auto r = reader({"PLAYER"});
  auto& q = players(*r, columns);
  return report(state, procedure, All, r, [r, &q] { q.bind(1, All).csv(r->out); });
}

// Number, name, the two indexes and the two phones.
bench::Sides summaryListing(benchmark::State& state) {
  return listing(state, reports::PLALST,
                 "NUMBER, CASE WHEN FIRSTNAME = '' THEN LASTNAME ELSE NAME END, HCPINDEX, "
                 "TRENDINDEX, HOMEPHONE, WORKPHONE");
}

bench::Sides playerListing(benchmark::State& state) {
  return listing(state, reports::PLAYRLST,
                 "NUMBER, NAME, HOMEPHONE, HCPINDEX, ADDRESS1, ADDRESS2, WORKPHONE, "
                 "TRENDINDEX, CITY, STATE, ZIP");
}

// A card's player columns, then his 20 newest rounds' gross, tournament
// mark and differential, all in one read transaction.
bench::Sides handicapCards(benchmark::State& state) {
  auto r = reader({"PLAYER", "SCORES"});
  auto& p = players(*r, "NUMBER, FIRSTNAME, LASTNAME, HCPINDEX, COURSEHCP, TRENDINDEX, REDUCED");
  auto& rounds = r->query(
      "SELECT TOTAL, TOURNEY, DIFFERENTIAL FROM SCORES WHERE PLAYERNO = ?1 "
      "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO LIMIT 20");
  return report(state, reports::PLAHCARD, All, r, [r, &p, &rounds] {
    p.bind(1, All);
    while (p.next()) {
      p.row(r->out);
      rounds.bind(1, p.integer(0)).csv(r->out);
    }
  });
}

// The course of the card, then the players' names and indexes.
bench::Sides scorecard(benchmark::State& state) {
  bench::big::app().app.GLO.SELRESORT = 1;
  bench::big::app().app.GLO.SELCOURSE = 1;
  auto r = reader({"PLAYER", "COURSES", "RESORTS"});
  auto& course =
      r->query("SELECT r.NAME, c.NAME, c.TEE, c.SLOPE, c.YARDAGE, c.TOTALPAR, " + holes("YARDS") +
               ", " + holes("PAR") + ", " + holes("HCP") + ", " + holes("HCPHOLE") +
               " FROM COURSES c LEFT JOIN RESORTS r ON r.NUMBER = c.RESORTNO "
               "WHERE c.RESORTNO = 1 AND c.NUMBER = 1");
  auto& p = players(*r, "FIRSTNAME, LASTNAME, HCPINDEX, TRENDINDEX");
  return report(state, reports::PLASCARD, Some, r, [r, &course, &p] {
    course.csv(r->out);
    p.bind(1, Some).csv(r->out);
  });
}

// The rows it prints: every player with every course and its handicap there.
bench::Sides courseHandicaps(benchmark::State& state) {
  auto r = reader({"PLAYER", "COURSES", "RESORTS"});
  auto& q = r->query(
      "SELECT p.NUMBER, p.NAME, p.HCPINDEX, s.NAME, c.NAME, c.TEE, c.TOTALPAR, c.YARDAGE, "
      "c.RATING, c.SLOPE, round(p.HCPINDEX * c.SLOPE / 113) "
      "FROM PLAYER p CROSS JOIN COURSES c LEFT JOIN RESORTS s ON s.NUMBER = c.RESORTNO "
      "WHERE p.RECNO <= ?1 ORDER BY p.RECNO, c.RESORTNO, c.NAME, c.TEE, c.NUMBER");
  return report(state, reports::PLAHR_CH, Some, r, [r, &q] { q.bind(1, Some).csv(r->out); });
}

// The players, then all their rounds by course, every hole's strokes and
// putts with the round's counts, in one read transaction.
bench::Sides scoringAnalysis(benchmark::State& state) {
  auto r = reader({"PLAYER", "SCORES", "COURSES", "RESORTS"});
  auto& p = players(*r, "NUMBER, NAME, HCPINDEX, TRENDINDEX");
  auto& courses = r->query(
      "SELECT c.RESORTNO, c.NUMBER, s.NAME, c.NAME, c.TEE, c.SLOPE, c.RATING "
      "FROM COURSES c LEFT JOIN RESORTS s ON s.NUMBER = c.RESORTNO");
  auto& rounds = r->query("SELECT PLAYERNO, RESORTNO, COURSENO, DATE, " + holes("SCORE") +
                          ", \"OUT\", \"IN\", TOTAL, " + holes("PUTTS") +
                          ", PUTTS, GIR, EAGLES, BIRDIES, PARS, BOGEYS, DBLBOGEYS, OTHERS "
                          "FROM SCORES WHERE PLAYERNO BETWEEN 1 AND ?1 "
                          "ORDER BY PLAYERNO, RESORTNO, COURSENO, NEGDATE");
  return report(state, reports::SCORP_A, Some, r, [r, &p, &courses, &rounds] {
    p.bind(1, Some).csv(r->out);
    courses.csv(r->out);
    rounds.bind(1, Some).csv(r->out);
  });
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("SummaryListing", summaryListing);
  bench::pair("PlayerListing", playerListing);
  bench::pair("HandicapCards", handicapCards);
  bench::pair("Scorecard", scorecard);
  bench::pair("CourseHandicaps", courseHandicaps);
  bench::pair("ScoringAnalysis", scoringAnalysis);
  return true;
}();

}  // namespace
