#include "screens/courses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/course_handicap.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "screens/lookups.h"
#include "ui/bind.h"
#include "ui/browse.h"
#include "ui/form.h"
#include "ui/notices.h"
#include "ui/tag_keys.h"

namespace screens {

using platform::Outcome;
using platform::Picture;
namespace key = platform::key;

namespace {

const Picture kPar = Picture::number(1, 0, false);
const Picture kHcp = Picture::number(2, 0, false);  // #9
const Picture kYardsTotal = Picture::number(5, 0, false);

constexpr int HcpSum = 171;  // 1 + 2 + ... + 18

// One row of the course tables, from column 6: the tag mark, then name,
// tees, slope, rating, yards and par under the heading.
std::string courseRow(const data::CourseRecord& c, char mark) {
  return std::string(1, mark) + " " + platform::padOrCut(c.NAME.str(), 25) + " " +
         platform::padOrCut(c.TEE.str(), 10) + " " + platform::pictures::Slope.format(c.SLOPE) +
         "  " + platform::pictures::Rating.format(c.RATING) + "  " + kYardsTotal.format(c.YARDAGE) +
         " " + platform::pictures::Total.format(c.TOTALPAR);
}

// The table both course tables run: a resort number stop and the list of
// that resort's courses, alternating until the user leaves.
class CourseTable {
 public:
  struct Kind {
    const char* procName;
    const char* fileContext;
    const char* title;
    int titleCol;
    bool tags;  // the report tag table rather than the update table
    // What Alt-P prints from the tag table.
    std::function<void(data::App&)> report;
  };

  CourseTable(data::App& app, Kind kind);
  void run();

 private:
  // The resort number stop: true with a valid resort chosen.
  bool resortStop();
  std::optional<std::int16_t> lookup(std::int16_t current);
  void drawResortBox(bool found);
  bool tableKey(int k);

