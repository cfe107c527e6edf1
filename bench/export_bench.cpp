// teeup-export of the association's club (bench/big_club.h) as a child
// process, its output thrown away, beside `sqlite3 -csv` of the same rows and
// columns in the same order: the rounds (over a million) and the players.
// The pairs compare the peak memory of the two processes (their times are in
// the counters too); the export's is to stay flat as the club grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_club.h"
#include "big_club.h"
#include "child.h"
#include "pair.h"

namespace {

struct Table {
  const char* word;     // teeup-export's name for it
  const char* label;    // its file and table
  const char* order;    // its first key
  const char* leftOut;  // the column the export leaves out, if any
};

constexpr Table Rounds{"rounds", "SCORES", "PLAYERNO, NEGDATE, RESORTNO, COURSENO", "NEGDATE"};
constexpr Table Players{"players", "PLAYER", "NUMBER", ""};

// The query of the columns the export writes, in the order it writes them.
std::string sameRows(const Table& t) {
  bench::Reader r(bench::big::dir(), {t.label});
  auto& columns = r.query(std::string("SELECT name FROM pragma_table_info('") + t.label +
                          "') WHERE name NOT IN ('RECNO', '" + t.leftOut + "') ORDER BY cid");
  std::string list;
  while (columns.next()) list += (list.empty() ? "\"" : ", \"") + columns.text(0) + "\"";
  return "SELECT " + list + " FROM " + t.label + " ORDER BY " + t.order + ", RECNO";
}

bench::Sides exportOf(benchmark::State& state, const Table& t) {
  const std::string club = bench::big::dir().string();
  const std::string sqlite3 = bench::onPath("sqlite3");
  if (sqlite3.empty()) state.SkipWithError("sqlite3 is not installed");
  auto peak = std::make_shared<double>(0);
  auto run = [&state, peak](const std::vector<std::string>& argv) {
    const bench::ChildRun child = bench::runMeasured(argv);
    if (child.status != 0) state.SkipWithError((argv.front() + " failed").c_str());
    *peak = child.peakBytes;
  };
  return {
      .program =
          [run, club, &t] {
            run({FAIRWAY_EXPORT_BIN, "--club", club, t.word});
          },
      .baseline =
          [run, sqlite3, file = club + "/" + t.label + ".dat", sql = sameRows(t)] {
            run({sqlite3, "-readonly", "-csv", "-header", file, sql});
          },
      .peakBytes = [peak](bench::Side) { return *peak; },
  };
}

[[maybe_unused]] const bool registered = [] {
  // Seconds a run: one iteration each, and fewer repetitions.
  bench::pair("ExportRounds", [](benchmark::State& s) {
    return exportOf(s, Rounds);
  })->Repetitions(3);
  bench::pair("ExportPlayers", [](benchmark::State& s) { return exportOf(s, Players); });
  return true;
}();

}  // namespace
