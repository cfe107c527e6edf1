// The card (print columns): a grid from column 10 to 126 with the label cell
// 11-32, the handicap cell 34-38, holes 1-9 in the cells from 40 every 4,
// OUT 76-79, holes 10-18 from 81 every 4, IN 117-120 and TOT 122-125.
// Hole numbers and hole handicaps take two positions from the cell's first
// column, pars the middle one, yards and strokes the whole cell; strokes
// keep their digits in one column whether or not they are in parentheses.
#include "reports/scorecard.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/course_handicap.h"
#include "handicap/recalc.h"
#include "reports/player_run.h"
#include "reports/print_parts.h"
#include "reports/report_writer.h"
#include "rules/round_math.h"
#include "ui/bind.h"

namespace reports {

namespace {

constexpr int Holes = 18;
constexpr int Width = 126;
constexpr int GridStart = 10;
constexpr int LabelEnd = 31;  // row labels end here
constexpr int LabelCol = 11;  // player names start here
constexpr int HcpCell = 34;
constexpr int OutCell = 76;
constexpr int InCell = 117;
constexpr int TotCell = 122;

// The first column of a hole's cell.
int holeCell(int hole) {
  return hole <= 9 ? 40 + 4 * (hole - 1) : 81 + 4 * (hole - 10);
}

bool isGridLine(int col) {
  if (col == 10 || col == 33 || col == 39 || col == 80 || col == 121 || col == 126) return true;
  if (col >= 43 && col <= 75) return (col - 43) % 4 == 0;
  return col >= 84 && col <= 116 && (col - 84) % 4 == 0;
}

// A line of the grid drawn with the given corner and tee characters.
std::string gridLine(char left, char tee, char right) {
  std::string s(GridStart - 1, ' ');
  for (int col = GridStart; col <= Width; ++col) {
    if (!isGridLine(col)) {
      s += box::Horizontal;
    } else {
      s += col == GridStart ? left : col == Width ? right : tee;
    }
  }
  return s;
}

const std::string& gridTop() {
  static const std::string s = gridLine(box::TopLeft, box::TopTee, box::TopRight);
  return s;
}
const std::string& gridBottom() {
  static const std::string s = gridLine(box::BottomLeft, box::BottomTee, box::BottomRight);
  return s;
}
const std::string& gridSeparator() {
  static const std::string s = gridLine(box::LeftTee, box::Cross, box::RightTee);
  return s;
}

// A row of the grid: the cells, written into with put().
class Row {
 public:
  Row() : text_(empty()) {}
  Row& put(int col, std::string_view s) {
    text_.replace(static_cast<std::size_t>(col - 1), s.size(), s);
    return *this;
  }
  // A stroke count in the `width` positions from col: a negative count in
  // parentheses, the others followed by a blank, so that the digits line
  // up; '#' when the count does not fit.
  Row& strokes(int col, int n, int width) {
    const auto cell = text_.begin() + (col - 1);
    std::fill_n(cell, width, ' ');
    char digits[12];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), std::abs(n)).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length + (n < 0 ? 2 : 1) > width) {
      std::fill_n(cell, width, '#');
      return *this;
    }
    const auto at = cell + (width - length - 1);
    if (n < 0) {
      at[-1] = '(';
      cell[width - 1] = ')';
    }
    std::copy(static_cast<const char*>(digits), end, at);
    return *this;
  }
  Row& endingAt(int col, std::string_view s) {
    return put(col - static_cast<int>(s.size()) + 1, s);
  }
  const std::string& str() const& { return text_; }
  // The text without the blanks it ends with, given up by the row.
  std::string trimmed() && {
    text_.erase(text_.find_last_not_of(' ') + 1);
    return std::move(text_);
  }

 private:
  // A row with nothing in its cells; a card has thousands of rows.
  static const std::string& empty() {
    static const std::string row = [] {
      std::string r(Width, ' ');
      for (int col = GridStart; col <= Width; ++col) {
        if (isGridLine(col)) r[static_cast<std::size_t>(col - 1)] = box::Vertical;
      }
      return r;
    }();
    return row;
  }

  std::string text_;
};

namespace pic = platform::pictures;

const platform::Picture kNumber1 = platform::Picture::number(1, 0, false);

// Figures of the course worked out once for the whole card.
struct Card {
  std::string resort;
  int frontYards = 0, backYards = 0;
  int frontPar = 0, backPar = 0;
};

