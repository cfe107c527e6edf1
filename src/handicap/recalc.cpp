#include "handicap/recalc.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/app.h"
#include "handicap/course_handicap.h"
#include "handicap/round_figures.h"
#include "handicap/rounds.h"
#include "rules/classic.h"
#include "rules/world_round.h"

namespace handicap {

namespace {

RuleSet rulesOf(const data::ControlRecord& con) {
  return con.RULES == data::ControlRecord::WorldRules ? RuleSet::World : RuleSet::Classic;
}

}  // namespace

RuleSet clubRules(data::App& app) {
  data::FileScope files(app, "RULES");
  if (!files.check(app.CONTROL)) return RuleSet::Classic;
  const data::ControlRecord kept = app.CON;
  const RuleSet rules = app.CONTROL.get(data::RecNo{1}) ? rulesOf(app.CON) : RuleSet::Classic;
  app.CON = kept;
  return rules;
}

std::optional<std::int64_t> maximumIndex(RuleSet rules, std::string_view sex) {
  if (rules == RuleSet::World) return rules::world::MaximumIndex;
  return rules::classic::usgaMaximum(sex);
}

namespace {

namespace classic = rules::classic;
namespace world = rules::world;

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

// A player's figures as the rules gave them, in the rules' sign.
struct Worked {
  classic::Tenths index = 0;  // 0 for none
  classic::Tenths trend = 0;
  bool reduced = false;
  std::optional<classic::Tenths> lowIndex;  // written under the World rules only
  std::string_view note;
};

// The figures into the player record in PLA, read by its key, with his course
// handicaps on his home course; written (when `write`) only when one changed,
// since rewriting an unchanged record would cost a committed write to the
// disk and change nothing. True when one changed.
bool writeFigures(data::App& app, RuleSet rules, const Worked& f, bool write) {
  const data::RecNo at = app.PLAYER.pointer();
  const std::string asRead = app.PLAYER.image();
  app.PLA.HCPINDEX = Index::fromUnits(-f.index);
  app.PLA.TRENDINDEX = Index::fromUnits(-f.trend);
  app.PLA.REDUCED = f.reduced ? 1 : 0;
  if (rules == RuleSet::World) app.PLA.LOWINDEX = Index::fromUnits(-f.lowIndex.value_or(0));
  setCourseHandicaps(rules, app.PLA, homeCourse(app));
  app.GLO.NEWINDEX = app.PLA.HCPINDEX.value();
  app.GLO.NEWTRENDINDEX = app.PLA.TRENDINDEX.value();
  if (!f.note.empty()) setNote(app, f.note);
  const bool changed = app.PLAYER.image() != asRead;
  if (changed && write) app.PLAYER.put(at);
  return changed;
}

// The courses of a player's rounds, each read once.
class Courses {
 public:
  explicit Courses(data::App& app) : app_(app) {}
  // The course of round s; none when it is not on file.
  const data::CourseRecord* of(const data::ScoreRecord& s) {
    const auto key = std::make_pair(s.RESORTNO, s.COURSENO);
    auto it = read_.find(key);
    if (it == read_.end()) {
      std::optional<data::CourseRecord> c;
      app_.COU.RESORTNO = s.RESORTNO;
      app_.COU.NUMBER = s.COURSENO;
      if (app_.COURSES.get(data::CourseRecord::NUMBERKEY)) c = app_.COU;
      it = read_.emplace(key, c).first;
    }
    return it->second ? &*it->second : nullptr;
  }

