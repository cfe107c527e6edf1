// Deleting a player with 2,000 rounds as the player form does (his rounds one
// by one through the rounds file, then the player, all in one transaction),
// beside one plain transaction that deletes the same rows with two DELETEs.
// Each side works on a club of its own, filled again before each run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

#include "bench_club.h"
#include "data/saving.h"
#include "pair.h"
#include "screens/players.h"

namespace {

constexpr int Rounds = 2000;
constexpr std::int16_t Player = 7;

void fillPlayerAndRounds(const std::filesystem::path& dir) {
  bench::fill(dir / "PLAYER.dat",
              "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME) VALUES (?1, 'X', 'X')", 1,
              [](sqlite3_stmt* st, int) { sqlite3_bind_int(st, 1, Player); });
  bench::fill(dir / "SCORES.dat",
              "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOTAL) "
              "VALUES (?1, 1, 1, ?2, -?2, 85)",
              Rounds, [](sqlite3_stmt* st, int i) {
                sqlite3_bind_int(st, 1, Player);
                sqlite3_bind_int(st, 2, 80000 + i);
              });
}

struct Clubs {
  bench::BenchApp program{"fairway-delete"};
  bench::BenchApp baseline{"fairway-delete-plain"};
  bench::Reader plain{baseline.dir, {"SCORES", "PLAYER"}};
  data::RecNo recno = 0;
};

bench::Sides deletePlayer(benchmark::State& state) {
  auto c = std::make_shared<Clubs>();
  return {
      .program =
          [c, &state] {
            data::App& app = c->program.app;
            data::atomically(app, [&] {
              app.SCO.PLAYERNO = Player;
              return screens::PLARIRP(app) && app.PLAYER.del(c->recno);
            });
            if (app.SCORES.records() != 0) state.SkipWithError("rounds left");
          },
      .baseline =
          [c] {
            c->plain.exec(
                "BEGIN; DELETE FROM SCORES WHERE PLAYERNO = 7; "
                "DELETE FROM PLAYER WHERE NUMBER = 7; COMMIT");
          },
      .prepare =
          [c, &state](bench::Side side) {
            if (side == bench::Side::Baseline) {
              fillPlayerAndRounds(c->baseline.dir);
              return;
            }
            data::App& app = c->program.app;
            fillPlayerAndRounds(c->program.dir);
            app.PLA.NUMBER = Player;
            if (!app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) state.SkipWithError("no player");
            c->recno = app.PLAYER.pointer();
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("DeletePlayerWithRounds", deletePlayer);
  return true;
}();

}  // namespace