std::vector<std::string> header(data::App& app, const Card& card) {
  const data::CourseRecord& c = app.COU;
  Row holes, yards, pars, hcps;
  holes.endingAt(LabelEnd, "Hole").put(HcpCell, "USGA/");
  yards.endingAt(LabelEnd, "Yards").put(HcpCell, "Trend");
  pars.endingAt(LabelEnd, "Par").put(HcpCell, "Crse");
  hcps.endingAt(LabelEnd, "HCP").put(HcpCell, "HCPs");
  for (int h = 1; h <= Holes; ++h) {
    holes.put(holeCell(h), pic::Number2.format(h));
    yards.put(holeCell(h), pic::Number3.format(c.YARDS(h)));
    pars.put(holeCell(h) + 1, kNumber1.format(c.PAR(h)));
    hcps.put(holeCell(h), pic::Number2.format(c.HCP(h)));
  }
  holes.put(OutCell, "OUT").put(InCell + 1, "IN").put(TotCell, "TOT");
  yards.put(OutCell, pic::Yards.format(card.frontYards))
      .put(InCell, pic::Yards.format(card.backYards))
      .put(TotCell, pic::Yards.format(c.YARDAGE));
  pars.put(OutCell + 1, pic::Number2.format(card.frontPar))
      .put(InCell + 1, pic::Number2.format(card.backPar))
      .put(TotCell + 1, pic::Number2.format(c.TOTALPAR));
  return {
      app.TOK.COND_BEG.str() + rule(Width),
      Line().at(56, "Players' Scorecard").str(),
      "",
      Line().at(40, "Resort:").at(48, card.resort).str(),
      Line()
          .at(23, printedToday(app))
          .at(40, "Course:")
          .at(48, platform::padOrCut(c.NAME.str(), 25))
          .at(76, "Tee:")
          .at(81, platform::padOrCut(c.TEE.str(), 10))
          .at(94, "Slope:")
          .at(101, pic::Slope.format(c.SLOPE))
          .str(),
      gridTop(),
      holes.str(),
      yards.str(),
      pars.str(),
      hcps.str(),
      gridBottom(),
      "",
  };
}

// The player's lines, his course handicaps on the course in COU by the rules.
void printPlayer(ReportWriter& w, data::App& app, handicap::RuleSet rules,
                 const PrintedFigures& figures) {
  const data::PlayerRecord& p = app.PLA;
  const int ch = handicap::courseHandicap(rules, p.HCPINDEX, app.COU);
  const std::array<int, 18> counts = strokesPerHole(app.COU, ch);
  int front = 0, back = 0;
  Row first, second;
  for (int h = 1; h <= Holes; ++h) {
    const int n = counts[static_cast<std::size_t>(h - 1)];
    (h <= 9 ? front : back) += n;
    first.strokes(holeCell(h), n, 3);
  }
  first.put(LabelCol, p.FIRSTNAME.str())
      .put(27, "U")
      .put(28, figures.index(p.HCPINDEX))
      .put(35, figures.courseHcp(ch))
      .strokes(OutCell, front, 4)
      .strokes(InCell, back, 4)
      .strokes(TotCell, front + back, 4);
  second.put(LabelCol, p.LASTNAME.str())
      .put(27, "T")
      .put(28, figures.index(p.TRENDINDEX))
      .put(35, figures.courseHcp(handicap::courseHandicap(rules, p.TRENDINDEX, app.COU)));
  const std::string one = std::move(first).trimmed();
  const std::string two = std::move(second).trimmed();
  w.block({one, two, gridBottom()});
}

std::vector<std::string> closingLines() {
  return {
      gridTop(),
      Row().endingAt(LabelEnd, "Gross +/-").str(),
      gridSeparator(),
      Row().endingAt(LabelEnd, "Net").str(),
      gridBottom(),
      rule(Width),
      "",
      "PLAY DATE: _____/_____/_____     SCORER:___________________________________         "
      "ATTEST:___________________________________",
      "",
  };
}

}  // namespace

std::array<int, 18> strokesPerHole(const data::CourseRecord& course, int courseHandicap) {
  std::array<int, 18> counts{};
  const bool plus = courseHandicap > 0;
  int k = plus ? Holes : 1;
  for (int i = std::abs(courseHandicap); i > 0; --i) {
    const int hole = course.HCPHOLE(k);
    if (hole >= 1 && hole <= Holes) counts[static_cast<std::size_t>(hole - 1)] += plus ? 1 : -1;
    if (plus) {
      k = k == 1 ? Holes : k - 1;
    } else {
      k = k == Holes ? 1 : k + 1;
    }
  }
  return counts;
}

void PLASCARD(data::App& app) {
  data::FileScope files(app, "PLASCARD");
  files.check(app.COURSES);
  files.check(app.RESORTS);
  files.check(app.CONTROL);  // open once for the rules and the printed figures

  const auto kept = app.COURSES.copyBuffer();
  app.COU.RESORTNO = app.GLO.SELRESORT;
  app.COU.NUMBER = app.GLO.SELCOURSE;
  if (!app.COURSES.get(data::CourseRecord::NUMBERKEY)) kept->restore();

  Card card;
  card.resort = data::readResort(app, app.GLO.SELRESORT) ? app.RES.NAME.str() : "";
  const data::CourseRecord& c = app.COU;
  for (int h = 1; h <= 9; ++h) {
    card.frontYards += c.YARDS(h);
    card.frontPar += c.PAR(h);
  }
  card.backYards = c.YARDAGE - card.frontYards;
  card.backPar = c.TOTALPAR - card.frontPar;

  const handicap::RuleSet rules = handicap::clubRules(app);
  const PrintedFigures figures(app);
  runPlayerReport(
      app, {
               .opening = [&app, &card](ReportWriter& w) { printBlock(w, header(app, card)); },
               .player = [&app, rules,
                          &figures](ReportWriter& w) { printPlayer(w, app, rules, figures); },
               .closing =
                   [&app](ReportWriter& w) {
                     printBlock(w, closingLines());
                     // The product line closes the last sheet, not one of its own.
                     w.block({Line().at(54, productName()).add(app.TOK.PICA.str()).str()});
                     w.formFeed();
                   },
               .title = "Score Card",
               .fields = {"FIRSTNAME", "LASTNAME", "HCPINDEX", "TRENDINDEX"},
           });
}

}  // namespace reports
