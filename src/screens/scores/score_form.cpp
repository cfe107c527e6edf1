// The score form: the single-page form SCOFE and page one of the multi-page
// entry SCOFEM are one description, the second without the drives, greens
// and putts lines; the round they share with the pages, the header rows of
// every score screen, and the total-only pop-up POPSCORE.
//
// The form fills the screen; rows and columns are those of the screen:
//
//   row  what (column)
//    2   "Player's Scoring" (32); "Player Number:" (63), number (77, 4 digits)
//    3   message line (25, 30 positions)
//    4   "Play Date:" (2), date entry (13); player name centred in 28 (26);
//        "Resort Number:" (62), resort entry (77)
//    5   resort name centred in 28 (26); "Course Number:" (62), course entry (77)
//    6   course name centred in 25 (27)
//    7   "Tee Color" (30), tees (40); "Course Handicap =" (58), handicap (76)
//    8   "Tournament Score?" (2), Yes/No (20); "PGA Rating" (32), rating (46);
//        "USGA Handicap Indx=" (56), current index (76)
//    9   "Course Slope" (31), slope (45); "Play Date HCP Index=" (55), index (76)
//   11   "Hole Number" (3), holes 1-9 (16, 20 .. 48), "Out" (51)
//   12   "Par" (11), pars 1-9 (16 .. 48), par out (52)
//   13   "Score" (9), strokes 1-9 (15, 19 .. 47), front nine (52)
//   15   holes 10-18 (15 .. 47), "In" (52), "Total" (57), "Sloped" (70)
//   16   "Par" (11), pars 10-18 (16 .. 48), par in (52), total par (59), "Score" (71)
//   17   "Score" (9), strokes 10-18 (15 .. 47), back nine (52), total (58),
//        "Differential" (68)
//   18   "Handicapped Total:" (36), net (58); differential (71)
//   21   "Drives in the Fairway(DIF):" (5), entry (33), percent (36), "%" (41);
//        "Eagles:" (45), count (54); "Bogeys:" (66), count (75)
//   22   "Greens Hit in Regulation(GIR):" (2), entry (33), percent (36), "%" (41);
//        "Birdies:" (44), count (54); "Double Bogeys:" (59), count (75)
//   23   "Total Putts Taken:" (2), entry (20), "Avg Per Hole:" (23), per hole (36);
//        "Pars:" (47), count (54); "Other Scores:" (60), count (75)
//   25   key line
//
// Page one has rows 2 to 18 and the counters of rows 21 to 23.
#include "screens/scores/score_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/course_handicap.h"
#include "handicap/index.h"
#include "handicap/recalc.h"
#include "handicap/round_figures.h"
#include "platform/calendar.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "rules/round_math.h"
#include "screens/lookups.h"
#include "screens/scores/scoring.h"
#include "screens/scores/stroke_control.h"
#include "ui/bind.h"
#include "ui/form.h"
#include "ui/notices.h"

