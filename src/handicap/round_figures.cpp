#include "handicap/round_figures.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "data/app.h"
#include "data/filemgr.h"
#include "handicap/recalc.h"

namespace handicap {

int conditionsOf(data::App& app, std::int32_t date, std::int16_t resort,
                 const std::string& courseName) {
  // A club made before the conditions were kept has no file of them until
  // the Playing Conditions table makes it, and it is not made here: this
  // may run inside a save, where the club's files cannot take a new one.
  std::error_code ec;
  if (!app.PLAYCOND.isOpen() &&
      !std::filesystem::exists(app.dir() / data::ConditionsRecord::FileName, ec)) {
    return 0;
  }
  data::FileScope files(app, "PCC");
  if (!files.check(app.PLAYCOND)) return 0;
  const data::ConditionsRecord kept = app.PLC;
  app.PLC.DATE = date;
  app.PLC.RESORTNO = resort;
  app.PLC.COURSENAME = courseName;
  const int pcc = app.PLAYCOND.get(data::ConditionsRecord::DAYKEY) ? app.PLC.PCC : 0;
  app.PLC = kept;
  return pcc;
}

rules::world::RoundFigures figureRound(data::App& app, data::ScoreRecord& s,
                                       const data::CourseRecord& c) {
  const int pcc = conditionsOf(app, s.DATE, s.RESORTNO, c.NAME.str());
  const rules::world::RoundFigures f = rules::world::roundFigures(s, c, pcc);
  rules::world::keepFigures(s, f, pcc);
  return f;
}

DifferentialField differentialField(RuleSet rules) {
  return rules == RuleSet::World ? &data::ScoreRecord::WHSDIFF : &data::ScoreRecord::DIFFERENTIAL;
}

data::Dec<3, 1> differentialOf(RuleSet rules, const data::ScoreRecord& s) {
  return s.*differentialField(rules);
}

bool sameCourseName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(x) == lower(y);
  });
}

int followConditions(data::App& app, std::int32_t date, std::int16_t resort,
                     const std::string& courseName) {
  data::FileScope files(app, "PCCDAY");
  if (!files.check(app.SCORES) || !files.check(app.COURSES) || !files.check(app.PLAYCOND) ||
      !files.check(app.PLAYER)) {
    return 0;
  }
  const data::ScoreRecord keptRound = app.SCO;
  const data::CourseRecord keptCourse = app.COU;
  data::Transaction tx(app.club());

  // The courses of the resort with that name, by number.
  std::map<std::int16_t, data::CourseRecord> tees;
  app.COU.RESORTNO = resort;
  data::clearField(app.COU.NUMBER, data::Clear::Lowest);
  app.COURSES.set(data::CourseRecord::NUMBERKEY);
  while (app.COURSES.next() && app.COU.RESORTNO == resort) {
    if (sameCourseName(app.COU.NAME.str(), courseName)) tees.emplace(app.COU.NUMBER, app.COU);
  }

  // The rounds are found first and written after, as a write in the middle
  // of a walk along a key makes every next step seek it afresh.
  std::vector<data::RecNo> found;
  app.SCORES.clear();
  app.SCO.DATE = date;
  app.SCO.RESORTNO = resort;
  app.SCORES.set(data::ScoreRecord::DAYKEY);
  while (app.SCORES.next() && app.SCO.DATE == date && app.SCO.RESORTNO == resort) {
    if (tees.contains(app.SCO.COURSENO)) found.push_back(app.SCORES.pointer());
  }
  std::set<std::int16_t> players;
  for (data::RecNo r : found) {
    if (!app.SCORES.get(r)) continue;
    const std::string asRead = app.SCORES.image();
    figureRound(app, app.SCO, tees.at(app.SCO.COURSENO));
    if (app.SCORES.image() != asRead && !app.SCORES.put(r)) {
      throw data::FileError(app.SCORES.label(), app.SCORES.error(), app.SCORES.errorText());
    }
    players.insert(app.SCO.PLAYERNO);
  }
  if (clubRules(app) == RuleSet::World) {
    for (std::int16_t p : players) recalculatePlayer(app, p);
  }
  tx.commit();
  app.SCO = keptRound;
  app.COU = keptCourse;
  return static_cast<int>(found.size());
}

}  // namespace handicap
