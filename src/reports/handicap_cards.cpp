// The card, by print columns (column 1 is the left border; lines 2 to 17
// end with the border in column 80):
//
//    1  top border
//    2  "Player:" (3), first and last name (11, 28 positions)
//    3  "ID:" (7), number (11, 3 positions; a fourth digit at 10); "Prepared in
//       Accordance with the" ending at 78
//    4  "Date:" (5), today (11); "Rules and Regulations of the" ending at 76
//    6  "USGA Handicap Index:" (3), index (25)
//    7  "Home Course HCP:" (7), course handicap (25); the association ending at 77
//    8  "League Trend Index:" (4), trend index (25)
//    9  "by" (61)
//   10  "Last Twenty Scores & Differentials:" (4)
//   11  the tournament mark's legend (3); the maker (51)
//   12-16  the last twenty scores, four to a line from columns 3, 14, 25, 36
//   17  the reduction note (3, 42 positions)
//   18  bottom border
//   19  the cutting line
//
// Byte form: the cover page as one block and a form feed, which start the
// work file, then the pages of cards; a page that cannot take the
// next card ends with a carriage return, a line feed for every body line left
// and a form feed. After the last card comes a final carriage return, then
// the last page of cards, if any, is ended the same way.
#include "reports/handicap_cards.h"

#include <string>
#include <vector>

#include "data/filemgr.h"
#include "handicap/index.h"
#include "handicap/recalc.h"
#include "platform/picture.h"
#include "reports/player_run.h"
#include "reports/print_parts.h"
#include "reports/report_writer.h"
#include "ui/bind.h"

namespace reports {

namespace {

namespace pictures = platform::pictures;

constexpr int BodyLines = 57;
constexpr int ScoresPerLine = 4;
constexpr int ScoreLines = 5;
const platform::Picture kDifferential = platform::Picture::number(4, 1, false);
const platform::Picture kNegativeDifferential = platform::Picture::number(4, 1, true);

// A differential in its 4 positions. One below zero (a round better than the
// course rating on a hard course) keeps its minus sign.
std::string differential(const data::Dec<3, 1>& d) {
  return (d.units() < 0 ? kNegativeDifferential : kDifferential).format(d);
}

std::vector<std::string> coverPage() {
  const std::string stars(80, '*');
  return {
      stars,
      "",
      Line().at(1, "Greenside Software Co").endingAt(80, "Player Handicap Cards").str(),
      "",
      Line().at(6, "Handicap Cards should be updated at least monthly to accurately reflect").str(),
      Line().at(33, "player performance").str(),
      "",
      Line()
          .at(6, "To distribute wallet-sized cards, cut along dotted line and fold in half")
          .str(),
      "",
      stars};
}

// A line of the card between its borders: inner() starts it with the left
// one, framed() ends it with the right one.
Line inner() {
  return Line(std::string(1, box::Vertical));
}
std::string framed(Line line) {
  return line.at(80, std::string(1, box::Vertical)).str();
}

std::vector<std::string> card(data::App& app, const PrintedFigures& figures) {
  const data::PlayerRecord& p = app.PLA;
  const data::ReportWork& x = app.X_R;
  const std::string name = p.FIRSTNAME.str() + " " + p.LASTNAME.str();
  const std::string border = rule(78);

  std::vector<std::string> lines;
  lines.push_back(box::TopLeft + border + box::TopRight);
  lines.push_back(framed(inner().at(3, "Player:").at(11, platform::padOrCut(name, 28))));
  lines.push_back(framed(inner()
                             .at(7, "ID:")
                             .at(10, pictures::PlayerNumber.format(p.NUMBER))
                             .endingAt(78, "Prepared in Accordance with the")));
  lines.push_back(framed(inner()
                             .at(5, "Date:")
                             .at(11, printedToday(app))
                             .endingAt(76, "Rules and Regulations of the")));
  lines.push_back(framed(inner()));
  lines.push_back(framed(inner().at(3, "USGA Handicap Index:").at(25, figures.index(p.HCPINDEX))));
  lines.push_back(framed(inner()
                             .at(7, "Home Course HCP:")
                             .at(25, figures.courseHcp(p.COURSEHCP))
                             .endingAt(77, "United States Golf Association")));
  lines.push_back(framed(inner().at(4, "League Trend Index:").at(25, figures.index(p.TRENDINDEX))));
  lines.push_back(framed(inner().at(61, "by")));
  lines.push_back(framed(inner().at(4, "Last Twenty Scores & Differentials:")));
  lines.push_back(framed(
      inner().at(3, "(Tournament Scores indicated by \"T\")").at(51, "Greenside Software Co")));
  for (int l = 0; l < ScoreLines; ++l) {
    Line scores = inner();
    for (int s = 0; s < ScoresPerLine; ++s) {
      const int i = l * ScoresPerLine + s + 1;
      scores.at(3 + 11 * s, pictures::Number3.format(x.GROSS(i)) + std::string(x.TFLAG(i).raw()) +
                                " " + differential(x.DIFF(i)) + "  ");
    }
    lines.push_back(framed(scores));
  }
  const char* note = p.REDUCED == 1 ? "*Note:Handicap Reduced by Tournament Play" : "";
  lines.push_back(framed(inner().at(3, platform::padOrCut(note, 42))));
  lines.push_back(box::BottomLeft + border + box::BottomRight);
  lines.push_back(std::string(80, '-'));
  return lines;
}

}  // namespace

void PLAHCARD(data::App& app) {
  data::FileScope files(app, "PLAHCARD");
  if (!files.check(app.SCORES)) return;

  PlayerReport report;
  report.title = "Handicap Cards";
  report.fields = {"NUMBER",    "FIRSTNAME",  "LASTNAME", "HCPINDEX",
                   "COURSEHCP", "TRENDINDEX", "REDUCED"};
  report.inFileOrder = true;
  report.start = [](ReportWriter& w) {
    w.block(coverPage());
    w.formFeed();
  };
  // The cards' pages start with the first card, so that a report without
  // cards ends after the cover.
  const handicap::RuleSet rules = handicap::clubRules(app);
  const PrintedFigures figures(app);
  report.player = [&app, rules, &figures](ReportWriter& w) {
    w.setPages({BodyLines, {}, {}});
    app.SCO.PLAYERNO = app.PLA.NUMBER;
    handicap::lastTwentySummary(app, rules);
    w.block(card(app, figures));
  };
  report.closing = [](ReportWriter& w) { w.raw("\r"); };
  runPlayerReport(app, report);
}

}  // namespace reports
