// Print columns of the two listings:
//
//   Summary Player Listing: number (2, 3 positions; a fourth digit at 1),
//   name (6, 29), USGA index (37, 5), trend index (44, 5), home phone (50,
//   13), work phone (64).
//   Player Listing: number (2, as in the summary), name (7, 29), home phone
//   (56), USGA index (73); the address (7, 45), work phone (56), trend index
//   (73); city (7, 15), "," (22), state (24), ZIP (27, 10, printedZip); a
//   blank line.
//
// The pages of both end with a rule, the date, the product name and the page
// number; the writer adds the form feed.
#include "reports/player_lists.h"

#include <string>

#include "reports/player_run.h"
#include "reports/print_parts.h"
#include "reports/report_writer.h"
#include "ui/bind.h"

namespace reports {

namespace {

namespace pictures = platform::pictures;

constexpr int BodyLines = 52;
// The footer of both listings: the rule, then the date, the product name
// from `productCol`, and the page number.
void footer(data::App& app, ReportWriter& w, char line, int productCol) {
  w.block({rule(80, line), footerLine(app, productCol, 72)});
}

// The listing's pages on the writer of the run: a page header, a body of 52
// lines, the footer.
void listingPages(ReportWriter& w, std::vector<std::string> header,
                  std::function<void()> pageFooter) {
  w.setPages(
      {BodyLines, [&w, header = std::move(header)] { w.block(header); }, std::move(pageFooter)});
}

}  // namespace

void PLALST(data::App& app) {
  PlayerReport report;
  report.title = "Summary Player Listing";
  report.fields = {"NUMBER",   "FIRSTNAME",  "LASTNAME",  "NAME",
                   "HCPINDEX", "TRENDINDEX", "HOMEPHONE", "WORKPHONE"};
  report.opening = [&app](ReportWriter& w) {
    listingPages(
        w,
        {Line().at(30, "Summary Player Listing").str(), "", Line().at(39, "HCP Index").str(),
         "Num  Player                          USGA  Trend  Home Phone    Work Phone",
         rule(4) + " " + rule(29) + "   " + rule(4) + "  " + rule(5) + "  " + rule(12) + " " +
             rule(13)},
        [&app, &w] { footer(app, w, box::Horizontal, 31); });
  };
  const PrintedFigures figures(app);
  report.player = [&app, &figures](ReportWriter& w) {
    const data::PlayerRecord& p = app.PLA;
    const std::string name = p.FIRSTNAME.blank() ? p.LASTNAME.str() : p.NAME.str();
    w.block({Line()
                 .at(1, pictures::PlayerNumber.format(p.NUMBER))
                 .at(6, platform::padOrCut(name, 29))
                 .at(37, figures.index(p.HCPINDEX))
                 .at(44, figures.index(p.TRENDINDEX))
                 .at(50, pictures::Phone.format(p.HOMEPHONE.str()))
                 .at(64, pictures::Phone.format(p.WORKPHONE.str()))
                 .str()});
  };
  runPlayerReport(app, report);
}

void PLAYRLST(data::App& app) {
  PlayerReport report;
  report.title = "Player Listing";
  report.fields = {"NUMBER",    "NAME",       "HOMEPHONE", "HCPINDEX", "ADDRESS1", "ADDRESS2",
                   "WORKPHONE", "TRENDINDEX", "CITY",      "STATE",    "ZIP"};
  report.opening = [&app](ReportWriter& w) {
    listingPages(w,
                 {Line().add(app.TOK.EMP_BEG.str()).at(34, "Player Listing").str(),
                  Line().at(71, "USGA/Trend").str(),
                  "Player                                                   Home Phone    Handicap",
                  "Number          Player                                   Work Phone     Index",
                  rule(80, box::DoubleHorizontal) + app.TOK.EMP_END.str()},
                 [&app, &w] { footer(app, w, box::DoubleHorizontal, 30); });
  };
  const PrintedFigures figures(app);
  report.player = [&app, &figures](ReportWriter& w) {
    const data::PlayerRecord& p = app.PLA;
    std::string address = p.ADDRESS1.str() + "; " + p.ADDRESS2.str();
    w.block(
        {Line()
             .at(1, pictures::PlayerNumber.format(p.NUMBER))
             .at(7, platform::padOrCut(p.NAME.str(), 29))
             .at(56, pictures::Phone.format(p.HOMEPHONE.str()))
             .at(73, figures.index(p.HCPINDEX))
             .str(),
         Line()
             .at(7, platform::padOrCut(address, 45))
             .at(56, pictures::Phone.format(p.WORKPHONE.str()))
             .at(73, figures.index(p.TRENDINDEX))
             .str(),
         Line()
             .at(7, platform::padOrCut(p.CITY.str(), 15))
             .at(22, ",")
             .at(24, platform::padOrCut(p.STATE.str(), 2))
             .at(27, platform::padOrCut(data::printedZip(pictures::Zip.format(p.ZIP.str())), 10))
             .str(),
         ""});
  };
  runPlayerReport(app, report);
}

}  // namespace reports
