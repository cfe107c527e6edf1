// The table fills the screen (rows and columns of its frame):
//
//   row  what (column)
//    2   "Playing Conditions" (31)
//    4   headings: "Date" (4), "Resort" (14), "Course" (44), "PCC" (72)
//  5-20  a row per day and course: date (4), resort name (14, 28), course
//        name (44, 25), PCC (72)
//
// The form, a window over it (rows and columns of its frame):
//
//    2   "Playing Conditions" (19)
//    4   "Play Date:" (3), date entry (19)
//    5   "Resort Number:" (3), resort entry (19), resort name (24, 28)
//    6   "Course Number:" (3), course entry (19), course name (24, 25)
//    7   "PCC:" (3), entry (19)
//    9   message line (3, 30)
//   11   what the PCC does, on two lines (3)
#include "screens/conditions.h"

#include <optional>
#include <string>

#include "data/app.h"
#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/round_figures.h"
#include "platform/calendar.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "platform/pictures.h"
#include "rules/world.h"
#include "screens/lookups.h"
#include "ui/bind.h"
#include "ui/browse.h"
#include "ui/form.h"

namespace screens {

using platform::Outcome;
namespace key = platform::key;

namespace {

const platform::Picture kPcc = platform::Picture::number(2, 0, true);

constexpr const char* FutureDate = "The date is after today";

// The name of the resort, blank when it is not on file; RES is left as it was.
std::string resortName(data::App& app, std::int16_t number) {
  const data::ResortRecord kept = app.RES;
  const std::string name = data::readResort(app, number) ? app.RES.NAME.str() : "";
  app.RES = kept;
  return name;
}

// A day's conditions on one course are undone or done again: the rounds of
// the day and course the record names.
void follow(data::App& app, const data::ConditionsRecord& c) {
  handicap::followConditions(app, c.DATE, c.RESORTNO, c.COURSENAME.str());
}

// The number of a set of tees of the resort with this name; 0 for none.
std::int16_t teesNamed(data::App& app, std::int16_t resort, const std::string& name) {
  const data::CourseRecord kept = app.COU;
  app.COU.RESORTNO = resort;
  app.COU.NAME = name;
  app.COU.TEE = "";
  data::clearField(app.COU.NUMBER, data::Clear::Lowest);
  app.COURSES.set(data::CourseRecord::NAMEKEY);
  const bool found = app.COURSES.next() && app.COU.RESORTNO == resort &&
                     handicap::sameCourseName(app.COU.NAME.str(), name);
  const std::int16_t number = found ? app.COU.NUMBER : 0;
  app.COU = kept;
  return number;
}

class ConditionsForm {
 public:
  explicit ConditionsForm(data::App& app);
  void run();

 private:
  Outcome dateDone();
  Outcome resortDone(std::optional<std::int16_t> chosen);
  Outcome courseDone(std::optional<std::int16_t> chosen);
  Outcome pccDone();
  Outcome onKey(int k);

