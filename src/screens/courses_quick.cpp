#include "screens/courses_quick.h"

#include <string>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "platform/picture.h"
#include "screens/lookups.h"
#include "screens/resorts.h"
#include "ui/bind.h"
#include "ui/browse.h"

namespace screens {

void COUTUQK(data::App& app) {
  data::FileScope files(app, "COUtuqk");
  if (!files.check(app.COURSES) || !files.check(app.RESORTS)) return;
  const std::int16_t resort = app.COU.RESORTNO;
  data::readResort(app, resort);

  platform::Window win(app.con.screen(), 1, 16, 21, 49, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 16, "Quick Course Look-UP", platform::palette::Title);
  win.box(3, 10, 4, 32, platform::Frame::Single);
  win.put(4, 12, platform::padOrCut(app.RES.NAME.str(), 28));
  win.put(5, 17, platform::padOrCut(app.RES.CITY.str(), 15));
  win.put(5, 33, platform::padOrCut(app.RES.STATE.str(), 2));
  win.put(7, 3, "No      Course Name            Tees     Yards");

  ui::BrowseSpec spec;
  spec.procName = "COUTUQK";
  spec.key = data::CourseRecord::NUMBERKEY;
  spec.rows = 13;
  spec.listRow = 8;
  spec.listCol = 2;
  spec.listWidth = 46;
  spec.markCol = 49;
  spec.rowText = [&app] {
    const data::CourseRecord& c = app.COU;
    return platform::pictures::Number3.format(c.NUMBER) + "  " +
           platform::padOrCut(c.NAME.str(), 25) + " " + platform::padOrCut(c.TEE.str(), 10) + " " +
           platform::pictures::Yards.format(c.YARDAGE);
  };
  spec.bound = [&app, resort](data::Clear end) {
    app.COURSES.clear(end);
    app.COU.RESORTNO = resort;
  };
  spec.inRange = [&app, resort] { return app.COU.RESORTNO == resort; };

  ui::Browse table(app, win, app.COURSES, spec);
  quickLookupKeys(app, table);
  table.run(true);
}

std::optional<std::int16_t> lookupCourse(data::App& app, std::int16_t resort,
                                         std::int16_t current) {
  app.COU.RESORTNO = resort;
  app.COU.NUMBER = current;
  app.GLO.ACTION = data::action::Lookup;
  COUTUQK(app);
  if (app.GLO.ACTION != data::action::Done) return std::nullopt;
  return app.COU.NUMBER;
}

}  // namespace screens
