#include "handicap/index.h"

#include <algorithm>

#include "data/app.h"
#include "handicap/recalc.h"
#include "handicap/round_figures.h"
#include "handicap/rounds.h"
#include "rules/classic.h"

namespace handicap {

using rules::classic::UsgaRecentRounds;

void noteIndexLeft(data::App& app) {
  if (clubRules(app) == RuleSet::Classic && !rules::classic::figuresIndex(app.PLA.SEX.str()))
    setNote(app, rules::classic::IndexLeftNote);
}

namespace {
// What the summary shows of a round.
const data::Fields<data::ScoreRecord> Summary{"TOTAL", "DIFFERENTIAL", "WHSDIFF", "TOURNEY"};
}  // namespace

void FIND20SC(data::App& app) {
  lastTwentySummary(app, clubRules(app));
}

void lastTwentySummary(data::App& app, RuleSet rules) {
  data::FileScope files(app, "FIND20SC");
  app.X_R = {};
  if (!files.check(app.SCORES)) return;

  int i = 0;
  readLatestRounds(app, app.SCO.PLAYERNO, UsgaRecentRounds, Summary,
                   [&](const data::ScoreRecord& s, data::RecNo) {
                     ++i;
                     app.X_R.GROSS(i) = s.TOTAL;
                     app.X_R.DIFF(i) = differentialOf(rules, s);
                     if (s.TOURNEY == 1) app.X_R.TFLAG(i) = "T";
                   });
}

void COUNTPAR(data::App& app) {
  app.SCO.PAR3HOLES = static_cast<std::uint8_t>(
      std::count(app.COU.PAR.begin(), app.COU.PAR.end(), std::uint8_t{3}));
}

}  // namespace handicap