  data::App& app_;
  data::FileScope files_;
  data::ConditionsRecord opened_;
  std::int16_t course_ = 0;  // the set of tees the name was taken from
  platform::Window win_;
  ui::Form form_;
  int dateField_ = 0, resortField_ = 0, courseField_ = 0;
};

ConditionsForm::ConditionsForm(data::App& app)
    : app_(app),
      files_(app, "PCCFE"),
      opened_(app.PLC),
      win_(app.con.screen(), 6, 12, 14, 58, platform::Frame::Double, platform::palette::Window),
      form_(app, win_, app.PLAYCOND, {"PCCFE", 9, 3}) {
  files_.check(app.PLAYCOND);
  files_.check(app.RESORTS);
  files_.check(app.COURSES);
  files_.check(app.SCORES);
  files_.check(app.PLAYER);
  course_ = teesNamed(app, app.PLC.RESORTNO, app.PLC.COURSENAME.str());
}

void ConditionsForm::run() {
  data::ConditionsRecord& c = app_.PLC;
  win_.put(2, 19, "Playing Conditions", platform::palette::Title);
  platform::drawLabels(win_, {{4, 3, "Play Date:"},
                              {5, 3, "Resort Number:"},
                              {6, 3, "Course Number:"},
                              {7, 3, "PCC:"},
                              {11, 3, "Strokes the course played harder (+) or easier (-)"},
                              {12, 3, "than rated, for every set of tees of the course."}});
  auto& f = form_.fields();
  dateField_ =
      f.entry(4, 19, ui::bindDate(c.DATE, app_.con.clock()), [this] { return dateDone(); });
  resortField_ = f.entry(5, 19, ui::bind(c.RESORTNO, platform::pictures::Number3),
                         [this] { return resortDone(std::nullopt); });
  courseField_ = f.entry(6, 19, ui::bind(course_, platform::pictures::Number3),
                         [this] { return courseDone(std::nullopt); });
  f.entry(7, 19, ui::bind(c.PCC, kPcc), [this] { return pccDone(); });
  f.display(5, 24, [this] { return platform::padOrCut(resortName(app_, app_.PLC.RESORTNO), 28); });
  f.display(6, 24, [&c] { return platform::padOrCut(c.COURSENAME.str(), 25); });
  form_.onKey({key::F5}, [this](int k) { return onKey(k); });
  // The day and course it was opened on, when it is moved or deleted, and
  // the day and course it names now.
  form_.afterWrite([this] {
    if (form_.action() == data::action::Change) follow(app_, opened_);
    follow(app_, app_.PLC);
  });
  form_.afterDelete([this] { follow(app_, opened_); });
  form_.run();
}

Outcome ConditionsForm::dateDone() {
  if (app_.PLC.DATE == 0) {
    app_.con.beep();
    return Outcome::stay();
  }
  if (app_.PLC.DATE > app_.con.clock().today()) {
    app_.con.beep();
    app_.GLO.MESSAGE = FutureDate;
    form_.showMessage();
    return Outcome::stay();
  }
  return Outcome::next();
}

// A resort that does not exist opens the quick lookup.
Outcome ConditionsForm::resortDone(std::optional<std::int16_t> chosen) {
  if (!chosen && !resortName(app_, app_.PLC.RESORTNO).empty()) return Outcome::next();
  if (!chosen) chosen = lookupResortQuick(app_, app_.PLC.RESORTNO);
  if (!chosen) return Outcome::stay();
  app_.PLC.RESORTNO = *chosen;
  return Outcome::next();
}

// The course must be one of the resort's (else the quick lookup opens); its
// name is what the conditions keep.
Outcome ConditionsForm::courseDone(std::optional<std::int16_t> chosen) {
  if (chosen) course_ = *chosen;
  const data::CourseRecord kept = app_.COU;
  bool found = data::readCourse(app_, app_.PLC.RESORTNO, course_);
  if (!found && !chosen) {
    app_.COU = kept;
    chosen = lookupCourse(app_, app_.PLC.RESORTNO, course_);
    if (chosen) {
      course_ = *chosen;
      found = data::readCourse(app_, app_.PLC.RESORTNO, course_);
    }
  }
  if (found) app_.PLC.COURSENAME = app_.COU.NAME;
  app_.COU = kept;
  return found ? Outcome::next() : Outcome::stay();
}

Outcome ConditionsForm::pccDone() {
  const int pcc = app_.PLC.PCC;
  if (pcc >= rules::world::LowestPcc && pcc <= rules::world::HighestPcc) return Outcome::next();
  app_.con.beep();
  app_.GLO.MESSAGE = PccRange;
  form_.showMessage();
  return Outcome::stay();
}

Outcome ConditionsForm::onKey(int) {
  const int at = form_.fields().current();
  if (at == dateField_) {
    const auto day = platform::calendarPopup(app_.con, app_.PLC.DATE, 10, 30);
    if (!day) return Outcome::stay();
    app_.PLC.DATE = *day;
    return dateDone();
  }
  if (at == resortField_) {
    const auto chosen = lookupResortQuick(app_, app_.PLC.RESORTNO);
    return chosen ? resortDone(chosen) : Outcome::stay();
  }
  if (at == courseField_) {
    const auto chosen = lookupCourse(app_, app_.PLC.RESORTNO, course_);
    return chosen ? courseDone(chosen) : Outcome::stay();
  }
  app_.con.beep();
  return Outcome::stay();
}

}  // namespace

void PCCFE(data::App& app) {
  ConditionsForm form(app);
  form.run();
}

void PCCTU(data::App& app) {
  data::FileScope files(app, "PCCTU");
  if (!files.check(app.PLAYCOND) || !files.check(app.RESORTS)) return;

  platform::Window win(app.con.screen(), 1, 1, 22, 80, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 31, "Playing Conditions", platform::palette::Title);
  std::string headings(74, ' ');
  headings.replace(0, 4, "Date");
  headings.replace(10, 6, "Resort");
  headings.replace(40, 6, "Course");
  headings.replace(68, 3, "PCC");
  win.put(4, 4, headings, platform::palette::Title);

  ui::BrowseSpec spec;
  spec.procName = "PCCTU";
  spec.key = data::ConditionsRecord::DAYKEY;
  spec.rows = 16;
  spec.listRow = 5;
  spec.listCol = 3;
  spec.listWidth = 76;
  spec.markCol = 80;
  spec.rowText = [&app] {
    const data::ConditionsRecord& c = app.PLC;
    std::string row(76, ' ');
    row.replace(1, 8, platform::date::format(c.DATE));
    row.replace(11, 28, platform::padOrCut(resortName(app, c.RESORTNO), 28));
    row.replace(41, 25, platform::padOrCut(c.COURSENAME.str(), 25));
    row.replace(69, 2, kPcc.format(c.PCC));
    return row;
  };
  ui::Browse table(app, win, app.PLAYCOND, spec);
  table.form([&app] { PCCFE(app); });
  table.prepareInsert([&app] { app.PLAYCOND.clear(); });
  table.run(false);
}

}  // namespace screens
