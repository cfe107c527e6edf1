// The multi-page score entry: the header screen SCOMP with its page menu
// SCOMS, page one SCOFEM (the score form without its statistics lines, see
// score_form.cpp) and page two SCOFEMA (drives in the fairway, greens in
// regulation and putts, hole by hole). The pages edit the round in the
// buffer; SCOMP writes it once, when the page menu is left.
//
// SCOMP and page two fill the screen; rows and columns are those of the
// screen. Both start with the score form's header (rows 2 to 9, message
// line on row 3), every value read-only.
//
//   SCOMP
//   12-15  the page menu in a box (columns 26 to 55): "Score Entry" (13),
//          "Drives, GIR, Putts Stats" (14), from column 29
//
//   SCOFEMA
//   11   "PAGE 2" (38)
//   12   "Hole Number" (3), holes 1-9 (16, 20 .. 48), "Out" (51)
//   13   "Par" (11), pars 1-9 (16 .. 48), par out (52)
//   14   "DIF" (11), fairway marks 1-9 (16 .. 48), count (52)
//   15   "GIR" (11), green marks 1-9 (16 .. 48), count (52)
//   16   "Putts" (9), putts 1-9 (15, 19 .. 47), sum (52)
//   18   holes 10-18 (15 .. 47), "In" (52), "Total" (57), "Pct." (64)
//   19   "Par" (11), pars 10-18, par in (52), total par (58)
//   20   "DIF" (11), fairway marks, count (52), round (58), drives % (63)
//   21   "GIR" (11), green marks, count (52), round (58), greens % (63)
//   22   "Putts" (9), putts, sum (52), round (58), putts per hole (63)
//   25   key line
#include <string>

#include "data/filemgr.h"
#include "handicap/recalc.h"
#include "platform/keys.h"
#include "rules/round_math.h"
#include "screens/scores/score_form.h"
#include "screens/scores/scoring.h"
#include "ui/bind.h"
#include "ui/form.h"
#include "ui/notices.h"

namespace screens {

using platform::Outcome;
using platform::Picture;
using Left = ui::Form::Left;
namespace key = platform::key;

namespace {

const Picture kPutts = Picture::number(2, 0, false);

constexpr const char* MenuKeyLine =
    "F1=Help\xB3\x12 Enter=select\xB3"
    "F7=cancel\xB3"
    "Esc=exit";
constexpr const char* PageTwoKeyLine =
    "F1=Help\xB3\x12=select\xB3"
    "F2=save\xB3"
    "F7=cancel\xB3"
    "Esc=page menu\xB3"
    "ALT-Y=Toggle Tournament";

// The round's putts as the single-page form takes them: two digits.
constexpr int MaxPutts = 99;

bool marked(const data::Str<1>& mark) {
  return mark.str() == "Y";
}

// What page two counts, for the front nine [0] and the back nine [1]. Drives
// in the fairway count on the holes that are not par 3 only.
struct Tally {
  int drives[2] = {0, 0}, greens[2] = {0, 0}, putts[2] = {0, 0};
};

Tally tally(const data::ScoreRecord& s, const data::CourseRecord& c) {
  Tally t;
  for (int h = 1; h <= Holes; ++h) {
    const int nine = h <= 9 ? 0 : 1;
    if (marked(s.FAIRWAY(h)) && c.PAR(h) != 3) ++t.drives[nine];
    if (marked(s.GIR(h))) ++t.greens[nine];
    t.putts[nine] += s.PUTTS(h);
  }
  return t;
}

// A "Y" mark: Y (or y) or blank, nothing else.
platform::Binding bindMark(data::Str<1>& mark) {
  platform::Binding b;
  b.width = 1;
  b.show = [&mark] { return marked(mark) ? std::string("Y") : std::string(" "); };
  b.store = [&mark](std::string_view typed) {
    const char c = typed.empty() ? ' ' : typed.front();
    if (c != ' ' && c != 'Y' && c != 'y') return false;
    mark = c == ' ' ? "" : "Y";
    return true;
  };
  b.accepts = [](int ch) { return ch == 'Y' || ch == 'y' || ch == ' '; };
  return b;
}

class StatisticsPage {
 public:
  StatisticsPage(data::App& app, RoundEntry& round);
  Left run();

