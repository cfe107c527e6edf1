// Page 1 fills the screen (rows and columns of the screen):
//
//   row  col  what
//    3   31   "Player Game Analysis"; "Player #: " (67), entry (76, 4 digits)
//    6    3   "Total Rounds Analyzed:", the count (26); the name (45, 29 centred)
//    8    6   "Scoring Averages by Hole:"
//    9    3   "1" .. "9", "FR9": one cell of 6 columns each
//   10    6   A(1) .. A(9) every 6 columns, A(FR9) (61)
//   12    3   "10" .. "18", "BK9", "TOT"
//   13    6   A(10) .. A(18), A(BK9) (61), A(TOT) (70, 5 positions)
//   16    6   "Par/Score Differential Averages by Hole:"
//  17-21      the same for B (its nines in 5 positions from column 60)
//   23   16   "Note Player Graphs Can be Viewed in Graphs Program"
//   24    4   "PgDn", " Game Analysis PAGE 2" (9), "F5" (47), "Player Look-Up" (51)
//
// Page 2 is a window of 21 rows by 76 columns at row 2, column 3; its rows
// and columns below are the window's:
//
//    5    4   "  Scoring Summary Per Round:"; 6 36 "Averages"
//    7        "Eagles" (10) "Birdies" (21) "Pars" (33) "Bogeys" (43)
//             "Dbl Bogeys" (52) "Other " (66); their averages on row 8 at
//             11, 22, 33, 44, 55, 66
//    9        "Drives in Fairway" (8) "Greens in Regulation" (30) "Putts" (60);
//             their averages on row 10 at 14, 38, 61
//   12   34   "Best & Worst"
//   13    7   "Best Round :  ", total (21), date (28), resort,course (38, 33)
//   14    7   "Worst Round:  ", the same
//   15        "Most Birdies: " (12) value (26), "Most Pars: " (33) value (44),
//             "Least Bogeys: " (52) value (66)
//   16        "Most DIF: " (16) value (26), "Most GIR: " (34) value (44),
//             "  Fewest Putts: " (50) value (66)
//   18        " Best 18 Diff: " (11) value (26), "Worst 18 Diff: " (49) value (64)
//   20    2   "Press a Esc to Continue..."
#include "screens/game_analysis.h"

#include <string>
#include <vector>

#include "data/app.h"
#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/recalc.h"
#include "handicap/round_figures.h"
#include "handicap/rounds.h"
#include "platform/date.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "screens/lookups.h"
#include "ui/bind.h"

