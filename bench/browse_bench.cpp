// A keypress in the player table on a 100,000-player file, through the real
// table on a headless terminal: Down at the page's edge, PgDn, Ctrl-PgDn (with
// Ctrl-PgUp between), and the locator's repositioning after its pause. Beside
// each, the store's plain query for the rows that key shows: one 16-row page
// of the name key. Then Alt-T and Alt-F in the player report table, which tag
// and reverse every one of the players, beside the plain query that reads
// every record number in name order.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "data/filemgr.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "reports/player_table.h"
#include "screens/players.h"

namespace {

namespace key = platform::key;

constexpr int Players = 100000;
constexpr int KeysPerRun = 200;

// The 100,000 players, filled through SQLite.
struct TableClub : bench::BenchApp {
  TableClub() : BenchApp("fairway-browse-bench") { bench::fillPlayers(dir, Players); }
};

TableClub& club() {
  static TableClub c;
  return c;
}

// Runs the player table on a script of KeysPerRun keys made by `key(i)`,
// after `lead` (keys that bring the table to where the measured keys start).
template <class Script>
void runTable(benchmark::State& state, std::initializer_list<int> lead, Script script) {
  TableClub& c = club();
  for (auto _ : state) {
    c.term.keys(lead);
    for (int i = 0; i < KeysPerRun; ++i) script(c.term, i);
    c.term.key(key::Esc);
    c.app.GLO.ACTION = data::action::Done;
    screens::PLATU(c.app);
  }
  state.SetItemsProcessed(state.iterations() * KeysPerRun);
}

void BM_TableDownAtPageEdge(benchmark::State& state) {
  runTable(state, {key::End}, [](platform::HeadlessBackend& t, int) { t.key(key::Down); });
}
BENCHMARK(BM_TableDownAtPageEdge)->Unit(benchmark::kMillisecond);

void BM_TablePageDown(benchmark::State& state) {
  runTable(state, {}, [](platform::HeadlessBackend& t, int) { t.key(key::PgDn); });
}
BENCHMARK(BM_TablePageDown)->Unit(benchmark::kMillisecond);

void BM_TableCtrlPageDown(benchmark::State& state) {
  runTable(state, {}, [](platform::HeadlessBackend& t, int i) {
    t.key(i % 2 == 0 ? key::CtrlPgDn : key::CtrlPgUp);
  });
}
BENCHMARK(BM_TableCtrlPageDown)->Unit(benchmark::kMillisecond);

void BM_TableLocator(benchmark::State& state) {
  // A letter, the pause that repositions, and Home to clear the locator.
  runTable(state, {}, [](platform::HeadlessBackend& t, int i) {
    t.key('A' + (i * 7) % 26).pause(600).key(key::Home);
  });
}
BENCHMARK(BM_TableLocator)->Unit(benchmark::kMillisecond);

// The plain query for one page of the name key from a name on.
void BM_SqliteTablePage(benchmark::State& state) {
  bench::PlainQuery q(club().dir / "PLAYER.dat",
                      "SELECT * FROM PLAYER WHERE (LASTNAME, FIRSTNAME) >= (?, '') "
                      "ORDER BY LASTNAME, FIRSTNAME, RECNO LIMIT 16");
  int i = 0;
  for (auto _ : state) {
    q.bind(1, std::string(1, static_cast<char>('A' + (i++ * 7) % 26)));
    if (q.run() != 16) state.SkipWithError("short page");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteTablePage)->Unit(benchmark::kMicrosecond);

// Tagging every player, then reversing every tag (which empties the list
// again), in the player report table.
void BM_TagEveryPlayerAndReverse(benchmark::State& state) {
  TableClub& c = club();
  for (auto _ : state) {
    c.term.key(key::alt('T')).key(key::alt('F')).key(key::Esc);
    reports::SCORPMEM(c.app);
  }
  state.SetItemsProcessed(state.iterations() * 2 * Players);
}
BENCHMARK(BM_TagEveryPlayerAndReverse)->Unit(benchmark::kMillisecond);

void BM_SqliteEveryPlayerInNameOrder(benchmark::State& state) {
  bench::PlainQuery q(club().dir / "PLAYER.dat",
                      "SELECT RECNO FROM PLAYER ORDER BY LASTNAME, FIRSTNAME, RECNO");
  for (auto _ : state) {
    if (q.run() != Players) state.SkipWithError("short list");
  }
  state.SetItemsProcessed(state.iterations() * Players);
}
BENCHMARK(BM_SqliteEveryPlayerInNameOrder)->Unit(benchmark::kMillisecond);

}  // namespace
