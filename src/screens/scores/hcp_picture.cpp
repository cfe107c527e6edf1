// The handicap picture, a window over the score table (rows 2 to 23, columns
// 2 to 79); inside it:
//
//   row  what (column)
//    1   frame with the title
//    2   "Player Number:" (3), number (17, 4 digits), player name (23, 30)
//    3   "USGA HCP Index:" (3), PLA.HCPINDEX (19); "Trend HCP Index:" (27),
//        PLA.TRENDINDEX (44); "Reduced:" (52), "Yes" or "No" (61), or under
//        the World rules "Low Index:" (52), PLA.LOWINDEX (63)
//   4-15 the chart: scale figures (3), axis (8), one slot of three columns per
//        round from column 10 (a bar of two and a gap), the index now (71)
//   16   the axis
//   17   "T" under each tournament round, or under the World rules "E" under
//        each exceptional score
//   18   how many rounds and their dates
//   19   what the marks mean
//   20   how the index is worked out
//   21   why the index stored differs from it, when it does; under the World
//        rules the exceptional scores, the cap or the maximum that applied
//
// With fewer rounds than an index needs (5, or 3 under the World rules)
// rows 4 to 21 hold one sentence instead.
#include "screens/scores/hcp_picture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/index.h"
#include "handicap/recalc.h"
#include "handicap/rounds.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "rules/classic.h"
#include "rules/round_math.h"
#include "ui/form.h"

namespace screens {

namespace {

using rules::classic::Tenths;
namespace key = platform::key;

constexpr int ChartTop = 4;
constexpr int ChartRows = 12;
constexpr int AxisRow = ChartTop + ChartRows;
constexpr int ScaleCol = 3;
constexpr int AxisCol = 8;
constexpr int FirstSlot = 10;
constexpr int SlotWidth = 3;
constexpr int NowCol =
    FirstSlot + SlotWidth * static_cast<int>(rules::classic::UsgaRecentRounds) + 1;
constexpr int TextCol = 3;

constexpr std::uint8_t Solid = platform::cp437::FullBlock;
constexpr std::uint8_t Shaded = 176;
constexpr std::uint8_t Line = 196;
constexpr std::uint8_t Tick = 180;
constexpr std::uint8_t Corner = 192;

// Solid against shaded tells the counting rounds on a terminal without
// colour too.
constexpr platform::Attr CountingColours = platform::attr(platform::LightGreen, platform::Blue);
constexpr platform::Attr OtherColours = platform::attr(platform::LightGrey, platform::Blue);
constexpr platform::Attr LineColours = platform::attr(platform::LightCyan, platform::Blue);
constexpr platform::Attr MarkColours = platform::palette::Title;

struct Round {
  std::int32_t date = 0;
  Tenths differential = 0;
  Tenths index = 0;  // the index posted with the round, not negated
  bool tourney = false;
  bool counts = false;
  bool exceptional = false;
};

// The scale of the chart: the value of its bottom row and the value of a
// row, in tenths, chosen so that every value given lies on it.
struct Scale {
  Tenths base = 0;
  Tenths step = 5;

  // The window row of a value on the scale.
  int row(Tenths v) const { return AxisRow - 1 - static_cast<int>((v - base + step / 2) / step); }
};

Tenths floorTo(Tenths v, Tenths step) {
  const Tenths q = v / step;
  return (q * step > v ? q - 1 : q) * step;
}

// The finest step that holds them all. Differentials and indexes are
// DECIMAL(3,1), and a step of 20.0 holds any two.
Scale scaleFor(Tenths lowest, Tenths highest) {
  for (Tenths step : {5, 10, 20, 25, 50, 100}) {
    const Tenths base = floorTo(lowest, step);
    if (highest - base <= (ChartRows - 1) * step) return {base, step};
  }
  return {floorTo(lowest, 200), 200};
}

std::string tenthsText(Tenths v) {
  return rules::pic::Index.format(static_cast<double>(v) / 10.0);
}

std::string trimmed(const std::string& s) {
  return s.substr(std::min(s.find_first_not_of(' '), s.size()));
}

// The multiplier of a percentage in hundredths, as few decimals as it needs
// but at least two: 9600 is "0.96".
std::string multiplierText(std::int64_t hundredths) {
  std::string digits = std::to_string(hundredths % 10000 + 10000).substr(1);
  while (digits.size() > 2 && digits.back() == '0') digits.pop_back();
  return std::to_string(hundredths / 10000) + "." + digits;
}

std::string roundsText(int n) {
  return std::to_string(n) + (n == 1 ? " round" : " rounds");
}

class HandicapPicture {
 public:
  HandicapPicture(data::App& app, std::int16_t player);
  void run();