 private:
  void layout();
  void fields();
  Outcome fairwayDone(int h);
  Outcome puttsDone();
  // The counts and sums after every field, into the round.
  Outcome counted();

  data::App& app_;
  RoundEntry& round_;
  platform::Window win_;
  ui::Form form_;
  Tally shown_{};  // the counts on screen, made once a redraw
};

StatisticsPage::StatisticsPage(data::App& app, RoundEntry& round)
    : app_(app),
      round_(round),
      win_(app.con.screen(), 1, 1, platform::Screen::Rows - 1, platform::Screen::Cols,
           platform::Frame::None, platform::palette::Window),
      form_(app, win_, app.SCORES, {"SCOFEMA", 3, 25, PageTwoKeyLine, platform::Screen::Rows}) {}

void StatisticsPage::layout() {
  drawHeaderLabels(win_);
  win_.put(11, 38, "PAGE 2", platform::palette::Title);
  platform::drawLabels(win_, {{12, 3, "Hole Number"},
                              {12, 51, "Out"},
                              {13, 11, "Par"},
                              {14, 11, "DIF"},
                              {15, 11, "GIR"},
                              {16, 9, "Putts"},
                              {18, 52, "In"},
                              {18, 57, "Total"},
                              {18, 64, "Pct."},
                              {19, 11, "Par"},
                              {20, 11, "DIF"},
                              {21, 11, "GIR"},
                              {22, 9, "Putts"}});
  drawHoleNumbers(win_, 12, 18);

  auto& f = form_.fields();
  headerValues(f, app_, true);
  parValues(f, app_.COU, 13, 19, 58);
  const data::ScoreRecord& s = app_.SCO;
  auto value = [&f](int row, int col, std::function<std::string()> text) {
    showValue(f, row, col, std::move(text));
  };
  const Tally& counts = shown_;
  for (int nine = 0; nine < 2; ++nine) {
    const int row = nine == 0 ? 14 : 20;
    value(row, 52, [&counts, nine] { return rules::pic::Total.format(counts.drives[nine]); });
    value(row + 1, 52, [&counts, nine] { return rules::pic::Total.format(counts.greens[nine]); });
    value(row + 2, 52, [&counts, nine] { return rules::pic::Total.format(counts.putts[nine]); });
  }
  value(20, 58,
        [&counts] { return rules::pic::Total.format(counts.drives[0] + counts.drives[1]); });
  value(21, 58,
        [&counts] { return rules::pic::Total.format(counts.greens[0] + counts.greens[1]); });
  value(22, 58, [&counts] { return rules::pic::Total.format(counts.putts[0] + counts.putts[1]); });
  value(20, 63, [&counts, &s] {
    return rules::pic::Percent.format(
        rules::drivesPercent(counts.drives[0] + counts.drives[1], s.PAR3HOLES));
  });
  value(21, 63, [&counts] {
    return rules::pic::Percent.format(rules::greensPercent(counts.greens[0] + counts.greens[1]));
  });
  value(22, 63, [&counts] {
    return rules::pic::PerHole.format(data::divide(counts.putts[0] + counts.putts[1], Holes));
  });
}

void StatisticsPage::fields() {
  auto& f = form_.fields();
  data::ScoreRecord& s = app_.SCO;
  for (int h = 1; h <= Holes; ++h) {
    const int row = h <= 9 ? 14 : 20;
    f.entry(row, holeCol(h) + 1, bindMark(s.FAIRWAY(h)), [this, h] { return fairwayDone(h); });
    f.entry(row + 1, holeCol(h) + 1, bindMark(s.GIR(h)), [this] { return counted(); });
    f.entry(row + 2, holeCol(h), ui::bind(s.PUTTS(h), kPutts), [this] { return puttsDone(); });
  }
  f.onRefresh([this] {
    round_.refresh();
    shown_ = tally(app_.SCO, app_.COU);
  });
  form_.onKey({key::alt('y')}, [this](int) {
    toggleTournament(app_);
    return Outcome::stay();
  });
}

// No drive reaches the fairway of a par 3: its mark goes, with the notice.
Outcome StatisticsPage::fairwayDone(int h) {
  if (marked(app_.SCO.FAIRWAY(h)) && app_.COU.PAR(h) == 3) {
    app_.SCO.FAIRWAY(h) = "";
    app_.con.beep();
    ui::DIFWINDW(app_);
  }
  return counted();
}

Outcome StatisticsPage::puttsDone() {
  const Tally t = tally(app_.SCO, app_.COU);
  if (t.putts[0] + t.putts[1] > MaxPutts) {
    app_.con.beep();
    return Outcome::stay();
  }
  return counted();
}

Outcome StatisticsPage::counted() {
  const Tally t = tally(app_.SCO, app_.COU);
  data::ScoreRecord& s = app_.SCO;
  s.DIF = static_cast<std::int16_t>(t.drives[0] + t.drives[1]);
  s.TOTALGIR = static_cast<std::int16_t>(t.greens[0] + t.greens[1]);
  s.TOTALPUTTS = static_cast<std::int16_t>(t.putts[0] + t.putts[1]);
  s.DIFPCT = rules::drivesPercent(s.DIF, s.PAR3HOLES);
  return Outcome::next();
}

Left StatisticsPage::run() {
  round_.start();
  round_.refresh();
  layout();
  fields();
  return form_.runPage();
}

class MultiPageEntry {
 public:
  explicit MultiPageEntry(data::App& app);
  void run();

