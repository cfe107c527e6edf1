// The secretary's utilities on the association's club (bench/big_club.h):
//
// - the revision run over its 9,999 players, 100 rounds each (one with
//   20,000), on a copy of the club whose figures one run has brought up to
//   date, as a club finds them the night after a run; beside it, the rows the
//   rules read, plainly in one read transaction: each player's 20 newest
//   differentials, his tournament rounds of the last 365 days and his figures;
// - the verified backup of the club's files (a million rounds) beside
//   `sqlite3` making an `.backup` of each of the same files, and beside
//   `sqlite3` making it and running the integrity check on each copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_club.h"
#include "big_club.h"
#include "child.h"
#include "data/backup.h"
#include "handicap/recalc.h"
#include "pair.h"
#include "platform/keys.h"
#include "reports/revision.h"

namespace {

namespace fs = std::filesystem;
namespace big = bench::big;

constexpr int WindowDays = 365;

// A copy of the association's club of its own, since the run writes.
struct RevisionClub {
  fs::path dir = bench::makeDir("fairway-bench-revision");
  std::unique_ptr<bench::BenchApp> program;

  RevisionClub() {
    for (const auto& e : fs::directory_iterator(big::dir()))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    program = std::make_unique<bench::BenchApp>(dir);
    program->clock.fixToday(big::today());
    // The figures brought up to date once, in one save: the record files'
    // own saves sync every player, far too slow for a fixture.
    data::App& app = program->app;
    data::Transaction tx(app.club());
    for (int p = 1; p <= big::Players; ++p)
      handicap::recalculatePlayer(app, static_cast<std::int16_t>(p));
    tx.commit();
    app.releaseReads();
  }
  ~RevisionClub() {
    program.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

RevisionClub& revisionClub() {
  static RevisionClub c;
  return c;
}

bench::Sides revisionRun(benchmark::State& state) {
  RevisionClub& c = revisionClub();
  auto r = std::make_shared<bench::Reader>(c.dir, std::initializer_list{"SCORES", "PLAYER"});
  auto& newest = r->query(bench::LatestDifferentials);
  auto& tournaments = r->query(bench::TournamentDifferentials);
  auto& figures = r->query(
      "SELECT SEX, HCPINDEX, TRENDINDEX, REDUCED, COURSEHCP, TRENDCHCP FROM PLAYER "
      "WHERE NUMBER = ?1");
  const std::int64_t windowStart = -(std::int64_t{big::today()} - WindowDays);
  return {
      .program =
          [&c, &state] {
            // The key that closes the run's window, after a pause so that
            // the run does not read it as typed meanwhile.
            c.program->term.pause(1).key(platform::key::Enter);
            const reports::Revision run = reports::reviseHandicaps(c.program->app);
            state.counters["players"] = run.revised;
            state.counters["changed"] = static_cast<double>(run.changed.size());
            if (run.revised != big::Players) state.SkipWithError("the run did not revise everyone");
          },
      .baseline =
          [r, &newest, &tournaments, &figures, windowStart] {
            r->run([&] {
              for (int p = 1; p <= big::Players; ++p) {
                newest.bind(1, p).csv(r->out);
                tournaments.bind(1, p).bind(2, windowStart).csv(r->out);
                figures.bind(1, p).csv(r->out);
              }
            });
          },
  };
}

// Each side writes into a folder of its own, emptied before it runs; the
// folder goes with the repetition. The shell's script opens every record
// file of the club in turn and makes an `.backup` of it; when `checked`, it
// then runs the integrity check on the copy with the program's cache: what
// the program's verified backup costs at the least.
bench::Sides backup(benchmark::State& state, bool checked) {
  const std::string sqlite3 = bench::onPath("sqlite3");
  if (sqlite3.empty()) state.SkipWithError("sqlite3 is not installed");
  auto into = std::shared_ptr<fs::path>(new fs::path(bench::makeDir("fairway-bench-backups")),
                                        [](fs::path* p) {
                                          std::error_code ec;
                                          fs::remove_all(*p, ec);
                                          delete p;
                                        });
  const fs::path shell = *into / "shell";
  const fs::path script = *into / "backup.sql";
  {
    std::ofstream out(script);
    for (const auto& e : fs::directory_iterator(big::dir())) {
      if (e.path().extension() != ".dat") continue;
      const fs::path copy = shell / e.path().filename();
      out << ".open '" << e.path().string() << "'\n.backup '" << copy.string() << "'\n";
      if (checked)
        out << ".open '" << copy.string()
            << "'\nPRAGMA cache_size = -16384;\nPRAGMA integrity_check;\n";
    }
  }
  const std::string command = sqlite3 + " -batch < '" + script.string() + "' > /dev/null";
  const data::backup::Stamp taken{big::today(), 22 * 60};
  return {
      .program =
          [&state, into, taken] {
            const data::backup::Result r =
                data::backup::backupClub(big::dir(), *into / "program", taken);
            if (!r.ok) state.SkipWithError(r.message.c_str());
          },
      .baseline =
          [&state, command] {
            if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 .backup failed");
          },
      .prepare =
          [into, shell](bench::Side side) {
            std::error_code ec;
            fs::remove_all(side == bench::Side::Program ? *into / "program" : shell, ec);
            fs::create_directories(shell);
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  // Seconds a run: one iteration each, and fewer repetitions.
  bench::pair("RevisionRun", revisionRun)->Repetitions(3);
  bench::pair("BackupClub", [](benchmark::State& s) { return backup(s, false); })->Repetitions(3);
  bench::pair("BackupClubChecked", [](benchmark::State& s) {
    return backup(s, true);
  })->Repetitions(3);
  return true;
}();

}  // namespace
