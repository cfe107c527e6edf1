// The score tables SCOTU and SCOTUMF: a header with the player, the list of
// his rounds newest first, and the averages over all of them; they differ in
// their title and in the form that posts, changes and deletes a round. A
// table fills the screen:
//
//   row  what (column)
//    2   "Player Scoring" (33) or "Multi-Form" (35); "Player Number:" (60),
//        number entry (74, 4 digits)
//    3   player name (4, 30); "USGA HCP Index:" (52), GLO.NEWINDEX (68)
//    4   address line 1 (4, 25); "Trend HCP Index:" (51), GLO.NEWTRENDINDEX (68)
//    5   address line 2 (4, 25)
//    6   city (4, 15), state (21), ZIP (25); note line X_T.NOTE (38, 40)
//    7   top of the list box (columns 2 to 79)
//    8   headings: "T" (3), "Date" (5), "Fr9" (14), "Bk9" (18), "Tot18" (22),
//        "SDif" (29), "Putt" (34), "GIR%" (40), "DIF%" (46), "Resort Played" (51)
//   9-15 seven rounds: tournament mark (3), date (5), front nine (14), back
//        nine (18), total (24), differential (28), putts (35), greens % (39),
//        drives % (45), resort name (51, 28); more marks in column 79
//   16   bottom of the list box
//  17-23 averages: "Total Rounds Played:", "Average Front 9 Score:",
//        "Average Back 9 Score:", "Average 18 Hole Score:", "Average Greens In
//        Regulation:", "Avg Putts per Round/Green:", "Average Drives in
//        Fairway  :" (labels 4, values 34 and 40, "%" 45); "Average Differential:",
//        "Avg Eagles:" .. "Avg Other:" (labels 48, values 71)
//   25   key line
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "data/saving.h"
#include "handicap/index.h"
#include "handicap/recalc.h"
#include "handicap/round_figures.h"
#include "handicap/rounds.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "rules/round_math.h"
#include "screens/lookups.h"
#include "screens/scores/hcp_picture.h"
#include "screens/scores/scoring.h"
#include "ui/bind.h"
#include "ui/browse.h"
#include "ui/form.h"

namespace screens {

using platform::Outcome;
using platform::Picture;
namespace key = platform::key;

namespace {

const Picture kRounds = Picture::number(5, 0, false);
const Picture kAverage = Picture::number(5, 1, false);
const Picture kCounter = Picture::number(5, 2, false);
const Picture kPutts = Picture::number(3, 0, false);

constexpr const char* KeyLine =
    "F1=Help\xB3\x12 Home End (^)PgUp (^)PgDn\xB3"
    "Enter=change\xB3"
    "Ins/Del\xB3"
    "F5=Lookup\xB3"
    "Esc=Exit";

constexpr int ListRow = 9;
constexpr int ListCol = 3;
constexpr int ListWidth = 76;
constexpr int Rows = 7;

// Puts `text` at column `col` of a row whose text starts at ListCol.
void place(std::string& row, int col, const std::string& text) {
  row.replace(static_cast<std::size_t>(col - ListCol), text.size(), text);
}

// What makes one score table differ from the other.
struct TableKind {
  const char* procName;
  const char* title;
  int titleCol;
  void (*form)(data::App&);
};
constexpr TableKind Scoring{"SCOTU", "Player Scoring", 33, SCOFE};
constexpr TableKind MultiForm{"SCOTUMF", "Multi-Form", 35, SCOMP};

class ScoreTable {
 public:
  ScoreTable(data::App& app, const TableKind& kind);
  void run();

 private:
  // The player number stop: true with a player chosen.
  bool playerStop();
  Outcome take(std::optional<std::int16_t> chosen);
  void choose(std::int16_t player);
  void recalculate();
  void showChosen();
  void readTotals();
  void drawHeader();
  void drawAverages();
  void drawRows();
  void runForm();
  void showPicture();
  std::string rowText();

