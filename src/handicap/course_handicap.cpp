#include "handicap/course_handicap.h"

#include <string>

#include "data/app.h"
#include "data/filemgr.h"
#include "data/types.h"

namespace handicap {

void setCourseHandicaps(data::PlayerRecord& p, double slope) {
  p.COURSEHCP = rules::courseHandicap(p.HCPINDEX, slope);
  p.TRENDCHCP = rules::courseHandicap(p.TRENDINDEX, slope);
}

double homeSlope(data::App& app) {
  const data::CourseRecord kept = app.COU;
  const data::RecNo lastRead = app.COURSES.pointer();
  app.COU.RESORTNO = app.PLA.HOMERESORT;
  app.COU.NUMBER = app.PLA.HOMECOURSE;
  const double slope = app.COURSES.get(data::CourseRecord::NUMBERKEY) ? app.COU.SLOPE.value() : 0;
  if (lastRead != 0) app.COURSES.get(lastRead);
  app.COU = kept;
  return slope;
}

void followHomeCourse(data::App& app, std::int16_t resort, std::int16_t number, double slope) {
  data::FileScope files(app, "COUHCP");
  files.check(app.PLAYER);
  app.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
  while (app.PLAYER.next()) {
    if (app.PLA.HOMERESORT != resort || app.PLA.HOMECOURSE != number) continue;
    const std::string asRead = app.PLAYER.image();
    setCourseHandicaps(app.PLA, slope);
    if (app.PLAYER.image() != asRead && !app.PLAYER.put(app.PLAYER.pointer())) {
      throw data::FileError(app.PLAYER.label(), app.PLAYER.error(), app.PLAYER.errorText());
    }
  }
}

}  // namespace handicap
