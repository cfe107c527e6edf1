#include "handicap/course_handicap.h"

#include <string>

#include "data/app.h"
#include "data/filemgr.h"
#include "data/types.h"
#include "handicap/recalc.h"
#include "rules/world_round.h"

namespace handicap {

std::int16_t courseHandicap(RuleSet rules, double storedIndex, const data::CourseRecord& c) {
  if (rules == RuleSet::World) {
    return data::toInt<std::int16_t>(rules::world::storedCourseHandicap(storedIndex, c));
  }
  return rules::courseHandicap(storedIndex, c.SLOPE);
}

void setCourseHandicaps(RuleSet rules, data::PlayerRecord& p, const data::CourseRecord& home) {
  p.COURSEHCP = courseHandicap(rules, p.HCPINDEX, home);
  p.TRENDCHCP = courseHandicap(rules, p.TRENDINDEX, home);
}

data::CourseRecord homeCourse(data::App& app) {
  const data::CourseRecord kept = app.COU;
  const data::RecNo lastRead = app.COURSES.pointer();
  app.COU.RESORTNO = app.PLA.HOMERESORT;
  app.COU.NUMBER = app.PLA.HOMECOURSE;
  data::CourseRecord home;
  if (app.COURSES.get(data::CourseRecord::NUMBERKEY)) home = app.COU;
  if (lastRead != 0) app.COURSES.get(lastRead);
  app.COU = kept;
  return home;
}

void followHomeCourse(data::App& app, const data::CourseRecord& c) {
  data::FileScope files(app, "COUHCP");
  files.check(app.PLAYER);
  const RuleSet rules = clubRules(app);
  app.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
  while (app.PLAYER.next()) {
    if (app.PLA.HOMERESORT != c.RESORTNO || app.PLA.HOMECOURSE != c.NUMBER) continue;
    const std::string asRead = app.PLAYER.image();
    setCourseHandicaps(rules, app.PLA, c);
    if (app.PLAYER.image() != asRead && !app.PLAYER.put(app.PLAYER.pointer())) {
      throw data::FileError(app.PLAYER.label(), app.PLAYER.error(), app.PLAYER.errorText());
    }
  }
}

}  // namespace handicap
