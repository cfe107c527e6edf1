#include "handicap/reduction.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/app.h"
#include "handicap/rounds.h"
#include "handicap/tenths.h"

namespace handicap {

namespace {

constexpr std::int64_t WindowDays = 365;
constexpr Tenths RequiredMargin = 30;  // more than 3.0 strokes
constexpr Tenths MinimumChange = 10;   // 1.0 or more

// The differentials of p's tournament rounds played on or after `since`,
// read through SCO.TOURNKEY, newest first.
std::vector<Tenths> recentTournamentDifferentials(data::App& app, std::int16_t p,
                                                  std::int64_t since) {
  std::vector<Tenths> out;
  app.SCO.PLAYERNO = p;
  app.SCO.TOURNEY = 1;
  data::clearField(app.SCO.NEGDATE, data::Clear::Lowest);
  app.SCORES.set(data::ScoreRecord::TOURNKEY);
  while (app.SCORES.next() && app.SCO.PLAYERNO == p) {
    if (app.SCO.TOURNEY == 0) continue;
    // Further tournament rounds along the key are older still.
    if (-static_cast<std::int64_t>(app.SCO.NEGDATE) < since) break;
    out.push_back(app.SCO.DIFFERENTIAL.units());
  }
  app.SCO.PLAYERNO = p;
  return out;
}

}  // namespace

void CALCHRED(data::App& app) {
  data::FileScope files(app, "CALCHRED");
  app.X_T.NOTE = "";
  if (!files.check(app.SCORES) || !files.check(app.PLAYER) || !files.check(app.COURSES)) return;
  const std::int16_t p = app.SCO.PLAYERNO;

  std::vector<Tenths> tournament =
      recentTournamentDifferentials(app, p, std::int64_t{app.con.clock().today()} - WindowDays);
  const int c = static_cast<int>(tournament.size());
  if (c < 2) return;
  std::partial_sort(tournament.begin(), tournament.begin() + 2, tournament.end());
  const Tenths t1 = tournament[0];
  const Tenths t2 = tournament[1];

  PlayerUpdate player(app, p);
  if (!player.found()) return;
  // The index I is stored negated: the test is t2 < I - 3.0.
  const Tenths current = -app.PLA.HCPINDEX.units();
  if (current - t2 <= RequiredMargin) return;

  const Tenths reduced = reducedIndex(t1, t2, c);
  if (std::abs(current - reduced) < MinimumChange) return;
  app.PLA.HCPINDEX = data::Dec<3, 1>::fromUnits(-reduced);
  app.PLA.REDUCED = 1;
  app.GLO.NEWINDEX = app.PLA.HCPINDEX.value();
  setNote(app, ReducedNote);
  player.save();
}

}  // namespace handicap