  data::App& app_;
  const TableKind& kind_;
  data::FileScope files_;
  platform::Window win_;
  std::int16_t player_ = 0;
  bool chosen_ = false;
  bool lookupFirst_ = false;  // F5 in the list: the stop opens the lookup at once
  handicap::RuleSet rules_ = handicap::RuleSet::Classic;
  rules::RoundTotals totals_;
  std::optional<ui::Browse> list_;
};

ScoreTable::ScoreTable(data::App& app, const TableKind& kind)
    : app_(app),
      kind_(kind),
      files_(app, kind.procName),
      win_(app.con.screen(), 1, 1, platform::Screen::Rows - 1, platform::Screen::Cols,
           platform::Frame::Double, platform::palette::Window) {
  files_.check(app.SCORES);
  files_.check(app.PLAYER);
  files_.check(app.RESORTS);
  files_.check(app.COURSES);
  files_.check(app.CONTROL);
  rules_ = handicap::clubRules(app);

  win_.put(2, kind.titleCol, kind.title, platform::palette::Title);
  win_.put(2, 60, "Player Number:");
  win_.put(3, 52, "USGA HCP Index:");
  win_.put(4, 51, "Trend HCP Index:");
  win_.box(7, 2, 10, 78, platform::Frame::Single);
  std::string headings(ListWidth, ' ');
  place(headings, 3, "T");
  place(headings, 5, "Date");
  place(headings, 14, "Fr9");
  place(headings, 18, "Bk9");
  place(headings, 22, "Tot18");
  place(headings, 29, "SDif");
  place(headings, 34, "Putt");
  place(headings, 40, "GIR%");
  place(headings, 46, "DIF%");
  place(headings, 51, "Resort Played");
  win_.put(8, ListCol, headings, platform::palette::Title);
  platform::drawLabels(win_, {{17, 4, "Total Rounds Played:"},
                              {18, 4, "Average Front 9 Score:"},
                              {19, 4, "Average Back 9 Score:"},
                              {20, 4, "Average 18 Hole Score:"},
                              {21, 4, "Average Greens In Regulation:"},
                              {21, 45, "%"},
                              {22, 4, "Avg Putts per Round/Green:"},
                              {23, 4, "Average Drives in Fairway  :"},
                              {23, 45, "%"},
                              {17, 48, "Average Differential:"},
                              {18, 48, "Avg Eagles:"},
                              {19, 48, "Avg Birdies:"},
                              {20, 48, "Avg Pars:"},
                              {21, 48, "Avg Bogeys:"},
                              {22, 48, "Avg Dbl Bogeys:"},
                              {23, 48, "Avg Other:"}});

  ui::BrowseSpec spec;
  spec.procName = kind.procName;
  spec.key = data::ScoreRecord::DATEKEY;
  spec.rows = Rows;
  spec.listRow = ListRow;
  spec.listCol = ListCol;
  spec.listWidth = ListWidth;
  spec.markCol = 79;
  spec.keyHelp = KeyLine;
  spec.keyHelpRow = platform::Screen::Rows;
  spec.rowText = [this] { return rowText(); };
  spec.bound = [this](data::Clear end) {
    app_.SCORES.clear(end);
    app_.SCO.PLAYERNO = player_;
  };
  spec.inRange = [this] { return app_.SCO.PLAYERNO == player_; };
  list_.emplace(app, win_, app.SCORES, spec);
  list_->form([this] { runForm(); });
  list_->prepareInsert([this] { app_.SCO.PLAYERNO = player_; });
  list_->onKey([this](int k) {
    if (k == key::alt('g')) {
      showPicture();
      return true;
    }
    if (k != key::F5) return false;
    // Esc ends the list; the player stop then opens the lookup.
    lookupFirst_ = true;
    app_.con.pushKey(key::Esc);
    return true;
  });
}

std::string ScoreTable::rowText() {
  const data::ScoreRecord& s = app_.SCO;
  data::readResort(app_, s.RESORTNO);
  std::string row(ListWidth, ' ');
  place(row, 3, s.TOURNEY == 1 ? "T" : " ");
  place(row, 5, platform::date::format(s.DATE));
  place(row, 14, rules::pic::Total.format(s.OUT));
  place(row, 18, rules::pic::Total.format(s.IN));
  place(row, 24, rules::pic::Total.format(s.TOTAL));
  place(row, 28, rules::pic::Differential.format(handicap::differentialOf(rules_, s)));
  place(row, 35, kPutts.format(s.TOTALPUTTS));
  place(row, 39, rules::pic::Percent.format(rules::greensPercent(s.TOTALGIR)));
  place(row, 45, rules::pic::Percent.format(rules::drivesPercent(s.DIF, s.PAR3HOLES)));
  place(row, 51, platform::padOrCut(app_.RES.NAME.str(), 28));
  return row;
}

// One transaction, so that a busy file asks Retry or Cancel; after Cancel the
// figures shown are the stored ones, brought up to date on the next choice.
void ScoreTable::recalculate() {
  data::atomically(app_, [this] {
    handicap::recalculatePlayer(app_, player_);
    return true;
  });
  showChosen();
}

// The chosen player as the calculation left him, with his note.
void ScoreTable::showChosen() {
  chosen_ = data::readPlayer(app_, player_);
  if (chosen_) handicap::noteIndexLeft(app_);
}

// Each sum the averages take, and the field of the rounds it adds up.
struct Summand {
  std::string_view field;
  std::int64_t rules::RoundSums::*sum;
};
constexpr Summand Summands[] = {
    {"OUT", &rules::RoundSums::out},
    {"IN", &rules::RoundSums::in},
    {"TOTAL", &rules::RoundSums::total},
    {"GIR", &rules::RoundSums::greens},
    {"PUTTS", &rules::RoundSums::putts},
    {"DIF", &rules::RoundSums::drives},
    {"DIFFERENTIAL", &rules::RoundSums::differentialTenths},
    {"DIFPCT", &rules::RoundSums::drivesPercentTenths},
    {"EAGLES", &rules::RoundSums::eagles},
    {"BIRDIES", &rules::RoundSums::birdies},
    {"PARS", &rules::RoundSums::pars},
    {"BOGEYS", &rules::RoundSums::bogeys},
    {"DBLBOGEYS", &rules::RoundSums::doubleBogeys},
    {"OTHERS", &rules::RoundSums::others},
};

// The fields summed, the differential the one the club's rules post.
const data::Fields<data::ScoreRecord>& summed(handicap::RuleSet rules) {
  const auto make = [](std::string_view differential) {
    std::vector<std::string_view> names;
    for (const Summand& s : Summands)
      names.push_back(s.field == "DIFFERENTIAL" ? differential : s.field);
    return data::Fields<data::ScoreRecord>(names);
  };
  static const data::Fields<data::ScoreRecord> classic = make("DIFFERENTIAL");
  static const data::Fields<data::ScoreRecord> world = make("WHSDIFF");
  return rules == handicap::RuleSet::World ? world : classic;
}

// The sums of all the player's rounds as the file holds them now, with
// those another copy of the program posted, in one query.
void ScoreTable::readTotals() {
  const data::ScoreRecord from = handicap::roundsOf(player_);
  const data::Sums s = app_.SCORES.sum({data::ScoreRecord::DATEKEY, from, 1}, summed(rules_));
  rules::RoundSums sums{.rounds = s.records};
  for (std::size_t i = 0; i < std::size(Summands); ++i) sums.*Summands[i].sum = s.of[i];
  totals_ = rules::RoundTotals(sums);
}

// Choosing a player: his handicaps afresh, his header, and the sums of all
// his rounds.
void ScoreTable::choose(std::int16_t player) {
  player_ = player;
  app_.scoringPlayer = player;
  recalculate();
  readTotals();
  drawHeader();
  drawAverages();
  drawRows();
}

// The newest rounds, shown while the cursor is on the player number.
void ScoreTable::drawRows() {
  app_.SCORES.clear(data::Clear::Lowest);
  app_.SCO.PLAYERNO = player_;
  app_.SCORES.set(data::ScoreRecord::DATEKEY);
  int row = ListRow;
  for (; row < ListRow + Rows && app_.SCORES.next() && app_.SCO.PLAYERNO == player_; ++row) {
    win_.put(row, ListCol, rowText());
  }
  for (; row < ListRow + Rows; ++row) win_.put(row, ListCol, std::string(ListWidth, ' '));
  app_.SCO.PLAYERNO = player_;
}

void ScoreTable::drawHeader() {
  const data::PlayerRecord& p = app_.PLA;
  const bool shown = chosen_;
  auto text = [shown](const std::string& s, std::size_t width) {
    return platform::padOrCut(shown ? s : "", width);
  };
  win_.put(2, 74, rules::pic::PlayerNumber.format(player_), platform::palette::Field);
  win_.put(3, 4, text(p.FIRSTNAME.blank() ? p.LASTNAME.str() : p.NAME.str(), 30));
  win_.put(4, 4, text(p.ADDRESS1.str(), 25));
  win_.put(5, 4, text(p.ADDRESS2.str(), 25));
  win_.put(6, 4, text(p.CITY.str(), 15));
  win_.put(6, 21, text(p.STATE.str(), 2));
  win_.put(6, 25, text(data::printedZip(p.ZIP.str()), 10));
  win_.put(3, 68, rules::pic::Index.format(app_.GLO.NEWINDEX));
  win_.put(4, 68, rules::pic::Index.format(app_.GLO.NEWTRENDINDEX));
  win_.put(6, 38, platform::padOrCut(app_.X_T.NOTE.str(), 40), platform::palette::Title);
}

void ScoreTable::drawAverages() {
  const rules::RoundTotals& t = totals_;
  win_.put(17, 34, kRounds.format(static_cast<double>(t.rounds())));
  win_.put(18, 34, kAverage.format(t.out()));
  win_.put(19, 34, kAverage.format(t.in()));
  win_.put(20, 34, kAverage.format(t.total()));
  win_.put(21, 34, kAverage.format(t.greens()));
  win_.put(21, 40, kAverage.format(data::divide(t.greens(), 18) * 100));
  win_.put(22, 34, kAverage.format(t.putts()));
  win_.put(22, 40, kCounter.format(data::divide(t.putts(), 18)));
  win_.put(23, 34, kAverage.format(t.drives()));
  win_.put(23, 40, kAverage.format(t.drivesPercent()));
  win_.put(17, 71, rules::pic::Differential.format(t.differential()));
  win_.put(18, 71, kCounter.format(t.eagles()));
  win_.put(19, 71, kCounter.format(t.birdies()));
  win_.put(20, 71, kCounter.format(t.pars()));
  win_.put(21, 71, kCounter.format(t.bogeys()));
  win_.put(22, 71, kCounter.format(t.doubleBogeys()));
  win_.put(23, 71, kCounter.format(t.others()));
}

// The form, then the player's figures and the sums of his rounds as they
// now stand.
void ScoreTable::runForm() {
  const std::uint8_t action = app_.GLO.ACTION;
  kind_.form(app_);
  const bool done = app_.GLO.ACTION == data::action::Done;
  // The table goes on from the round the form left, which the calculations
  // are about to read past.
  const data::RecNo round = app_.SCORES.pointer();
  // A round written or deleted had its player worked out in its transaction.
  if (done) {
    showChosen();
  } else {
    recalculate();
  }
  readTotals();
  if (action != data::action::Delete) app_.SCORES.get(round);
  drawHeader();
  drawAverages();
}

void ScoreTable::showPicture() {
  app_.SCO.PLAYERNO = player_;
  SCOHPIC(app_);
}

Outcome ScoreTable::take(std::optional<std::int16_t> chosen) {
  if (!chosen || !data::readPlayer(app_, *chosen)) return Outcome::stay();
  choose(*chosen);
  return Outcome::finish(1);
}

bool ScoreTable::playerStop() {
  app_.GLO.HELPWINDOW = kind_.procName;
  app_.GLO.HELPKEYWORD = "LogixForm";
  ui::KeyHelp help(app_, KeyLine, platform::Screen::Rows);
  std::int16_t typed = player_;
  platform::FieldEngine stop(app_.con, win_);
  stop.setColours(platform::palette::Field, platform::palette::Active);
  stop.entry(2, 74, ui::bind(typed, rules::pic::PlayerNumber), [this, &typed] {
    if (data::readPlayer(app_, typed)) return take(typed);
    return take(screens::lookupPlayer(app_, typed));
  });
  stop.alert({key::Esc, key::CtrlEsc, key::F5, key::F1, key::alt('g')});
  stop.onAlert([this, &typed](int k) {
    switch (k) {
      case key::F5:
        return take(screens::lookupPlayer(app_, typed));
      case key::F1:
        app_.showHelp("Field1");
        return Outcome::resume();
      case key::alt('g'):
        if (chosen_) {
          showPicture();
        } else {
          app_.con.beep();
        }
        return Outcome::resume();
      default:
        return Outcome::finish(0);  // Esc, Ctrl-Esc, Up
    }
  });
  if (lookupFirst_) {
    lookupFirst_ = false;
    if (take(screens::lookupPlayer(app_, player_)).kind == Outcome::Finish) return true;
  }
  return stop.run() == 1;
}

void ScoreTable::run() {
  app_.GLO.NEWINDEX = 0;
  app_.GLO.NEWTRENDINDEX = 0;
  app_.X_T.NOTE = "";
  const std::int16_t last = app_.scoringPlayer;
  if (last != 0 && data::readPlayer(app_, last)) {
    choose(last);
  } else {
    drawHeader();
    drawAverages();
  }
  while (playerStop()) {
    if (list_->run(false) == ui::Browse::Result::Cancelled) return;
  }
}

}  // namespace

void SCOTU(data::App& app) {
  ScoreTable table(app, Scoring);
  table.run();
}

void SCOTUMF(data::App& app) {
  ScoreTable table(app, MultiForm);
  table.run();
}

}  // namespace screens
