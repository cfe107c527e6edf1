#include "handicap/recalc.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/app.h"
#include "handicap/course_handicap.h"
#include "handicap/rounds.h"
#include "rules/classic.h"

namespace handicap {

namespace {

namespace classic = rules::classic;

using Index = data::Dec<3, 1>;

classic::Round roundOf(const data::ScoreRecord& s) {
  return {s.DIFFERENTIAL.units(), -static_cast<classic::Day>(s.NEGDATE), s.TOURNEY == 1};
}

// The rounds of player p the classic rules read (classic::Rounds): the latest
// `latest` through SCO.DATEKEY and, when the year reaches back beyond them,
// his tournament rounds since `since` from the oldest day read on, through
// SCO.TOURNKEY, which lists them newest first too.
std::vector<classic::Round> readRounds(data::App& app, std::int16_t p, std::size_t latest,
                                       classic::Day since) {
  std::vector<classic::Round> rounds;
  std::vector<data::RecNo> oldestDay;  // the rounds read of the oldest day read
  forLatestRounds(app, p, latest, [&](const data::ScoreRecord& s) {
    const classic::Round r = roundOf(s);
    if (!rounds.empty() && rounds.back().date != r.date) oldestDay.clear();
    oldestDay.push_back(app.SCORES.pointer());
    rounds.push_back(r);
  });
  // Fewer rounds than asked for are all of them, and every tournament round
  // of the year is among rounds that reach back beyond it.
  if (rounds.size() < latest || rounds.back().date < since) return rounds;

  const classic::Day oldest = rounds.back().date;
  app.SCO.PLAYERNO = p;
  app.SCO.TOURNEY = 1;
  app.SCO.NEGDATE = static_cast<std::int32_t>(-oldest);
  app.SCORES.set(data::ScoreRecord::TOURNKEY);
  while (app.SCORES.next() && app.SCO.PLAYERNO == p && app.SCO.TOURNEY == 1) {
    const classic::Round r = roundOf(app.SCO);
    // Further tournament rounds along the key are older still.
    if (r.date < since) break;
    if (r.date == oldest &&
        std::find(oldestDay.begin(), oldestDay.end(), app.SCORES.pointer()) != oldestDay.end()) {
      continue;
    }
    rounds.push_back(r);
  }
  app.SCO.PLAYERNO = p;
  return rounds;
}

// The figures into the player record in PLA, read by its key, with his course
// handicaps on his home course; written (when `write`) only when one changed,
// since rewriting an unchanged record would cost a committed write to the
// disk and change nothing. True when one changed.
bool writeFigures(data::App& app, const classic::Figures& f, bool write) {
  const data::RecNo at = app.PLAYER.pointer();
  const std::string asRead = app.PLAYER.image();
  app.PLA.HCPINDEX = Index::fromUnits(-f.index);
  app.PLA.TRENDINDEX = Index::fromUnits(-f.trend);
  app.PLA.REDUCED = f.reduced ? 1 : 0;
  setCourseHandicaps(app.PLA, homeSlope(app));
  app.GLO.NEWINDEX = app.PLA.HCPINDEX.value();
  app.GLO.NEWTRENDINDEX = app.PLA.TRENDINDEX.value();
  if (!f.note.empty()) setNote(app, f.note);
  const bool changed = app.PLAYER.image() != asRead;
  if (changed && write) app.PLAYER.put(at);
  return changed;
}

// The step; only worked out, in no transaction and with nothing written,
// unless `write`. True when a figure of p's record changed.
bool refigure(data::App& app, std::int16_t p, bool write) {
  data::FileScope files(app, "RECALC");
  app.X_T.NOTE = "";
  if (!files.check(app.SCORES) || !files.check(app.PLAYER) || !files.check(app.COURSES) ||
      !files.check(app.CONTROL)) {
    return false;
  }
  std::optional<data::Transaction> tx;
  if (write) tx.emplace(app.club());

  // Without a control record every setting is 0 and so is the trend.
  if (!app.CONTROL.get(data::RecNo{1})) app.CONTROL.clear();
  const classic::TrendSettings trend{app.CON.ROUNDSREQ, app.CON.SCORESUSED, app.CON.PERCENT};
  const classic::Day today = app.con.clock().today();
  const std::vector<classic::Round> rounds =
      readRounds(app, p, classic::latestRoundsRead(trend), classic::reductionSince(today));

  app.PLA.NUMBER = p;
  bool changed = false;
  if (app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) {
    changed = writeFigures(
        app, classic::figures(rounds, app.PLA.SEX.str(), -app.PLA.HCPINDEX.units(), trend, today),
        write);
  } else {
    app.GLO.NEWINDEX = 0;
    app.GLO.NEWTRENDINDEX = Index::fromUnits(-classic::LG_HCP(rounds, trend)).value();
  }
  if (tx) tx->commit();
  return changed;
}

}  // namespace

void recalculatePlayer(data::App& app, std::int16_t p) {
  const data::ScoreRecord kept = app.SCO;
  const data::PlayerRecord player = app.PLA;
  const data::RecNo at = app.SCORES.pointer();
  refigure(app, p, true);
  if (at != 0) app.SCORES.get(at);
  app.SCO = kept;
  app.PLA = player;
}

bool figuresCurrent(data::App& app, std::int16_t p) {
  const auto note = app.X_T.NOTE;
  const double index = app.GLO.NEWINDEX, trend = app.GLO.NEWTRENDINDEX;
  const data::ScoreRecord kept = app.SCO;
  const data::PlayerRecord player = app.PLA;
  const bool changed = refigure(app, p, false);
  app.SCO = kept;
  app.PLA = player;
  app.X_T.NOTE = note;
  app.GLO.NEWINDEX = index;
  app.GLO.NEWTRENDINDEX = trend;
  return !changed;
}

}  // namespace handicap