namespace screens {

using platform::Outcome;
using platform::Picture;
using rules::GameAnalysis;
namespace key = platform::key;
namespace pictures = platform::pictures;

namespace {

using OneDecimal = data::Dec<5, 1>;

const Picture kStrokes = Picture::number(4, 1, false);
const Picture kToPar = Picture::number(4, 1, true);
const Picture kToParNine = Picture::number(5, 1, true);
const Picture kTotal = Picture::number(5, 1, false);
const Picture kTotalToPar = Picture::number(5, 1, true);
const Picture kAverage = Picture::number(4, 1, false);
const Picture kDifferential = Picture::number(5, 1, true);

// The name of a resort and a course, as page 2 shows where a round was played.
std::string playedAt(data::App& app, std::int16_t resort, std::int16_t course) {
  const std::string resortName = data::readResort(app, resort) ? app.RES.NAME.str() : std::string();
  const std::string courseName =
      data::readCourse(app, resort, course) ? app.COU.NAME.str() : std::string();
  return resortName + "," + courseName;
}

// A cell of 6 columns with the label at its right.
std::string cells(std::initializer_list<const char*> labels) {
  std::string row;
  for (const char* l : labels) row += std::string(6 - std::string(l).size(), ' ') + l;
  return row;
}

}  // namespace

rules::GameAnalysis analyseGame(data::App& app, std::int16_t p) {
  std::vector<data::ScoreRecord> rounds;
  handicap::forEachRound(app, p, [&rounds](const data::ScoreRecord& s) { rounds.push_back(s); });
  // The differentials the club's rules read.
  return rules::analyseRounds(rounds, handicap::differentialField(handicap::clubRules(app)));
}

void FINDSCOR(data::App& app) {
  data::FileScope files(app, "FINDSCOR");
  files.check(app.PLAYER);
  files.check(app.SCORES);
  files.check(app.RESORTS);
  files.check(app.COURSES);

  platform::Window win(app.con.screen(), 1, 1, platform::Screen::Rows, platform::Screen::Cols,
                       platform::Frame::Double, platform::palette::Window);
  win.put(3, 31, "Player Game Analysis", platform::palette::Title);
  platform::drawLabels(win, {{3, 67, "Player #: "},
                             {6, 3, "Total Rounds Analyzed:"},
                             {8, 6, "Scoring Averages by Hole:"},
                             {16, 6, "Par/Score Differential Averages by Hole:"},
                             {23, 16, "Note Player Graphs Can be Viewed in Graphs Program"},
                             {24, 9, " Game Analysis PAGE 2"},
                             {24, 51, "Player Look-Up"}});
  win.put(24, 4, "PgDn", platform::palette::Title);
  win.put(24, 47, "F5", platform::palette::Title);
  const std::string front = cells({"1", "2", "3", "4", "5", "6", "7", "8", "9", "FR9"});
  const std::string back =
      cells({"10", "11", "12", "13", "14", "15", "16", "17", "18", "BK9", "TOT"});
  for (int top : {8, 16}) {
    win.put(top + 1, 3, front, platform::palette::Title);
    win.put(top + 4, 3, back, platform::palette::Title);
  }

  GameAnalysis shown;
  std::string name;
  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  f.entry(3, 76, ui::bind(app.GLO.ANALYSEPLAYER, pictures::PlayerNumber), [&app, &shown, &name] {
    const std::int16_t p = app.GLO.ANALYSEPLAYER;
    if (p == 0) return Outcome::stay();
    if (!data::readPlayer(app, p)) {
      // The choice stands in the field, to be accepted in its turn.
      if (auto chosen = screens::lookupPlayer(app, p)) app.GLO.ANALYSEPLAYER = *chosen;
      return Outcome::stay();
    }
    name = app.PLA.NAME.str();
    shown = analyseGame(app, p);
    return Outcome::stay();
  });

  // The count in three positions, and in as many more as a larger one needs.
  f.display(6, 26, [&shown] {
    std::string count = std::to_string(shown.rounds);
    if (count.size() < 3) count.insert(0, 3 - count.size(), ' ');
    return platform::padOrCut(count, 6);
  });
  f.display(6, 45, [&name] { return platform::centreOrCut(name, 29); });
  struct Layout {
    const data::Run<OneDecimal, 21> GameAnalysis::*values;
    int row;
    const Picture& hole;
    const Picture& nine;
    int nineCol;
    const Picture& total;
  };
  for (const Layout& l : {Layout{&GameAnalysis::A, 10, kStrokes, kStrokes, 61, kTotal},
                          Layout{&GameAnalysis::B, 18, kToPar, kToParNine, 60, kTotalToPar}}) {
    for (int h = 1; h <= 18; ++h) {
      const int row = h <= 9 ? l.row : l.row + 3;
      f.display(row, 6 + 6 * ((h - 1) % 9),
                [&shown, l, h] { return l.hole.format((shown.*l.values)(h)); });
    }
    f.display(l.row, l.nineCol,
              [&shown, l] { return l.nine.format((shown.*l.values)(rules::FrontNine)); });
    f.display(l.row + 3, l.nineCol,
              [&shown, l] { return l.nine.format((shown.*l.values)(rules::BackNine)); });
    f.display(l.row + 3, 70,
              [&shown, l] { return l.total.format((shown.*l.values)(rules::Total)); });
  }

  f.alert({key::Esc, key::CtrlEsc, key::F5, key::F1, key::PgDn});
  f.onAlert([&app, &shown](int k) {
    switch (k) {
      case key::F5:
        if (auto chosen = screens::lookupPlayer(app, app.GLO.ANALYSEPLAYER)) {
          app.GLO.ANALYSEPLAYER = *chosen;
        }
        return Outcome::stay();
      case key::PgDn:
        FINDSC_B(app, shown);
        return Outcome::stay();
      case key::F1:
        app.showHelp("Field1");
        return Outcome::stay();
      case key::Up:  // there is no field above the player number
        return Outcome::resume();
      default:
        return Outcome::finish();  // Esc, Ctrl-Esc
    }
  });
  f.onEnter([&app](int) {
    app.GLO.HELPWINDOW = "FINDSCOR";
    app.GLO.HELPKEYWORD = "LogixForm";
  });
  f.run();
}

void FINDSC_B(data::App& app, const GameAnalysis& g) {
  if (g.rounds == 0) return;
  platform::Screen& screen = app.con.screen();
  const platform::CursorHidden hidden(screen);
  platform::Window win(screen, 2, 3, 21, 76, platform::Frame::Double, platform::palette::Window);
  win.put(5, 4, "  Scoring Summary Per Round:", platform::palette::Title);
  win.put(6, 36, "Averages", platform::palette::Title);
  win.put(12, 34, "Best & Worst", platform::palette::Title);
  platform::drawLabels(win, {{7, 10, "Eagles"},
                             {7, 21, "Birdies"},
                             {7, 33, "Pars"},
                             {7, 43, "Bogeys"},
                             {7, 52, "Dbl Bogeys"},
                             {7, 66, "Other "},
                             {9, 8, "Drives in Fairway"},
                             {9, 30, "Greens in Regulation"},
                             {9, 60, "Putts"},
                             {13, 7, "Best Round :  "},
                             {14, 7, "Worst Round:  "},
                             {15, 12, "Most Birdies: "},
                             {15, 33, "Most Pars: "},
                             {15, 52, "Least Bogeys: "},
                             {16, 16, "Most DIF: "},
                             {16, 34, "Most GIR: "},
                             {16, 50, "  Fewest Putts: "},
                             {18, 11, " Best 18 Diff: "},
                             {18, 49, "Worst 18 Diff: "},
                             {20, 2, "Press a Esc to Continue..."}});

  const int averageCols[] = {11, 22, 33, 44, 55, 66};
  const OneDecimal* averages[] = {&g.eagles, &g.birdies,      &g.pars,
                                  &g.bogeys, &g.doubleBogeys, &g.others};
  for (int i = 0; i < 6; ++i) win.put(8, averageCols[i], kAverage.format(*averages[i]));
  win.put(10, 14, kAverage.format(g.drives));
  win.put(10, 38, kAverage.format(g.greens));
  win.put(10, 61, kAverage.format(g.putts));

  for (const auto& [row, round] : {std::pair{13, g.best}, std::pair{14, g.worst}}) {
    win.put(row, 21, pictures::Total.format(round.total));
    win.put(row, 28, platform::date::format(round.date));
    win.put(row, 38, platform::padOrCut(playedAt(app, round.resort, round.course), 33));
  }
  win.put(15, 26, pictures::Total.format(g.mostBirdies));
  win.put(15, 44, pictures::Total.format(g.mostPars));
  win.put(15, 66, pictures::Total.format(g.leastBogeys));
  win.put(16, 26, pictures::Total.format(g.mostDrives));
  win.put(16, 44, pictures::Total.format(g.mostGreens));
  win.put(16, 66, pictures::Total.format(g.fewestPutts));
  win.put(18, 26, kDifferential.format(g.bestDifferential));
  win.put(18, 64, kDifferential.format(g.worstDifferential));

  app.con.getKey();
}

}  // namespace screens