 private:
  bool world() const { return rules_ == handicap::RuleSet::World; }
  void readRounds();
  void readWorldRounds();
  void drawHeader();
  void drawChart();
  void drawWorking();
  void drawWorldWorking();

  data::App& app_;
  std::int16_t player_;
  handicap::RuleSet rules_;
  std::vector<Round> rounds_;  // oldest first
  rules::classic::UsgaWorking working_;
  rules::world::Figures figures_;
  platform::Window win_;
};

HandicapPicture::HandicapPicture(data::App& app, std::int16_t player)
    : app_(app),
      player_(player),
      rules_(handicap::clubRules(app)),
      win_(app.con.screen(), 2, 2, platform::Screen::Rows - 3, platform::Screen::Cols - 2,
           platform::Frame::Double, platform::palette::Window) {
  if (world()) {
    readWorldRounds();
  } else {
    readRounds();
  }
  data::readPlayer(app_, player_);
  win_.put(1, 31, " Handicap Picture ", platform::palette::Title);
  drawHeader();
  if (world() ? !figures_.index : working_.counting.empty()) {
    win_.put(10, TextCol,
             roundsText(static_cast<int>(rounds_.size())) + " posted: the index needs at least " +
                 std::to_string(world() ? rules::world::RoundsForIndex : 5) +
                 ", so there is no picture yet.");
    return;
  }
  drawChart();
  if (world()) {
    drawWorldWorking();
  } else {
    drawWorking();
  }
}

// The most recent rounds through the key, newest first, and nothing older:
// a player with years of rounds opens as fast as one with twenty.
void HandicapPicture::readRounds() {
  std::vector<Tenths> differentials;
  handicap::forLatestRounds(
      app_, player_, rules::classic::UsgaRecentRounds, [&](const data::ScoreRecord& s) {
        rounds_.push_back(
            {s.DATE, s.DIFFERENTIAL.units(), -s.HCPINDEX.units(), s.TOURNEY == 1, false});
        differentials.push_back(s.DIFFERENTIAL.units());
      });
  working_ = rules::classic::usgaWorking(differentials);
  for (std::size_t i : working_.counting) rounds_[i].counts = true;
  std::reverse(rounds_.begin(), rounds_.end());
}

// The World rules' working, on the rounds the recalculation reads; the chart
// shows the most recent 20 of them.
void HandicapPicture::readWorldRounds() {
  const handicap::WorldWorking w = handicap::worldWorking(app_, player_);
  figures_ = w.figures;
  const std::size_t shown = std::min(w.rounds.size(), rules::world::RecentRounds);
  for (std::size_t i = 0; i < shown; ++i) {
    const rules::world::Round& r = w.rounds[i];
    rounds_.push_back({static_cast<std::int32_t>(r.date), r.differential.rounded,
                       r.playDateIndex.value_or(0), w.tournament[i], false, false});
  }
  for (std::size_t i : figures_.counting) rounds_[i].counts = true;
  for (const rules::world::Exceptional& e : figures_.exceptional)
    rounds_[e.position].exceptional = true;
  std::reverse(rounds_.begin(), rounds_.end());
}

void HandicapPicture::drawHeader() {
  const data::PlayerRecord& p = app_.PLA;
  win_.put(2, TextCol, "Player Number:");
  win_.put(2, 17, rules::pic::PlayerNumber.format(player_), platform::palette::Field);
  win_.put(2, 23, platform::padOrCut(p.FIRSTNAME.blank() ? p.LASTNAME.str() : p.NAME.str(), 30),
           platform::palette::Field);
  win_.put(3, TextCol, "USGA HCP Index:");
  win_.put(3, 19, rules::pic::Index.format(p.HCPINDEX.value()), platform::palette::Field);
  win_.put(3, 27, "Trend HCP Index:");
  win_.put(3, 44, rules::pic::Index.format(p.TRENDINDEX.value()), platform::palette::Field);
  if (world()) {
    win_.put(3, 52, "Low Index:");
    win_.put(3, 63, rules::pic::Index.format(p.LOWINDEX.value()), platform::palette::Field);
  } else {
    win_.put(3, 52, "Reduced:");
    win_.put(3, 61, p.REDUCED ? "Yes" : "No", platform::palette::Field);
  }
}

void HandicapPicture::drawChart() {
  const Tenths now = -app_.PLA.HCPINDEX.units();
  Tenths lowest = now;
  Tenths highest = now;
  for (const Round& r : rounds_) {
    lowest = std::min({lowest, r.differential, r.index});
    highest = std::max({highest, r.differential, r.index});
  }
  const Scale scale = scaleFor(lowest, highest);

  for (int i = 0; i < ChartRows; ++i) {
    const int row = AxisRow - 1 - i;
    const bool figured = i % 2 == 0;
    if (figured) win_.put(row, ScaleCol, tenthsText(scale.base + i * scale.step));
    win_.put(row, AxisCol,
             std::string(1, static_cast<char>(figured ? Tick : platform::cp437::VLine)));
  }
  win_.put(
      AxisRow, AxisCol,
      std::string(1, static_cast<char>(Corner)) +
          std::string(static_cast<std::size_t>(NowCol - 1 - AxisCol), static_cast<char>(Line)));

  // The line first: a bar in front of it leaves it showing in the gaps.
  int col = FirstSlot;
  for (const Round& r : rounds_) {
    win_.put(scale.row(r.index), col, std::string(SlotWidth, static_cast<char>(Line)), LineColours);
    col += SlotWidth;
  }
  col = FirstSlot;
  for (const Round& r : rounds_) {
    const std::string bar(SlotWidth - 1, static_cast<char>(r.counts ? Solid : Shaded));
    for (int row = AxisRow - 1; row >= scale.row(r.differential); --row)
      win_.put(row, col, bar, r.counts ? CountingColours : OtherColours);
    if (world() ? r.exceptional : r.tourney) {
      win_.put(AxisRow + 1, col, world() ? "E" : "T", MarkColours);
    }
    col += SlotWidth;
  }
  win_.put(scale.row(now), NowCol, "\x11 now", MarkColours);

  win_.put(AxisRow + 2, FirstSlot,
           "The last " + roundsText(static_cast<int>(rounds_.size())) + ", " +
               platform::date::format(rounds_.front().date) + " (left) to " +
               platform::date::format(rounds_.back().date) + " (right)");
  struct Mark {
    char glyph;
    platform::Attr colours;
    std::string_view meaning;
  };
  col = TextCol;
  for (const Mark& m : {Mark{static_cast<char>(Solid), CountingColours, " counts   "},
                        Mark{static_cast<char>(Shaded), OtherColours, " not counted   "},
                        world() ? Mark{'E', MarkColours, " exceptional   "}
                                : Mark{'T', MarkColours, " tournament   "},
                        Mark{static_cast<char>(Line), LineColours, " index when posted   "},
                        Mark{'\x11', MarkColours, " now"}}) {
    win_.put(AxisRow + 3, col, std::string(1, m.glyph), m.colours);
    win_.put(AxisRow + 3, col + 1, m.meaning);
    col += 1 + static_cast<int>(m.meaning.size());
  }
}

// The working in words, with the engine's own figures, and what became of
// its result.
void HandicapPicture::drawWorking() {
  const std::string result = trimmed(tenthsText(working_.index));
  win_.put(AxisRow + 4, TextCol,
           "Index = average of the best " + std::to_string(working_.counting.size()) +
               " of the last " + std::to_string(working_.considered) + " differentials x " +
               multiplierText(working_.percentHundredths) + " = " + result);

  const data::PlayerRecord& p = app_.PLA;
  const Tenths stored = -p.HCPINDEX.units();
  const auto maximum = rules::classic::usgaMaximum(p.SEX.str());
  std::string why;
  if (p.REDUCED) {
    why = "Reduced: the tournament rounds of the last 365 days set the index to " +
          trimmed(tenthsText(stored)) + ".";
  } else if (!maximum) {
    why = "Not stored: the sex is neither M nor F, so the index stays as it was.";
  } else if (working_.index > *maximum) {
    why = "Held at the maximum index of " + trimmed(tenthsText(*maximum)) + ".";
  }
  win_.put(AxisRow + 5, TextCol, why);
}

// The World rules' working in words: the count and its adjustment, then
// what the exceptional scores, the caps or the maximum did to it.
void HandicapPicture::drawWorldWorking() {
  const rules::world::Figures& f = figures_;
  std::string working = "Index = best " + std::to_string(f.counting.size()) + " of the last " +
                        std::to_string(f.considered);
  if (f.adjustment != 0) working += " - " + trimmed(tenthsText(-f.adjustment));
  win_.put(AxisRow + 4, TextCol, working + " = " + trimmed(tenthsText(f.index.value_or(0))));

  std::vector<std::string> why;
  if (!f.exceptional.empty()) {
    std::string scores;
    for (const rules::world::Exceptional& e : f.exceptional) {
      const Round& r = rounds_[rounds_.size() - 1 - e.position];
      scores += (scores.empty() ? "" : ", ") + platform::date::format(r.date) + " " +
                trimmed(tenthsText(e.reduction)) + " off";
    }
    why.push_back("Exceptional: " + scores + ".");
  }
  const std::string low = f.lowIndex ? trimmed(tenthsText(*f.lowIndex)) : "";
  if (f.cap == rules::world::Cap::Soft) {
    why.push_back("Soft cap: " + trimmed(tenthsText(f.calculated)) +
                  " rose more than 3.0 over the low " + low + ", half the rest counts.");
  } else if (f.cap == rules::world::Cap::Hard) {
    why.push_back("Hard cap: held 5.0 over the low index of " + low + ".");
  }
  if (f.atMaximum) why.push_back("Held at the maximum index of 54.0.");
  std::string line;
  for (const std::string& w : why) line += (line.empty() ? "" : "  ") + w;
  win_.put(AxisRow + 5, TextCol, platform::padOrCut(line, platform::Screen::Cols - 6));
}

void HandicapPicture::run() {
  ui::KeyHelp help(app_,
                   "F1=Help\xB3"
                   "Esc=Close",
                   platform::Screen::Rows);
  for (;;) {
    const int k = app_.con.getKey();
    if (k == key::Esc || k == key::CtrlEsc) return;
    if (k == key::F1) {
      app_.showHelp("Window");
    } else {
      app_.con.beep();
    }
  }
}

}  // namespace

void SCOHPIC(data::App& app) {
  const data::ScoreRecord kept = app.SCO;
  const data::PlayerRecord player = app.PLA;
  const data::Str<12> helpWindow = app.GLO.HELPWINDOW;
  const data::Str<12> helpKeyword = app.GLO.HELPKEYWORD;
  platform::Screen& screen = app.con.screen();
  const platform::CursorHidden hidden(screen);
  app.GLO.HELPWINDOW = "SCOHPIC";
  app.GLO.HELPKEYWORD = "LogixForm";
  {
    data::FileScope files(app, "SCOHPIC");
    if (files.check(app.SCORES) && files.check(app.PLAYER)) {
      const data::RecNo at = app.SCORES.pointer();
      HandicapPicture picture(app, kept.PLAYERNO);
      picture.run();
      if (at != 0) app.SCORES.get(at);
    }
  }
  app.SCO = kept;
  app.PLA = player;
  app.GLO.HELPWINDOW = helpWindow;
  app.GLO.HELPKEYWORD = helpKeyword;
}

}  // namespace screens