  data::App& app_;
  Kind kind_;
  data::FileScope files_;
  platform::Window win_;
  std::int16_t resort_ = 0;
  bool leaveWhenEmpty_ = false;
  std::optional<ui::Browse> list_;
};

CourseTable::CourseTable(data::App& app, Kind kind)
    : app_(app),
      kind_(kind),
      files_(app, kind.fileContext),
      win_(app.con.screen(), 1, 4, 22, 73, platform::Frame::Double, platform::palette::Window) {
  files_.check(app.COURSES);
  files_.check(app.RESORTS);
  resort_ = app.COU.RESORTNO;

  win_.put(2, kind.titleCol, kind.title, platform::palette::Title);
  win_.box(3, 22, 5, 31, platform::Frame::Single);
  win_.put(4, 55, "Resort Number:");
  win_.box(8, 5, 13, 64, platform::Frame::Single);
  win_.put(9, 8, "Course                    Tees       Slope Rating Yards Par",
           platform::palette::Title);
  if (kind.tags) {
    win_.put(21, 34, "Tag the courses to print.. Press");
    win_.put(21, 67, "ALT-P", platform::palette::Title);
  }
  drawResortBox(resort_ != 0 && data::readResort(app, resort_));

  ui::BrowseSpec spec;
  spec.procName = kind.procName;
  spec.key = data::CourseRecord::NAMEKEY;
  spec.rows = 10;
  spec.listRow = 10;
  spec.listCol = 6;
  spec.listWidth = 62;
  spec.markCol = 68;
  spec.rowText = [this] {
    return courseRow(app_.COU,
                     kind_.tags ? ui::tagMarker(app_.GLO.COURSETAGS, app_.COURSES.pointer()) : ' ');
  };
  spec.bound = [this](data::Clear end) {
    app_.COURSES.clear(end);
    app_.COU.RESORTNO = resort_;
  };
  spec.inRange = [this] { return app_.COU.RESORTNO == resort_; };
  list_.emplace(app, win_, app.COURSES, spec);

  if (kind.tags) {
    list_->onKey([this](int k) { return tableKey(k); });
    list_->onEmpty([this] {
      leaveWhenEmpty_ = app_.con.getKey() != key::Esc;
      return false;
    });
  } else {
    list_->form([this] { COUFE(app_); });
    list_->numberInserts(data::CourseRecord::NUMBERKEY, app_.COU.NUMBER);
  }
}

void CourseTable::drawResortBox(bool found) {
  const data::ResortRecord& r = app_.RES;
  std::string place = found ? r.CITY.str() + ", " + r.STATE.str() : "";
  win_.put(4, 24, platform::centreOrCut(found ? r.NAME.str() : "", 28));
  win_.put(5, 28, platform::centreOrCut(place, 19));
  win_.put(6, 31,
           found ? platform::pictures::Phone.format(r.TEEPHONE.str()) : std::string(13, ' '));
}

std::optional<std::int16_t> CourseTable::lookup(std::int16_t current) {
  return kind_.tags ? lookupResortQuick(app_, current) : lookupResort(app_, current);
}

bool CourseTable::resortStop() {
  ui::KeyHelp help(app_,
                   "F1=Help\xB3"
                   "F5=resort lookup\xB3"
                   "Enter=list the courses\xB3"
                   "Esc=exit");
  app_.COU.RESORTNO = resort_;

  // Takes a resort that exists; the lookup's choice stands for one that does not.
  auto accept = [this](std::optional<std::int16_t> chosen) {
    if (!chosen || !data::readResort(app_, *chosen)) return Outcome::stay();
    app_.COU.RESORTNO = *chosen;
    return Outcome::finish(1);
  };
  platform::FieldEngine stop(app_.con, win_);
  stop.setColours(platform::palette::Field, platform::palette::Active);
  stop.entry(4, 70, ui::bind(app_.COU.RESORTNO, platform::pictures::Number3), [this, accept] {
    if (data::readResort(app_, app_.COU.RESORTNO)) return Outcome::finish(1);
    return accept(lookup(app_.COU.RESORTNO));
  });
  // Set again on every entry: the lookups leave their own help context.
  stop.onEnter([this](int) {
    app_.GLO.HELPWINDOW = kind_.procName;
    app_.GLO.HELPKEYWORD = "LogixForm";
  });
  stop.alert({key::Esc, key::CtrlEsc, key::F5, key::F1});
  stop.onAlert([this, accept](int k) {
    switch (k) {
      case key::F5:
        return accept(lookup(app_.COU.RESORTNO));
      case key::F1:
        app_.showHelp("Field1");
        return Outcome::stay();
      default:
        return Outcome::finish(0);  // Esc, Ctrl-Esc, Up
    }
  });
  if (stop.run() == 0) return false;
  resort_ = app_.COU.RESORTNO;
  app_.GLO.SELRESORT = resort_;
  drawResortBox(true);
  return true;
}

void CourseTable::run() {
  while (resortStop()) {
    leaveWhenEmpty_ = false;
    const ui::Browse::Result r = list_->run(false);
    app_.COU.RESORTNO = resort_;
    if (r == ui::Browse::Result::Cancelled) return;
    if (r == ui::Browse::Result::Empty && leaveWhenEmpty_) return;
  }
}

bool CourseTable::tableKey(int k) {
  if (k != key::alt('P') || !kind_.report) return ui::tagKey(app_, app_.GLO.COURSETAGS, *list_, k);
  kind_.report(app_);
  list_->reload();
  return true;
}

// The tee choice of the course form.
constexpr std::array<const char*, 5> kTees = {"Champion", "Gold", "Blue", "White", "Red"};
constexpr std::array<int, 5> kTeeCols = {38, 47, 52, 57, 63};
constexpr std::array<platform::Attr, 5> kTeeColours = {
    platform::attr(platform::LightGreen, platform::Black),
    platform::attr(platform::Yellow, platform::Black),
    platform::attr(platform::LightBlue, platform::Black),
    platform::attr(platform::White, platform::Black),
    platform::attr(platform::LightRed, platform::Black)};

// The word the tee names, or -1 for a designator that is none of them.
int teeIndex(const data::Str<10>& tee) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (std::size_t i = 0; i < kTees.size(); ++i) {
    if (lower(tee.str()) == lower(kTees[i])) return static_cast<int>(i);
  }
  return -1;
}

// The warning of a set of hole handicaps that had to be replaced.
void handicapWarning(data::App& app) {
  for (int i = 0; i < 3; ++i) app.con.beep();
  platform::Window w(app.con.screen(), 10, 16, 7, 49, platform::Frame::Double,
                     platform::palette::Notice);
  platform::drawLabels(w, {{2, 3, "All courses require hole handicaps.  The"},
                           {3, 3, "front nine is odd, the back nine even. Check"},
                           {4, 3, "your scorecard. If handicaps are unknown, the"},
                           {5, 3, "program will place dummy variables in for you."},
                           {6, 3, "Press a key to continue..."}});
  app.con.screen().hideCursor();
  app.con.getKey();
}

template <class T>
int totalOf(const data::Run<T, 18>& run, int first, int last) {
  int sum = 0;
  for (int k = first; k <= last; ++k) sum += run(k);
  return sum;
}

}  // namespace