namespace screens {

using platform::Outcome;
using platform::Picture;
namespace key = platform::key;

namespace {

const Picture kStrokes = Picture::number(2, 0, false);
const Picture kCount = Picture::number(2, 0, false);
const Picture kPar = Picture::number(1, 0, false);
const Picture kParNine = Picture::number(2, 0, false);

constexpr const char* TotalEntered = "Scores Cleared:Total Entered";
constexpr const char* FutureDate = "The play date is after today";

std::string missingStrokes(int hole) {
  return "Enter the strokes of hole " + std::to_string(hole);
}

}  // namespace

RoundEntry::RoundEntry(data::App& app) : app_(app), action_(app.GLO.ACTION) {
  if (action_ != data::action::Add) own_ = app.SCORES.pointer();
}

std::string RoundEntry::actionMessage() const {
  return action_ == data::action::Add ? ui::message::Adding : ui::message::Editing;
}

void RoundEntry::start() {
  data::readPlayer(app_, app_.SCO.PLAYERNO);
  data::readResort(app_, app_.SCO.RESORTNO);
  data::readCourse(app_, app_.SCO.RESORTNO, app_.SCO.COURSENO);
  handicap::COUNTPAR(app_);
  rules_ = handicap::clubRules(app_);
  app_.X_T.OLDTOTAL = app_.SCO.TOTAL;
  // A new round takes the index of its posting; a posted one keeps its own.
  playDateIndex_ =
      action_ == data::action::Add ? app_.PLA.HCPINDEX.value() : app_.SCO.HCPINDEX.value();
}

void RoundEntry::refresh() {
  data::ScoreRecord& s = app_.SCO;
  const double slope = app_.COU.SLOPE;
  app_.X_T.COURSEHCP = handicap::courseHandicap(rules_, app_.PLA.HCPINDEX, app_.COU);
  const rules::Strokes st = rules::strokesOf(s, app_.X_T.OLDTOTAL);
  s.HCPINDEX = playDateIndex_;
  s.OUT = data::toInt<std::uint8_t>(std::min(st.out, rules::MaxStrokes));
  s.IN = data::toInt<std::uint8_t>(std::min(st.in, rules::MaxStrokes));
  s.TOTAL = data::toInt<std::uint8_t>(std::min(st.total, rules::MaxStrokes));
  s.DIFFERENTIAL = rules::differential(s.TOTAL, app_.COU.RATING, slope);
  s.DIFPCT = rules::drivesPercent(s.DIF, s.PAR3HOLES);

  const std::string course = app_.COU.NAME.str();
  if (!conditions_ || conditions_->date != s.DATE || conditions_->resort != s.RESORTNO ||
      conditions_->course != course) {
    conditions_ = {s.DATE, s.RESORTNO, course,
                   handicap::conditionsOf(app_, s.DATE, s.RESORTNO, course)};
  }
  const rules::world::RoundFigures f = rules::world::roundFigures(s, app_.COU, conditions_->pcc);
  rules::world::keepFigures(s, f, conditions_->pcc);
  lowered_ = f.adjusted.lowered;
}

double RoundEntry::net() const {
  const double total = app_.SCO.TOTAL;
  if (rules_ == handicap::RuleSet::World) {
    return handicap::courseHandicap(rules_, playDateIndex_, app_.COU) + total;
  }
  return playDateIndex_ * app_.COU.SLOPE / rules::StandardSlope + total;
}

void RoundEntry::analyse() {
  rules::analyseHoles(app_.SCO, app_.COU);
}

bool RoundEntry::duplicate() {
  const data::ScoreRecord edited = app_.SCO;
  const bool found = app_.SCORES.get(data::ScoreRecord::DATEKEY);
  const bool another = found && (own_ == 0 || app_.SCORES.pointer() != own_);
  app_.SCO = edited;
  return another;
}

void RoundEntry::checkStrokeControl() {
  if (rules_ == handicap::RuleSet::Classic) screens::checkStrokeControl(app_);
  checkedStrokes_.emplace(app_.SCO.SCORE, app_.X_T.COURSEHCP);
}

bool RoundEntry::strokeControlChecked() const {
  return checkedStrokes_ && checkedStrokes_->first == app_.SCO.SCORE &&
         checkedStrokes_->second == app_.X_T.COURSEHCP;
}

std::vector<std::string> RoundEntry::refusal() {
  const data::PlayerRecord shown = app_.PLA;
  const bool found = data::readPlayer(app_, app_.SCO.PLAYERNO);
  app_.PLA = shown;
  if (found) return {};
  return {"Player " + std::to_string(app_.SCO.PLAYERNO) + " is no longer on file: another",
          "station has deleted him.  The round cannot be posted."};
}

void RoundEntry::prepareWrite() {
  app_.SCO.NEGDATE = -app_.SCO.DATE;
  // A save from inside a field comes before the refresh of what was typed.
  refresh();
  analyse();
}

void drawHeaderLabels(platform::Window& win) {
  platform::drawLabels(win, {{2, 63, "Player Number:"},
                             {4, 2, "Play Date:"},
                             {4, 62, "Resort Number:"},
                             {5, 62, "Course Number:"},
                             {7, 30, "Tee Color"},
                             {7, 58, "Course Handicap ="},
                             {8, 2, "Tournament Score?"},
                             {8, 32, "PGA Rating"},
                             {8, 56, "USGA Handicap Indx="},
                             {9, 31, "Course Slope"},
                             {9, 55, "Play Date HCP Index="}});
  win.put(2, 32, "Player's Scoring", platform::palette::Title);
}

void headerValues(platform::FieldEngine& f, data::App& app, bool numbers) {
  const data::ScoreRecord& s = app.SCO;
  const data::CourseRecord& c = app.COU;
  const data::PlayerRecord& p = app.PLA;
  auto value = [&f](int row, int col, std::function<std::string()> text) {
    showValue(f, row, col, std::move(text));
  };
  value(2, 77, [&s] { return rules::pic::PlayerNumber.format(s.PLAYERNO); });
  if (numbers) {
    value(4, 13, [&s] { return platform::date::format(s.DATE); });
    value(4, 77, [&s] { return rules::pic::Number3.format(s.RESORTNO); });
    value(5, 77, [&s] { return rules::pic::Number3.format(s.COURSENO); });
  }
  value(4, 26, [&p] {
    const std::string first = p.FIRSTNAME.str();
    return platform::centreOrCut(first.empty() ? p.LASTNAME.str() : first + " " + p.LASTNAME.str(),
                                 28);
  });
  value(5, 26, [&app] { return platform::centreOrCut(app.RES.NAME.str(), 28); });
  value(6, 27, [&c] { return platform::centreOrCut(c.NAME.str(), 25); });
  value(7, 40, [&c] { return platform::padOrCut(c.TEE.str(), 10); });
  value(7, 76, [&app] { return rules::pic::CourseHcp.format(app.X_T.COURSEHCP); });
  value(8, 20, [&s] { return s.TOURNEY == 1 ? "Yes" : " No"; });
  value(8, 46, [&c] { return rules::pic::Rating.format(c.RATING); });
  value(8, 76, [&p] { return rules::pic::Index.format(p.HCPINDEX); });
  value(9, 45, [&c] { return rules::pic::Slope.format(c.SLOPE); });
  value(9, 76, [&s] { return rules::pic::Index.format(s.HCPINDEX); });
}

void showValue(platform::FieldEngine& f, int row, int col, std::function<std::string()> text) {
  f.display(row, col, std::move(text), platform::palette::Field);
}

void drawHoleNumbers(platform::Window& win, int front, int back) {
  for (int h = 1; h <= Holes; ++h) {
    win.put(h <= 9 ? front : back, h <= 9 ? holeCol(h) + 1 : holeCol(h), std::to_string(h));
  }
}

void parValues(platform::FieldEngine& f, const data::CourseRecord& c, int front, int back,
               int totalCol) {
  for (int h = 1; h <= Holes; ++h) {
    showValue(f, h <= 9 ? front : back, holeCol(h) + 1, [&c, h] { return kPar.format(c.PAR(h)); });
  }
  auto parSum = [&c](int from, int to) {
    int sum = 0;
    for (int h = from; h <= to; ++h) sum += c.PAR(h);
    return sum;
  };
  showValue(f, front, 52, [parSum] { return kParNine.format(parSum(1, 9)); });
  showValue(f, back, 52, [parSum] { return kParNine.format(parSum(10, 18)); });
  showValue(f, back, totalCol, [&c] { return rules::pic::Total.format(c.TOTALPAR); });
}

void toggleTournament(data::App& app) {
  app.SCO.TOURNEY = app.SCO.TOURNEY == 1 ? 0 : 1;
}

namespace {

class ScoreForm {
 public:
  enum class Kind { SinglePage, PageOne };
  ScoreForm(data::App& app, RoundEntry& round, Kind kind);
  // Writes the round itself (or deletes it).
  void run();
  // Edits the buffer only.
  ui::Form::Left runPage(bool checkFirst);

