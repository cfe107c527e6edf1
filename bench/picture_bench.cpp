// Opening the handicap picture (reading the rounds it draws, the player,
// drawing it, Esc) for players with 20, 200 and 2,000 rounds, beside a plain
// read of what it draws in one read transaction: the player's two indexes
// and the date, mark, index and differential of his twenty newest rounds.
// The picture reads only those, so its time should not grow with the
// player's history.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_club.h"
#include "data/app.h"
#include "pair.h"
#include "platform/keys.h"
#include "screens/scores/hcp_picture.h"

namespace {

// One round a day, every fifth a tournament round, each posted with an index;
// a neighbour numbered after them all, whose rounds a reading that ran past
// its player would meet.
class PictureClub : public bench::BenchApp {
 public:
  PictureClub() : BenchApp("picture-bench") {
    // The rounds go in through SQLite itself while SCORES.dat is closed.
    app.PLAYER.open(dir);
    for (int n : {20, 200, 2000}) addPlayer(bench::playerOf(n), n);
    addPlayer(999, 30);
    app.SCORES.open(dir);  // open, as the score table has it
  }

 private:
  void addPlayer(std::int16_t number, int rounds) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = "Bench, Player";
    app.PLA.SEX = "M";
    app.PLA.HCPINDEX = -12.3;
    app.PLAYER.add();
    bench::fill(dir / "SCORES.dat",
                "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOURNEY, "
                "HCPINDEX, TOTAL, DIFFERENTIAL) VALUES (?1, 1, 1, ?2, -?2, ?3 % 5 = 0, "
                "-(10.0 + (?3 % 40) / 10.0), 80 + ?3 % 17, 8.0 + (?3 * 37 % 150) / 10.0)",
                rounds, [&](sqlite3_stmt* st, int i) {
                  sqlite3_bind_int(st, 1, number);
                  sqlite3_bind_int(st, 2, 40000 - i);
                  sqlite3_bind_int(st, 3, i);
                });
  }
};

PictureClub& club() {
  static PictureClub c;
  return c;
}

bench::Sides picture(benchmark::State& state) {
  PictureClub& c = club();
  const std::int16_t player = bench::playerOf(state.range(0));
  auto r = std::make_shared<bench::Reader>(c.dir, std::initializer_list{"SCORES", "PLAYER"});
  auto& figures = r->query("SELECT HCPINDEX, TRENDINDEX FROM PLAYER WHERE NUMBER = ?1");
  auto& rounds = r->query(
      "SELECT DATE, TOURNEY, HCPINDEX, DIFFERENTIAL FROM SCORES WHERE PLAYERNO = ?1 "
      "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO LIMIT 20");
  return {
      .program =
          [&c, player] {
            c.term.key(platform::key::Esc);
            c.app.SCO.PLAYERNO = player;
            screens::SCOHPIC(c.app);
          },
      .baseline =
          [r, &figures, &rounds, player] {
            r->run([&] {
              figures.bind(1, player).csv(r->out);
              rounds.bind(1, player).csv(r->out);
            });
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("OpenHandicapPicture", picture)
      ->Arg(20)
      ->Arg(200)
      ->Arg(2000)
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
