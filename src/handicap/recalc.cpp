#include "handicap/recalc.h"

#include <algorithm>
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

// What the classic rules read of a round.
const data::Fields<data::ScoreRecord> RoundFields{"DIFFERENTIAL", "NEGDATE", "TOURNEY"};

// The rounds of player p the classic rules read (classic::Rounds): the latest
// `latest` through SCO.DATEKEY and, when the year reaches back beyond them,
// his tournament rounds since `since` from the oldest day read on, through
// SCO.TOURNKEY, which lists them newest first too.
std::vector<classic::Round> readRounds(data::App& app, std::int16_t p, std::size_t latest,
                                       classic::Day since) {
  std::vector<classic::Round> rounds;
  std::vector<data::RecNo> oldestDay;  // the rounds read of the oldest day read
  readLatestRounds(app, p, latest, RoundFields, [&](const data::ScoreRecord& s, data::RecNo at) {
    const classic::Round r = roundOf(s);
    if (!rounds.empty() && rounds.back().date != r.date) oldestDay.clear();
    oldestDay.push_back(at);
    rounds.push_back(r);
  });
  // Fewer rounds than asked for are all of them, and every tournament round
  // of the year is among rounds that reach back beyond it.
  if (rounds.size() < latest || rounds.back().date < since) return rounds;

  const classic::Day oldest = rounds.back().date;
  data::ScoreRecord from;
  from.PLAYERNO = p;
  from.TOURNEY = 1;
  from.NEGDATE = static_cast<std::int32_t>(-oldest);
  data::ScoreRecord s;
  app.SCORES.read({data::ScoreRecord::TOURNKEY, from, 2}, RoundFields, s, [&](data::RecNo at) {
    const classic::Round r = roundOf(s);
    // Further tournament rounds along the key are older still.
    if (r.date < since) return false;
    if (r.date != oldest || std::find(oldestDay.begin(), oldestDay.end(), at) == oldestDay.end())
      rounds.push_back(r);
    return true;
  });
  return rounds;
}

// The figures into the player record in PLA, read by its key, with his course
// handicaps on his home course; written only when one changed, since
// rewriting an unchanged record would cost a committed write to the disk and
// change nothing.
void writeFigures(data::App& app, const classic::Figures& f) {
  const data::RecNo at = app.PLAYER.pointer();
  const std::string asRead = app.PLAYER.image();
  app.PLA.HCPINDEX = Index::fromUnits(-f.index);
  app.PLA.TRENDINDEX = Index::fromUnits(-f.trend);
  app.PLA.REDUCED = f.reduced ? 1 : 0;
  setCourseHandicaps(app.PLA, homeSlope(app));
  app.GLO.NEWINDEX = app.PLA.HCPINDEX.value();
  app.GLO.NEWTRENDINDEX = app.PLA.TRENDINDEX.value();
  if (!f.note.empty()) setNote(app, f.note);
  if (app.PLAYER.image() != asRead) app.PLAYER.put(at);
}

void refigure(data::App& app, std::int16_t p) {
  data::FileScope files(app, "RECALC");
  app.X_T.NOTE = "";
  if (!files.check(app.SCORES) || !files.check(app.PLAYER) || !files.check(app.COURSES) ||
      !files.check(app.CONTROL)) {
    return;
  }
  data::Transaction tx(app.club());

  // Without a control record every setting is 0 and so is the trend.
  if (!app.CONTROL.get(data::RecNo{1})) app.CONTROL.clear();
  const classic::TrendSettings trend{app.CON.ROUNDSREQ, app.CON.SCORESUSED, app.CON.PERCENT};
  const classic::Day today = app.con.clock().today();
  const std::vector<classic::Round> rounds =
      readRounds(app, p, classic::latestRoundsRead(trend), classic::reductionSince(today));

  app.PLA.NUMBER = p;
  if (app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) {
    writeFigures(
        app, classic::figures(rounds, app.PLA.SEX.str(), -app.PLA.HCPINDEX.units(), trend, today));
  } else {
    app.GLO.NEWINDEX = 0;
    app.GLO.NEWTRENDINDEX = Index::fromUnits(-classic::LG_HCP(rounds, trend)).value();
  }
  tx.commit();
}

}  // namespace

void recalculatePlayer(data::App& app, std::int16_t p) {
  const data::PlayerRecord player = app.PLA;
  refigure(app, p);
  app.PLA = player;
}

}  // namespace handicap