 private:
  void open();
  void layout();
  void fields();

  Outcome dateDone();
  Outcome resortDone(std::optional<std::int16_t> chosen);
  Outcome courseDone(std::optional<std::int16_t> chosen);
  Outcome holeDone(int h);
  Outcome totalOnly();
  Outcome drivesDone();
  Outcome greensDone();
  Outcome onKey(int k);

  bool readResort();
  bool readCourse();
  // A lookup of the resort or the course: left without a choice, the form
  // shows the resort and course it showed before.
  enum class Lookup { Resort, Course };
  std::optional<std::int16_t> lookup(Lookup which);
  // Refuses the field with a message that stays until a field is accepted.
  Outcome refuse(const std::string& text);
  void accepted();
  // True while the user completes `field` (not when a save checks it again).
  bool completing(int field) { return form_.fields().current() == field; }
  bool statistics() const { return kind_ == Kind::SinglePage; }

  data::App& app_;
  RoundEntry& round_;
  Kind kind_;
  data::FileScope files_;
  platform::Window win_;
  ui::Form form_;
  int dateField_ = 0, resortField_ = 0, courseField_ = 0, firstHole_ = 0;
  int drivesField_ = 0, greensField_ = 0;
  bool refused_ = false;
};

const char* procName(ScoreForm::Kind kind) {
  return kind == ScoreForm::Kind::SinglePage ? "SCOFE" : "SCOFEM";
}

ScoreForm::ScoreForm(data::App& app, RoundEntry& round, Kind kind)
    : app_(app),
      round_(round),
      kind_(kind),
      files_(app, procName(kind)),
      win_(app.con.screen(), 1, 1, platform::Screen::Rows - 1, platform::Screen::Cols,
           platform::Frame::None, platform::palette::Window),
      form_(app, win_, app.SCORES, {procName(kind), 3, 25, FormKeyLine, platform::Screen::Rows}) {
  files_.check(app.SCORES);
  files_.check(app.PLAYER);
  files_.check(app.RESORTS);
  files_.check(app.COURSES);
}

bool ScoreForm::readResort() {
  return data::readResort(app_, app_.SCO.RESORTNO);
}

bool ScoreForm::readCourse() {
  return data::readCourse(app_, app_.SCO.RESORTNO, app_.SCO.COURSENO);
}

std::optional<std::int16_t> ScoreForm::lookup(Lookup which) {
  const data::ResortRecord resort = app_.RES;
  const data::CourseRecord course = app_.COU;
  const auto chosen = which == Lookup::Resort
                          ? screens::lookupResortQuick(app_, app_.SCO.RESORTNO)
                          : screens::lookupCourse(app_, app_.SCO.RESORTNO, app_.SCO.COURSENO);
  if (!chosen) {
    app_.RES = resort;
    app_.COU = course;
  }
  return chosen;
}

Outcome ScoreForm::refuse(const std::string& text) {
  app_.GLO.MESSAGE = text;
  refused_ = true;
  app_.con.beep();
  return Outcome::stay();
}

void ScoreForm::accepted() {
  if (refused_) app_.GLO.MESSAGE = round_.actionMessage();
  refused_ = false;
}

void ScoreForm::layout() {
  drawHeaderLabels(win_);
  platform::drawLabels(win_, {{11, 3, "Hole Number"},
                              {11, 51, "Out"},
                              {12, 11, "Par"},
                              {13, 9, "Score"},
                              {15, 52, "In"},
                              {15, 57, "Total"},
                              {15, 70, "Sloped"},
                              {16, 11, "Par"},
                              {16, 71, "Score"},
                              {17, 9, "Score"},
                              {17, 68, "Differential"},
                              {18, 36, "Handicapped Total:"},
                              {21, 45, "Eagles:"},
                              {21, 66, "Bogeys:"},
                              {22, 44, "Birdies:"},
                              {22, 59, "Double Bogeys:"},
                              {23, 47, "Pars:"},
                              {23, 60, "Other Scores:"}});
  if (statistics()) {
    platform::drawLabels(win_, {{21, 5, "Drives in the Fairway(DIF):"},
                                {21, 41, "%"},
                                {22, 2, "Greens Hit in Regulation(GIR):"},
                                {22, 41, "%"},
                                {23, 2, "Total Putts Taken:"},
                                {23, 23, "Avg Per Hole:"}});
  }
  drawHoleNumbers(win_, 11, 15);

  auto& f = form_.fields();
  headerValues(f, app_, false);
  parValues(f, app_.COU, 12, 16, 59);
  const data::ScoreRecord& s = app_.SCO;
  auto value = [&f](int row, int col, std::function<std::string()> text) {
    showValue(f, row, col, std::move(text));
  };
  value(13, 52, [&s] { return rules::pic::Total.format(s.OUT); });
  value(17, 52, [&s] { return rules::pic::Total.format(s.IN); });
  value(17, 58, [&s] { return rules::pic::Total.format(s.TOTAL); });
  // Until the strokes cover a handicap (before any are typed, say) the net
  // would be below 0: it shows 0, as the other totals do.
  value(18, 58, [this] { return rules::pic::Total.format(std::max(round_.net(), 0.0)); });
  value(18, 71, [this, &s] {
    return rules::pic::Differential.format(handicap::differentialOf(round_.rules(), s));
  });
  if (round_.rules() == handicap::RuleSet::World) {
    platform::drawLabels(win_, {{19, 39, "Adjusted Gross:"}, {20, 2, "Net Double Bogey Holes:"}});
    value(19, 58, [&s] { return rules::pic::Total.format(s.ADJGROSS); });
    value(20, 26, [this] {
      std::string holes;
      for (int h : round_.lowered()) holes += (holes.empty() ? "" : " ") + std::to_string(h);
      return platform::padOrCut(holes, 53);
    });
  }
  if (statistics()) {
    value(21, 36, [&s] { return rules::pic::Percent.format(s.DIFPCT); });
    value(22, 36, [&s] { return rules::pic::Percent.format(rules::greensPercent(s.TOTALGIR)); });
    value(23, 36, [&s] { return rules::pic::PerHole.format(data::divide(s.TOTALPUTTS, Holes)); });
  }
  value(21, 54, [&s] { return kCount.format(s.EAGLES); });
  value(22, 54, [&s] { return kCount.format(s.BIRDIES); });
  value(23, 54, [&s] { return kCount.format(s.PARS); });
  value(21, 75, [&s] { return kCount.format(s.BOGEYS); });
  value(22, 75, [&s] { return kCount.format(s.DBLBOGEYS); });
  value(23, 75, [&s] { return kCount.format(s.OTHERS); });
}

void ScoreForm::fields() {
  auto& f = form_.fields();
  data::ScoreRecord& s = app_.SCO;
  dateField_ =
      f.entry(4, 13, ui::bindDate(s.DATE, app_.con.clock()), [this] { return dateDone(); });
  resortField_ = f.entry(4, 77, ui::bind(s.RESORTNO, rules::pic::Number3),
                         [this] { return resortDone(std::nullopt); });
  courseField_ = f.entry(5, 77, ui::bind(s.COURSENO, rules::pic::Number3),
                         [this] { return courseDone(std::nullopt); });
  for (int h = 1; h <= Holes; ++h) {
    const int field = f.entry(holeRow(h), holeCol(h), ui::bind(s.SCORE(h), kStrokes),
                              [this, h] { return holeDone(h); });
    if (h == 1) firstHole_ = field;
  }
  if (statistics()) {
    drivesField_ = f.entry(21, 33, ui::bind(s.DIF, kCount), [this] { return drivesDone(); });
    greensField_ = f.entry(22, 33, ui::bind(s.TOTALGIR, kCount), [this] { return greensDone(); });
    f.entry(23, 20, ui::bind(s.TOTALPUTTS, kCount));
  }
  f.onRefresh([this] { round_.refresh(); });
  form_.onKey({key::F5, key::alt('y')}, [this](int k) { return onKey(k); });
  form_.checkWrite([this] { return round_.refusal(); });
  form_.beforeWrite([this] { round_.prepareWrite(); });
  form_.afterReload([this] {
    round_.start();
    round_.refresh();
  });
  // The player's index goes with the round into the same transaction, so
  // that no round is ever stored without the index it makes.
  auto recalculate = [this] { handicap::recalculatePlayer(app_, app_.SCO.PLAYERNO); };
  form_.afterWrite(recalculate);
  form_.afterDelete(recalculate);
}

Outcome ScoreForm::dateDone() {
  if (app_.SCO.DATE == 0) {
    app_.con.beep();
    return Outcome::stay();
  }
  if (app_.SCO.DATE > app_.con.clock().today()) return refuse(FutureDate);
  app_.SCO.NEGDATE = -app_.SCO.DATE;
  accepted();
  return Outcome::next();
}

// Completing the resort: a resort that does not exist opens the quick lookup.
Outcome ScoreForm::resortDone(std::optional<std::int16_t> chosen) {
  if (chosen) app_.SCO.RESORTNO = *chosen;
  const data::ResortRecord shown = app_.RES;
  if (readResort()) return Outcome::next();
  app_.RES = shown;
  chosen = lookup(Lookup::Resort);
  if (!chosen) return Outcome::stay();
  app_.SCO.RESORTNO = *chosen;
  return readResort() ? Outcome::next() : Outcome::stay();
}

// Completing the course: it must be a course of the resort (else the quick
// lookup opens), and no other round of the player may have this date, resort
// and course.
Outcome ScoreForm::courseDone(std::optional<std::int16_t> chosen) {
  if (chosen) app_.SCO.COURSENO = *chosen;
  const data::CourseRecord shown = app_.COU;
  if (!readCourse()) {
    app_.COU = shown;
    chosen = lookup(Lookup::Course);
    if (!chosen) return Outcome::stay();
    app_.SCO.COURSENO = *chosen;
    if (!readCourse()) return Outcome::stay();
  }
  handicap::COUNTPAR(app_);
  if (completing(courseField_) && round_.duplicate()) {
    app_.GLO.MESSAGE = ui::message::Duplicate;
    app_.con.beep();
    return Outcome::stay();
  }
  if (app_.GLO.MESSAGE == ui::message::Duplicate) {
    app_.GLO.MESSAGE = round_.actionMessage();
  }
  accepted();
  return Outcome::next();
}

// Completing a hole, or checking it again before a save. A round entered
// hole by hole needs strokes on every hole, and its sums must fit the round;
// once the strokes are complete (hole 18, or any hole checked at the save)
// so must the differential, and a round needs strokes or a total. Hole 18
// runs the hole analysis and the stroke control check, which a save runs
// too unless it already ran on these strokes.
Outcome ScoreForm::holeDone(int h) {
  const bool typedTotal = app_.SCO.SCORE(1) == 0;
  if (h == 1 && typedTotal && completing(firstHole_)) return totalOnly();
  if (!typedTotal && app_.SCO.SCORE(h) == 0) return refuse(missingStrokes(h));
  const bool last = completing(firstHole_ + Holes - 1);
  const bool complete = h == Holes || !completing(firstHole_ + h - 1);
  const rules::Strokes st = rules::strokesOf(app_.SCO, app_.X_T.OLDTOTAL);
  if (!st.fits() ||
      (complete &&
       (st.total == 0 || !rules::differentialFits(st.total, app_.COU.RATING, app_.COU.SLOPE)))) {
    app_.con.beep();
    return Outcome::stay();
  }
  if (h == Holes) {
    round_.refresh();
    round_.analyse();
    if (last || !round_.strokeControlChecked()) round_.checkStrokeControl();
  }
  accepted();
  return Outcome::next();
}

Outcome ScoreForm::totalOnly() {
  for (int h = 2; h <= Holes; ++h) app_.SCO.SCORE(h) = 0;
  app_.GLO.MESSAGE = TotalEntered;
  form_.fields().redraw();
  POPSCORE(app_);
  if (app_.X_T.OLDTOTAL == 0) return Outcome::stay();
  round_.refresh();
  round_.analyse();
  round_.checkStrokeControl();
  return statistics() ? Outcome::go(drivesField_) : ui::Form::completePage();
}

Outcome ScoreForm::drivesDone() {
  if (app_.SCO.DIF > Holes - app_.SCO.PAR3HOLES) {
    app_.con.beep();
    ui::DIFWINDW(app_);
    return Outcome::stay();
  }
  return Outcome::next();
}

Outcome ScoreForm::greensDone() {
  if (app_.SCO.TOTALGIR > Holes) {
    app_.con.beep();
    ui::GIRWINDW(app_);
    return Outcome::stay();
  }
  return Outcome::next();
}

Outcome ScoreForm::onKey(int k) {
  const int at = form_.fields().current();
  if (k == key::alt('y')) {
    toggleTournament(app_);
    return Outcome::stay();
  }
  if (at == dateField_) {
    const auto day = platform::calendarPopup(app_.con, app_.SCO.DATE, 5, 13);
    if (!day) return Outcome::stay();
    app_.SCO.DATE = *day;
    return dateDone();
  }
  if (at == resortField_) {
    const auto chosen = lookup(Lookup::Resort);
    return chosen ? resortDone(chosen) : Outcome::stay();
  }
  if (at == courseField_) {
    const auto chosen = lookup(Lookup::Course);
    return chosen ? courseDone(chosen) : Outcome::stay();
  }
  app_.con.beep();
  return Outcome::stay();
}

void ScoreForm::open() {
  round_.start();
  round_.refresh();
  layout();
  fields();
}

void ScoreForm::run() {
  open();
  form_.run();
}

ui::Form::Left ScoreForm::runPage(bool checkFirst) {
  open();
  return form_.runPage(checkFirst);
}

}  // namespace

void SCOFE(data::App& app) {
  RoundEntry round(app);
  ScoreForm form(app, round, ScoreForm::Kind::SinglePage);
  form.run();
}

ui::Form::Left SCOFEM(data::App& app, RoundEntry& round, bool checkFirst) {
  ScoreForm page(app, round, ScoreForm::Kind::PageOne);
  return page.runPage(checkFirst);
}

void deleteOnPageOne(data::App& app, RoundEntry& round) {
  ScoreForm page(app, round, ScoreForm::Kind::PageOne);
  page.run();
}

void POPSCORE(data::App& app) {
  const data::Str<12> helpWindow = app.GLO.HELPWINDOW;
  app.GLO.HELPWINDOW = "POPSCORE";
  platform::Window win(app.con.screen(), 10, 23, 5, 34, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 5, "Enter Total 18 Hole Score", platform::palette::Title);
  win.put(4, 5, "Total 18 Hole Score:");
  std::uint8_t total = app.X_T.OLDTOTAL;
  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  f.entry(4, 26, ui::bind(total, rules::pic::Number3), [&app, &total] {
    if (total == 0 || !rules::differentialFits(total, app.COU.RATING, app.COU.SLOPE)) {
      app.con.beep();
      return Outcome::stay();
    }
    app.X_T.OLDTOTAL = total;
    return Outcome::finish();
  });
  f.alert({key::Esc, key::CtrlEsc, key::F1});
  f.onAlert([&app](int k) {
    if (k == key::F1) {
      app.showHelp("Field1");
      return Outcome::resume();
    }
    return Outcome::finish();
  });
  f.run();
  app.GLO.HELPWINDOW = helpWindow;
}

}  // namespace screens
