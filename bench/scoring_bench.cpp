// Opening the score table on the association's player with 20,000 rounds
// (bench/big_club.h): his handicaps recalculated, the averages of all his
// rounds, the header and the first page of rows, then leaving. Beside it,
// one aggregate query for the figures of the panel plus his 20 newest rows,
// in one read transaction.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_club.h"
#include "big_club.h"
#include "pair.h"
#include "platform/keys.h"
#include "screens/scores/scoring.h"

namespace {

using bench::big::LongPlayer;

// From the menu: the table opens on the player (files opened, recalculation,
// sums, header, rows), Enter goes to his list (its first page), Ctrl-Esc
// leaves and the files are closed again.
bench::Sides scoreTable(benchmark::State& state) {
  bench::BenchApp& b = bench::big::app();
  auto r = std::make_shared<bench::Reader>(bench::big::dir(), std::initializer_list{"SCORES"});
  auto& panel = r->query(
      "SELECT count(*), avg(\"OUT\"), avg(\"IN\"), avg(TOTAL), avg(GIR), avg(PUTTS), avg(DIF), "
      "avg(DIFPCT), avg(DIFFERENTIAL), avg(EAGLES), avg(BIRDIES), avg(PARS), avg(BOGEYS), "
      "avg(DBLBOGEYS), avg(OTHERS) FROM SCORES WHERE PLAYERNO = ?1");
  auto& newest = r->query(
      "SELECT TOURNEY, DATE, \"OUT\", \"IN\", TOTAL, DIFFERENTIAL, PUTTS, GIR, DIF, PAR3HOLES, "
      "RESORTNO FROM SCORES WHERE PLAYERNO = ?1 "
      "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO LIMIT 20");
  return {
      .program =
          [&b, &state] {
            b.app.scoringPlayer = LongPlayer;
            b.term.key(platform::key::Enter).key(platform::key::CtrlEsc);
            screens::SCOTU(b.app);
            bench::big::checkKeysUsed(state);
            state.counters["index"] = b.app.GLO.NEWINDEX;
          },
      .baseline =
          [r, &panel, &newest] {
            r->run([&] {
              panel.bind(1, LongPlayer).csv(r->out);
              newest.bind(1, LongPlayer).csv(r->out);
            });
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("ScoreTable20000Rounds", scoreTable);
  return true;
}();

}  // namespace
