#include "handicap/recalc.h"

#include "handicap/index.h"
#include "handicap/reduction.h"

namespace handicap {

void recalculatePlayer(data::App& app, std::int16_t p) {
  const data::ScoreRecord kept = app.SCO;
  const data::PlayerRecord player = app.PLA;
  const data::TempWork work = app.X_T;
  const data::RecNo at = app.SCORES.pointer();
  app.SCO.PLAYERNO = p;
  CALC_HCP(app);
  LG_HCP(app);
  CALCHRED(app);
  if (at != 0) app.SCORES.get(at);
  app.SCO = kept;
  app.PLA = player;
  const auto note = app.X_T.NOTE;
  app.X_T = work;
  app.X_T.NOTE = note;
}

}  // namespace handicap