 private:
  data::App& app_;
  std::map<std::pair<std::int16_t, std::int16_t>, std::optional<data::CourseRecord>> read_;
};

// Round number `at` gets World figures, worked out and written now, when it
// never had them (ADJGROSS 0) and its course is on file; SCO holds it
// afterwards, read whole.
void completeFigures(data::App& app, Courses& courses, data::RecNo at) {
  if (app.SCO.ADJGROSS != 0) return;
  const data::CourseRecord* c = courses.of(app.SCO);
  if (c == nullptr) return;
  figureRound(app, app.SCO, *c);
  if (!app.SCORES.put(at)) {
    throw data::FileError(app.SCORES.label(), app.SCORES.error(), app.SCORES.errorText());
  }
}

// The World differential of round s as posted, and unrounded when its
// course still gives the posted one: the exceptional score test reads it. A
// round that could not have World figures (its course is gone) counts its
// classic differential.
world::Differential worldDifferential(const data::ScoreRecord& s, Courses& courses) {
  if (s.ADJGROSS == 0) return world::Differential::posted(s.DIFFERENTIAL.units());
  const world::Differential posted = world::Differential::posted(s.WHSDIFF.units());
  const data::CourseRecord* c = courses.of(s);
  if (c == nullptr) return posted;
  const world::Differential d = world::scoreDifferential(s.ADJGROSS, world::teesOf(*c), s.PCC);
  return d.rounded == posted.rounded ? d : posted;
}

// What the World rules read of a round: the classic view for the trend,
// the course and the World figures for its differential, the index it was
// posted with.
const data::Fields<data::ScoreRecord> WorldRoundFields{"DIFFERENTIAL", "NEGDATE",  "TOURNEY",
                                                       "RESORTNO",     "COURSENO", "ADJGROSS",
                                                       "PCC",          "WHSDIFF",  "HCPINDEX"};

// The rounds of player p the World rules read, newest first, through
// SCO.DATEKEY: the latest `latest` and, beyond them, those played since the
// low index's year began (world::indexFigures); the classic view of the
// same rounds, for the trend. Only the fields the rules use are read; with
// `complete`, a round without World figures is read whole, gets them and is
// written (completeFigures).
struct WorldRounds {
  std::vector<world::Round> rounds;
  std::vector<classic::Round> classic;
};
WorldRounds readWorldRounds(data::App& app, std::int16_t p, std::size_t latest, bool complete) {
  WorldRounds read;
  Courses courses(app);
  std::vector<std::pair<std::size_t, data::RecNo>> unfigured;  // rounds without World figures
  world::Day since = 0;
  const data::ScoreRecord from = roundsOf(p);
  data::ScoreRecord s;
  app.SCORES.read({data::ScoreRecord::DATEKEY, from, 1}, WorldRoundFields, s, [&](data::RecNo at) {
    const classic::Round r = roundOf(s);
    if (read.rounds.size() >= std::max<std::size_t>(latest, 2) && r.date < since) return false;
    if (complete && s.ADJGROSS == 0) unfigured.emplace_back(read.rounds.size(), at);
    read.classic.push_back(r);
    read.rounds.push_back({r.date, worldDifferential(s, courses), world::heldIndex(s.HCPINDEX)});
    if (read.rounds.size() == 2) since = world::lowIndexSince(r.date);
    return true;
  });
  // Written after the walk, which no write may interrupt; working a round's
  // figures out changes neither its date nor its classic figures.
  for (const auto& [i, at] : unfigured) {
    if (!app.SCORES.get(at)) continue;
    completeFigures(app, courses, at);
    read.rounds[i].differential = worldDifferential(app.SCO, courses);
  }
  return read;
}

// Every round of player p whose World figures were never worked out gets them.
void completeEveryRound(data::App& app, std::int16_t p) {
  Courses courses(app);
  forEachRound(app, p, [&](const data::ScoreRecord&) {
    completeFigures(app, courses, app.SCORES.pointer());
  });
}

// The figures of player p by the rules, his record read into PLA when he is
// on file (found); with `complete`, his rounds read without World figures
// get them.
Worked workOut(data::App& app, RuleSet rules, std::int16_t p, bool complete, bool& found) {
  const classic::TrendSettings trend{app.CON.ROUNDSREQ, app.CON.SCORESUSED, app.CON.PERCENT};
  const std::size_t latest = classic::latestRoundsRead(trend);
  Worked w;
  if (rules == RuleSet::World) {
    const WorldRounds read =
        readWorldRounds(app, p, std::max(latest, world::RecentRounds), complete);
    app.PLA.NUMBER = p;
    found = app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
    const world::Figures f = world::indexFigures(read.rounds);
    w.index = f.index.value_or(0);
    w.trend = classic::LG_HCP(read.classic, trend);
    w.lowIndex = f.lowIndex;
    w.note = world::noteOf(f);
    return w;
  }
  const classic::Day today = app.con.clock().today();
  const std::vector<classic::Round> rounds =
      readRounds(app, p, latest, classic::reductionSince(today));
  app.PLA.NUMBER = p;
  found = app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  if (!found) {
    w.trend = classic::LG_HCP(rounds, trend);
    return w;
  }
  const classic::Figures f =
      classic::figures(rounds, app.PLA.SEX.str(), -app.PLA.HCPINDEX.units(), trend, today);
  w.index = f.index;
  w.trend = f.trend;
  w.reduced = f.reduced;
  w.note = f.note;
  return w;
}

// The step; only worked out, in no transaction and with nothing written,
// unless `write`; on the control record `control` when one is given. True
// when a figure of p's record changed.
bool refigure(data::App& app, std::int16_t p, bool everyRound, bool write,
              const data::ControlRecord* control = nullptr) {
  data::FileScope files(app, "RECALC");
  app.X_T.NOTE = "";
  if (!files.check(app.SCORES) || !files.check(app.PLAYER) || !files.check(app.COURSES) ||
      !files.check(app.CONTROL)) {
    return false;
  }
  std::optional<data::Transaction> tx;
  if (write) tx.emplace(app.club());
  // The control record, read once for the rules it names and their
  // settings; without one every setting is 0 and so is the trend.
  app.CON = control != nullptr ? *control : clubControl(app);
  const RuleSet rules = rulesOf(app.CON);
  if (write && everyRound && rules == RuleSet::World) completeEveryRound(app, p);
  bool found = false;
  bool changed = false;
  const Worked w = workOut(app, rules, p, write, found);
  if (found) {
    changed = writeFigures(app, rules, w, write);
  } else {
    app.GLO.NEWINDEX = 0;
    app.GLO.NEWTRENDINDEX = Index::fromUnits(-w.trend).value();
  }
  if (tx) tx->commit();
  return changed;
}

// The step with the buffers it works through given back as they were.
void keepingBuffers(data::App& app, std::int16_t p, bool everyRound) {
  const data::ScoreRecord kept = app.SCO;
  const data::PlayerRecord player = app.PLA;
  const data::CourseRecord course = app.COU;
  const data::ConditionsRecord conditions = app.PLC;
  const data::RecNo at = app.SCORES.pointer();
  refigure(app, p, everyRound, true);
  if (at != 0 && app.SCORES.pointer() != at) app.SCORES.get(at);
  app.SCO = kept;
  app.PLA = player;
  app.COU = course;
  app.PLC = conditions;
}

}  // namespace

void recalculatePlayer(data::App& app, std::int16_t p) {
  keepingBuffers(app, p, false);
}

void recalculateWithRounds(data::App& app, std::int16_t p) {
  keepingBuffers(app, p, true);
}

WorldWorking worldWorking(data::App& app, std::int16_t p) {
  data::FileScope files(app, "WORKING");
  WorldWorking w;
  if (!files.check(app.SCORES) || !files.check(app.COURSES)) return w;
  const data::ScoreRecord kept = app.SCO;
  const data::CourseRecord course = app.COU;
  const WorldRounds read = readWorldRounds(app, p, world::RecentRounds, false);
  app.SCO = kept;
  app.COU = course;
  w.figures = world::indexFigures(read.rounds);
  w.rounds = read.rounds;
  for (const classic::Round& r : read.classic) w.tournament.push_back(r.tournament);
  return w;
}

namespace {

bool figuresCurrent(data::App& app, std::int16_t p, const data::ControlRecord* control) {
  const auto note = app.X_T.NOTE;
  const double index = app.GLO.NEWINDEX, trend = app.GLO.NEWTRENDINDEX;
  const data::ScoreRecord kept = app.SCO;
  const data::PlayerRecord player = app.PLA;
  const data::CourseRecord course = app.COU;
  const data::ConditionsRecord conditions = app.PLC;
  const bool changed = refigure(app, p, false, false, control);
  app.SCO = kept;
  app.PLA = player;
  app.COU = course;
  app.PLC = conditions;
  app.X_T.NOTE = note;
  app.GLO.NEWINDEX = index;
  app.GLO.NEWTRENDINDEX = trend;
  return !changed;
}

}  // namespace

bool figuresCurrent(data::App& app, std::int16_t p) {
  return figuresCurrent(app, p, nullptr);
}

bool figuresCurrent(data::App& app, std::int16_t p, const data::ControlRecord& control) {
  return figuresCurrent(app, p, &control);
}

data::ControlRecord clubControl(data::App& app) {
  if (!app.CONTROL.get(data::RecNo{1})) app.CONTROL.clear();
  return app.CON;
}

}  // namespace handicap