bool completeCourse(data::CourseRecord& c) {
  int sum = 0;
  for (int k = 1; k <= 18; ++k) {
    if (c.HCP(k) == 0) c.HCP(k) = static_cast<std::uint8_t>(k);
    sum += c.HCP(k);
  }
  const bool replaced = sum != HcpSum;
  for (int k = 1; k <= 18; ++k) {
    if (replaced) c.HCP(k) = static_cast<std::uint8_t>(k);
    if (c.HCP(k) <= 18) c.HCPHOLE(c.HCP(k)) = static_cast<std::uint8_t>(k);
    c.PARS(k) = c.PAR(k);
  }
  return replaced;
}

void COUTU(data::App& app) {
  CourseTable(app, {"COUTU", "COUtu", "Course Listing and Update", 25, false, {}}).run();
}

void courseTagTable(data::App& app, std::function<void(data::App&)> report) {
  CourseTable(
      app, {"COUSEL", "COUsel", "Course Report Selection Tag Table", 21, true, std::move(report)})
      .run();
}

void COUFE(data::App& app) {
  data::FileScope files(app, "COUFE");
  files.check(app.COURSES);
  files.check(app.RESORTS);
  if (app.GLO.ACTION == data::action::Add && app.COU.NUMBER == 0) {
    platform::messageBox(app.con, {"Every course number of this resort is in use."});
    return;
  }
  app.COU.RESORTNO = app.GLO.SELRESORT;
  const data::RecNo own = app.COURSES.pointer();
  const std::string resortName =
      data::readResort(app, app.COU.RESORTNO) ? app.RES.NAME.str() : std::string();

  platform::Window win(app.con.screen(), 2, 3, 23, 76, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 25, "Enter/Update Course Specifics", platform::palette::Title);
  platform::drawLabels(win, {{5, 4, "Resort Number:"},
                             {5, 23, "Resort Name:"},
                             {6, 4, "Course Number:"},
                             {6, 23, "Course Name:"},
                             {8, 3, "Tee's Color/Designator:"},
                             {9, 12, "Total Yardage:"},
                             {9, 49, "Course Slope Rating:"},
                             {10, 39, "Course Pre-Slope P.G.A. Rating:"},
                             {12, 17, "HOLE"},
                             {12, 59, "Out"},
                             {17, 17, "HOLE"},
                             {17, 60, "In"},
                             {22, 43, "Total Par for 18 Holes:"}});
  for (int nine = 0; nine < 2; ++nine) {
    const int top = nine == 0 ? 12 : 17;
    platform::drawLabels(win,
                         {{top + 1, 16, "Yards"}, {top + 2, 18, "Par"}, {top + 3, 13, "Handicap"}});
    for (int i = 0; i < 9; ++i) win.put(top, 22 + 4 * i, kHcp.format(nine * 9 + i + 1));
  }
  win.put(5, 19, platform::pictures::Number3.format(app.GLO.SELRESORT));
  win.put(5, 36, platform::padOrCut(resortName, 28));
  win.put(6, 19, platform::pictures::Number3.format(app.COU.NUMBER));

  ui::Form::Spec spec;
  spec.procName = "COUFE";
  spec.messageRow = 3;
  spec.messageCol = 24;
  ui::Form form(app, win, app.COURSES, spec);
  auto& f = form.fields();
  data::CourseRecord& c = app.COU;

  f.entry(6, 36, ui::bind(c.NAME), [&app] {
    app.GLO.SELCOURSE = app.COU.NUMBER;
    return Outcome::next();
  });

  // The tee: the five words stand on row 8, each in its colour. While the
  // cursor is in the field, Left and Right (or a word's first letter) move
  // the highlight among them and the field takes the word at once; Enter
  // completes the field. A new course has no tee yet: the highlight starts
  // on the first word and Enter takes it. A designator from elsewhere that is
  // none of the five stays as it is until the highlight is moved.
  int lit = c.TEE.blank() ? 0 : teeIndex(c.TEE);
  platform::Binding tee;
  tee.width = 10;
  tee.show = [&c] { return Picture::text(10).format(c.TEE.str()); };
  tee.store = [&c, &lit](std::string_view) {
    if (lit >= 0) c.TEE = kTees[static_cast<std::size_t>(lit)];
    return true;
  };
  tee.accepts = [](int) { return false; };
  const int teeField = f.entry(8, 27, tee, [&app, &form, own] {
    if (app.COU.TEE.blank()) {
      app.con.beep();
      return Outcome::stay();
    }
    const data::CourseRecord typed = app.COU;
    const bool found = app.COURSES.get(data::CourseRecord::NAMEKEY);
    const bool taken =
        found && (form.action() == data::action::Add || app.COURSES.pointer() != own);
    if (form.action() != data::action::Add) app.COURSES.get(own);
    app.COU = typed;
    if (!taken) return Outcome::next();
    app.con.beep();
    app.GLO.MESSAGE = ui::message::Duplicate;
    return Outcome::stay();
  });
  f.onFieldKey(teeField, [&app, &c, &lit](int k) -> std::optional<Outcome> {
    const int n = static_cast<int>(kTees.size());
    int to = -1;
    if (k == key::Left) to = lit < 0 ? n - 1 : (lit + n - 1) % n;
    if (k == key::Right) to = (lit + 1) % n;
    if (key::isChar(k)) {
      for (int i = 0; i < n; ++i) {
        if (std::toupper(k) == kTees[static_cast<std::size_t>(i)][0]) to = i;
      }
    }
    if (to < 0) {
      if (k == key::Enter || k == key::Tab || k == key::Down || k == key::Up ||
          k == key::ShiftTab) {
        return std::nullopt;
      }
      app.con.beep();
      return Outcome::stay();
    }
    lit = to;
    c.TEE = kTees[static_cast<std::size_t>(lit)];
    return Outcome::stay();
  });

  f.entry(9, 70, ui::bind(c.SLOPE, platform::pictures::Slope), [&app] {
    if (app.COU.SLOPE.units() != 0) return Outcome::next();
    app.con.beep();
    ui::MEMSOSW(app);
    app.COU.SLOPE = 113.0;
    return Outcome::stay();
  });
  f.entry(10, 71, ui::bind(c.RATING, platform::pictures::Rating));

  // Yards that would take the total beyond what the course's yardage holds
  // are refused.
  auto yardsRule = [&app] {
    if (totalOf(app.COU.YARDS, 1, 18) <= std::numeric_limits<std::int16_t>::max()) {
      return Outcome::next();
    }
    app.con.beep();
    return Outcome::stay();
  };
  bool hcpMissing = false;
  for (int nine = 0; nine < 2; ++nine) {
    const int top = nine == 0 ? 12 : 17;
    for (int i = 0; i < 9; ++i)
      f.entry(top + 1, 22 + 4 * i, ui::bind(c.YARDS(nine * 9 + i + 1), platform::pictures::Yards),
              yardsRule);
    for (int i = 0; i < 9; ++i)
      f.entry(top + 2, 23 + 4 * i, ui::bind(c.PAR(nine * 9 + i + 1), kPar));
    for (int i = 0; i < 9; ++i) {
      const int hole = nine * 9 + i + 1;
      platform::FieldEngine::Rule rule;
      if (hole == 1) {
        rule = [&app, &hcpMissing] {
          hcpMissing = app.COU.HCP(1) == 0;
          if (!hcpMissing) return Outcome::next();
          app.con.beep();
          return Outcome::stay();
        };
      }
      f.entry(top + 3, 22 + 4 * i, ui::bind(c.HCP(hole), kHcp), rule);
    }
  }

  f.onRefresh([&win, &c, &f, &lit, &hcpMissing, teeField] {
    const int frontYards = totalOf(c.YARDS, 1, 9), backYards = totalOf(c.YARDS, 10, 18);
    const int frontPar = totalOf(c.PAR, 1, 9), backPar = totalOf(c.PAR, 10, 18);
    c.YARDAGE = data::toInt<std::int16_t>(frontYards + backYards);
    c.TOTALPAR = data::toInt<std::uint8_t>(frontPar + backPar);
    win.put(13, 58, kYardsTotal.format(frontYards));
    win.put(14, 60, platform::pictures::Total.format(frontPar));
    win.put(18, 58, kYardsTotal.format(backYards));
    win.put(19, 60, platform::pictures::Total.format(backPar));
    win.put(9, 27, kYardsTotal.format(frontYards + backYards));
    win.put(22, 67, platform::pictures::Total.format(frontPar + backPar));
    for (std::size_t i = 0; i < kTees.size(); ++i) {
      platform::Attr a = kTeeColours[i];
      if (f.current() == teeField && static_cast<int>(i) == lit) {
        a = platform::attr(platform::Black, platform::fgOf(a) & 0x07);
      }
      win.put(8, kTeeCols[i], kTees[i], a);
    }
    win.put(16, 18,
            platform::padOrCut(hcpMissing ? "Hole HCPs are Req, use Hole # if unknown" : "", 40),
            platform::palette::Title);
  });

  // The players whose home course this is hold their course handicaps on its
  // slope: a new slope, or the course coming or going, changes them.
  // The record is completed before it is written, so that it is written
  // once; the warning waits for its key once the save has committed.
  // Under the World rules its rating and par count too.
  const data::CourseRecord opened = c;
  bool handicapsReplaced = false;
  form.beforeWrite([&app, &handicapsReplaced] { handicapsReplaced = completeCourse(app.COU); });
  form.afterWrite([&app, &form, opened] {
    const data::CourseRecord& now = app.COU;
    if (form.action() == data::action::Add || !(now.SLOPE == opened.SLOPE) ||
        !(now.RATING == opened.RATING) || now.TOTALPAR != opened.TOTALPAR) {
      handicap::followHomeCourse(app, now);
    }
  });
  form.beforeDelete([&app] {
    data::CourseRecord gone;
    gone.RESORTNO = app.COU.RESORTNO;
    gone.NUMBER = app.COU.NUMBER;
    handicap::followHomeCourse(app, gone);
    return true;
  });
  form.run();
  if (handicapsReplaced && app.GLO.ACTION == data::action::Done) handicapWarning(app);
}