 private:
  // How the page menu was left.
  enum class MenuLeft { Save = 1, Esc, Cancel };
  MenuLeft SCOMS();
  // The menu's message and help context, again after every page.
  void menuContext();
  // The highlighted page of the menu, and what its leaving means there.
  Outcome openPage();
  Left SCOFEM(bool checkFirst);
  Left SCOFEMA();
  bool changed() const { return app_.SCORES.image() != copy_; }
  // The round as it now stands is the one the entry started from.
  void begin();
  // Adds or rewrites the round.
  enum class Written { Done, Menu, Leave };
  Written write();

  data::App& app_;
  data::FileScope files_;
  ui::Writer writer_;  // before the form start changes the buffer
  RoundEntry round_;
  platform::Window win_;
  std::string copy_;
  int page_ = 0;             // the page the menu highlights, 0 or 1
  bool savedOnOne_ = false;  // the save comes from page one, which checked its fields
};

MultiPageEntry::MultiPageEntry(data::App& app)
    : app_(app),
      files_(app, "SCOMP"),
      writer_(app, app.SCORES),
      round_(app),
      win_(app.con.screen(), 1, 1, platform::Screen::Rows - 1, platform::Screen::Cols,
           platform::Frame::None, platform::palette::Window) {
  files_.check(app.SCORES);
  files_.check(app.PLAYER);
  files_.check(app.RESORTS);
  files_.check(app.COURSES);
  writer_.open(round_.action(), round_.record());
}

Left MultiPageEntry::SCOFEM(bool checkFirst) {
  app_.GLO.ACTION = round_.action();
  const Left left = screens::SCOFEM(app_, round_, checkFirst);
  if (left == Left::Completed) page_ = 1;
  return left;
}

Left MultiPageEntry::SCOFEMA() {
  app_.GLO.ACTION = round_.action();
  StatisticsPage page(app_, round_);
  return page.run();
}

Outcome MultiPageEntry::openPage() {
  const bool one = page_ == 0;
  const Left left = one ? SCOFEM(false) : SCOFEMA();
  menuContext();
  switch (left) {
    case Left::Save:
      savedOnOne_ = one;
      return Outcome::finish(static_cast<int>(MenuLeft::Save));
    case Left::Cancel:
      return Outcome::finish(static_cast<int>(MenuLeft::Cancel));
    case Left::Completed:
      if (one) return Outcome::stay();  // on to page two
      savedOnOne_ = false;
      return Outcome::finish(static_cast<int>(MenuLeft::Save));
    default:
      return Outcome::stay();
  }
}

void MultiPageEntry::menuContext() {
  app_.GLO.MESSAGE = round_.actionMessage();
  app_.GLO.HELPWINDOW = "SCOMS";
  app_.GLO.HELPKEYWORD = "LogixForm";
}

MultiPageEntry::MenuLeft MultiPageEntry::SCOMS() {
  menuContext();
  ui::KeyHelp help(app_, MenuKeyLine, platform::Screen::Rows);
  win_.box(12, 26, 4, 30, platform::Frame::Double);
  platform::FieldEngine menu(app_.con, win_);
  menu.setColours(platform::palette::Window, platform::palette::Active);
  headerValues(menu, app_, true);
  menu.display(
      3, 25, [this] { return platform::padOrCut(app_.GLO.MESSAGE.str(), 30); },
      platform::palette::Title);
  menu.onRefresh([this] { round_.refresh(); });
  menu.option({{13, 27, platform::padOrCut("  Score Entry", 28)},
               {14, 27, platform::padOrCut("  Drives, GIR, Putts Stats", 28)}},
              page_, [this] { return openPage(); });
  menu.alert({key::Esc, key::CtrlEsc, key::F1});
  menu.onAlert([this](int k) {
    switch (k) {
      case key::Esc:
        return Outcome::finish(static_cast<int>(MenuLeft::Esc));
      case key::CtrlEsc:
        return Outcome::finish(static_cast<int>(MenuLeft::Cancel));
      default:
        app_.showHelp("Choice" + std::to_string(page_ + 1));
        return Outcome::stay();
    }
  });
  return static_cast<MenuLeft>(menu.run());
}

// The round and the player's figures it makes in one transaction, as the
// single-page form writes them; a busy file that the user gives up on, or
// a round he keeps after another station changed or deleted it, goes back
// to the page menu with the round as typed.
MultiPageEntry::Written MultiPageEntry::write() {
  const ui::Writer::Result result =
      writer_.write({[this] { return round_.refusal(); }, [this] { round_.prepareWrite(); },
                     [this] { handicap::recalculatePlayer(app_, app_.SCO.PLAYERNO); }});
  switch (result) {
    case ui::Writer::Result::Done:
      return Written::Done;
    case ui::Writer::Result::Leave:
      return Written::Leave;
    case ui::Writer::Result::Reloaded:
      begin();
      return Written::Menu;
    case ui::Writer::Result::Duplicate:
      app_.con.beep();
      platform::messageBox(
          app_.con,
          {data::errorText(data::DuplicateKeyErr), "", "Press any key to return to the page menu."},
          " Multi-Form Scoring ");
      return Written::Menu;
    default:
      return Written::Menu;
  }
}

void MultiPageEntry::begin() {
  round_.start();
  round_.refresh();
  copy_ = app_.SCORES.image();
}

void MultiPageEntry::run() {
  if (round_.action() == data::action::Delete) {
    deleteOnPageOne(app_, round_);
    return;
  }
  begin();
  drawHeaderLabels(win_);
  for (;;) {
    MenuLeft how = SCOMS();
    // Typed rounds are not dropped without a word: Esc asks as a form does.
    if (how == MenuLeft::Esc && changed()) {
      const ui::BackedOut answer = ui::askBackedOut(app_);
      if (answer == ui::BackedOut::Return) continue;
      how = answer == ui::BackedOut::Save ? MenuLeft::Save : MenuLeft::Cancel;
      savedOnOne_ = false;
    }
    if (how != MenuLeft::Save || !changed()) break;
    if (!savedOnOne_) {
      // The strokes and their checks stand on page one, whichever page saved.
      const Left left = SCOFEM(true);
      if (left == Left::Cancel) break;
      if (left != Left::Save) continue;
    }
    const Written written = write();
    if (written == Written::Leave) break;
    if (written == Written::Done) {
      app_.GLO.ACTION = data::action::Done;
      return;
    }
  }
  app_.GLO.ACTION = round_.action();
}

}  // namespace

void SCOMP(data::App& app) {
  MultiPageEntry entry(app);
  entry.run();
}

}  // namespace screens