bool POPCRSE(data::App& app) {
  data::FileScope files(app, "popcrse");
  files.check(app.COURSES);
  files.check(app.RESORTS);
  std::int16_t resort = app.GLO.SELRESORT;
  app.COU.NUMBER = app.GLO.SELCOURSE;

  platform::Window win(app.con.screen(), 9, 24, 8, 33, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 7, "Pop Up Course Selector", platform::palette::Title);
  platform::drawLabels(win, {{3, 12, "Resort:"}, {4, 12, "Course:"}});

  std::string resortName, courseName;
  auto names = [&app, &resort, &resortName, &courseName] {
    resortName = data::readResort(app, resort) ? app.RES.NAME.str() : std::string();
    const data::CourseRecord keep = app.COU;
    courseName =
        data::readCourse(app, app.GLO.SELRESORT, keep.NUMBER) ? app.COU.NAME.str() : std::string();
    app.COU = keep;
  };
  names();

  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  f.display(5, 3, [&resortName] { return platform::padOrCut(resortName, 28); });
  f.display(6, 3, [&courseName] { return platform::padOrCut(courseName, 25); });

  auto takeResort = [&app, &resort, &names](std::optional<std::int16_t> chosen) {
    if (!chosen) return Outcome::stay();
    resort = *chosen;
    app.GLO.SELRESORT = resort;
    app.COU.RESORTNO = resort;
    names();
    return Outcome::next();
  };
  auto takeCourse = [&app, &names](std::int16_t typed, std::optional<std::int16_t> chosen) {
    if (!chosen) {
      app.COU.NUMBER = typed;
      return Outcome::stay();
    }
    app.COU.NUMBER = *chosen;
    app.COU.RESORTNO = app.GLO.SELRESORT;
    app.GLO.SELCOURSE = *chosen;
    names();
    return Outcome::next();
  };
  const int resortField =
      f.entry(3, 20, ui::bind(resort, platform::pictures::Number3), [&app, &resort, takeResort] {
        if (resort == 0) {
          app.con.beep();
          return Outcome::stay();
        }
        if (data::readResort(app, resort)) return takeResort(resort);
        return takeResort(lookupResortQuick(app, resort));
      });
  const int courseField =
      f.entry(4, 20, ui::bind(app.COU.NUMBER, platform::pictures::Number3), [&app, takeCourse] {
        const std::int16_t typed = app.COU.NUMBER;
        if (typed == 0) {
          app.con.beep();
          return Outcome::stay();
        }
        if (data::readCourse(app, app.GLO.SELRESORT, typed)) return takeCourse(typed, typed);
        return takeCourse(typed, lookupCourse(app, app.GLO.SELRESORT, typed));
      });
  const int last = f.button(7, 4, "Press a Key for Score Cards");
  f.onFieldKey(last, [](int) { return Outcome::finish(1); });

  f.alert({key::Esc, key::CtrlEsc, key::F5, key::F1});
  f.onAlert([&](int k) {
    switch (k) {
      case key::F5:
        if (f.current() == resortField) return takeResort(lookupResortQuick(app, resort));
        if (f.current() == courseField) {
          const std::int16_t typed = app.COU.NUMBER;
          return takeCourse(typed, lookupCourse(app, app.GLO.SELRESORT, typed));
        }
        return Outcome::finish(1);
      case key::F1:
        app.showHelp("Field" + std::to_string(f.current() + 1));
        return Outcome::resume();
      default:
        return Outcome::finish(0);  // Esc, Ctrl-Esc, Up out of the first field
    }
  });
  f.onEnter([&app](int) {
    app.GLO.HELPWINDOW = "POPCRSE";
    app.GLO.HELPKEYWORD = "LogixForm";
  });
  return f.run() == 1;
}

}  // namespace screens
