// The printed table, one section per sex (print columns):
//
//   date (1, 11 characters) and "Course Handicap Table" centred on the line
//   "Club Name:" and the resort; "Course:" name (25) "Tees:" tee (10)
//   "Slope:" slope (##9.9); "Rating:" rating (#9.9); "For:" MEN or WOMEN
//   the three lines on the table's use
//   two pairs of headings: "U.S.G.A." / "Handicap Index" over 16 dashes
//   (7 and 45), "Course" / "Handicap" over 8 dashes (27 and 65)
//   a line per record: low (8) "to" (14) high (17) course handicap (30),
//   and the right column at 46, 52, 55, 68, every value negated as stored
//   or as golfers read them, as the control record has it
//   the instructions, then a form feed
#include "reports/course_hcp_table.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/course_handicap.h"
#include "handicap/recalc.h"
#include "platform/date.h"
#include "platform/picture.h"
#include "platform/turning_bar.h"
#include "reports/print_parts.h"
#include "reports/report_writer.h"
#include "reports/route_file.h"
#include "rules/classic.h"
#include "rules/course_handicap_table.h"
#include "screens/courses.h"
#include "ui/bind.h"
#include "ui/form.h"

namespace reports {

namespace {

// The men's table, then the women's, each up to the sex's maximum index.
constexpr std::array<const char*, 2> kSexes = {"M", "F"};

// The strokes index t (in tenths, usual sign) receives on the tees, by the
// program's own course handicap.
int strokes(std::int64_t t, handicap::RuleSet rules, const data::CourseRecord& tees) {
  return -handicap::courseHandicap(rules, -static_cast<double>(t) / 10, tees);
}

std::int64_t tenthsOf(double v) {
  return std::llround(v * 10);
}

void failIfNot(bool ok, data::RecordFileBase& file) {
  if (!ok) throw data::FileError(file.label(), file.error(), file.errorText());
}

// The report's date: "Dec 22,2026".
std::string printedDate(std::int32_t day) {
  static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const platform::date::Ymd d = platform::date::toYmd(day);
  if (d.month < 1 || d.month > 12) return std::string(11, ' ');
  const std::string dd = d.day < 10 ? "0" + std::to_string(d.day) : std::to_string(d.day);
  return platform::padOrCut(std::string(months[static_cast<std::size_t>(d.month - 1)]) + " " + dd +
                                "," + std::to_string(d.year),
                            11);
}

// A column of a printed line: low "to" high and the course handicap, each
// printed from its stored, negated value.
void column(reports::Line& line, const PrintedFigures& figures, int col, double low, double high,
            int c) {
  line.at(col, figures.index(static_cast<double>(-tenthsOf(low)) / 10))
      .at(col + 6, "to")
      .at(col + 9, figures.index(static_cast<double>(-tenthsOf(high)) / 10))
      .at(col + 22, figures.courseHcp(-c));
}

std::vector<std::string> header(data::App& app, const std::string& resort, bool men) {
  const data::CourseRecord& c = app.COU;
  const std::string dashes = std::string(16, '-');
  return {
      reports::Line()
          .at(1, printedDate(app.con.clock().today()))
          .at(30, "Course Handicap Table")
          .str(),
      "",
      "Club Name: " + resort,
      "Course: " + platform::padOrCut(c.NAME.str(), 25) +
          "  Tees: " + platform::padOrCut(c.TEE.str(), 10) +
          "  Slope: " + platform::pictures::Slope.format(c.SLOPE),
      "Rating: " + platform::pictures::Rating.format(c.RATING),
      std::string("For: ") + (men ? "MEN" : "WOMEN"),
      "",
      "This table is designed to determine your Course Handicap for this golf course.",
      "It is for use only with the U.S.G.A. Handicap System by authorized Golf",
      "Associations and Golf Clubs which use the U.S.G.A. Slope System.",
      "",
      reports::Line().at(11, "U.S.G.A.").at(28, "Course").at(49, "U.S.G.A.").at(66, "Course").str(),
      reports::Line()
          .at(8, "Handicap Index")
          .at(27, "Handicap")
          .at(46, "Handicap Index")
          .at(65, "Handicap")
          .str(),
      reports::Line().at(7, dashes).at(27, "--------").at(45, dashes).at(65, "--------").str(),
  };
}

const std::vector<std::string>& footer() {
  static const std::vector<std::string> lines = {
      "",
      "INSTRUCTIONS",
      "* When using the table, find the range containing your U.S.G.A. Handicap Index",
      "  in the left column.  Play with the Course Handicap which corresponds with it",
      "  in the right column.",
      "* Please make sure that the tees from which you are playing correspond with the",
      "  tees for which this table applies.",
  };
  return lines;
}

// The turning bar of a run, in a box of its own below the routing menu.
class RunBar {
 public:
  explicit RunBar(data::App& app)
      : box_(app.con.screen(), 18, 38, 3, 5, platform::Frame::Single, platform::palette::Notice),
        bar_(app.con, box_.colours(), {{box_.row() + 1, box_.col() + 2}}) {}
  void turn() { bar_.turn(); }

 private:
  platform::Window box_;
  platform::TurningBar bar_;
};

}  // namespace

std::vector<rules::CourseHcpRow> courseHandicapRows(std::int64_t maxIndexTenths,
                                                    handicap::RuleSet ruleSet,
                                                    const data::CourseRecord& tees) {
  return rules::courseHandicapRows(
      maxIndexTenths, [ruleSet, &tees](std::int64_t t) { return strokes(t, ruleSet, tees); });
}

bool hasRightColumn(const data::TpcRecord& line) {
  return line.COURSEHCP2 != line.COURSEHCP1;
}

void TPCPROC(data::App& app, const std::function<void()>& working) {
  data::FileScope files(app, "TPCPROC");
  files.check(app.TPCOUHCP);
  auto tick = [&working] {
    if (working) working();
  };

  app.TPCOUHCP.setFirst(data::TpcRecord::HCPKEY);
  while (app.TPCOUHCP.next()) {
    failIfNot(app.TPCOUHCP.del(app.TPCOUHCP.pointer()), app.TPCOUHCP);
    tick();
  }

  const handicap::RuleSet ruleSet = handicap::clubRules(app);
  for (const char* sex : kSexes) {
    const std::vector<rules::CourseHcpRow> rows =
        courseHandicapRows(*handicap::maximumIndex(ruleSet, sex), ruleSet, app.COU);
    const std::size_t left = (rows.size() + 1) / 2;
    for (std::size_t i = 0; i < left; ++i) {
      data::TpcRecord& r = app.TPC;
      app.TPCOUHCP.clear();
      r.SEX = sex;
      r.COURSEHCP1 = static_cast<std::int16_t>(rows[i].c);
      r.LOWINDEX1 = static_cast<double>(rows[i].low) / 10;
      r.HIGHINDEX1 = static_cast<double>(rows[i].high) / 10;
      r.COURSEHCP2 = r.COURSEHCP1;
      if (left + i < rows.size()) {
        const rules::CourseHcpRow& right = rows[left + i];
        r.COURSEHCP2 = static_cast<std::int16_t>(right.c);
        r.LOWINDEX2 = static_cast<double>(right.low) / 10;
        r.HIGHINDEX2 = static_cast<double>(right.high) / 10;
      }
      failIfNot(app.TPCOUHCP.add(), app.TPCOUHCP);
      tick();
    }
  }
}

bool TPCCOU_S(data::App& app) {
  data::FileScope files(app, "TPCCOU_S");
  files.check(app.TPCOUHCP);
  files.check(app.RESORTS);
  const std::string resort =
      data::readResort(app, app.COU.RESORTNO) ? app.RES.NAME.str() : std::string();

  const PrintedFigures figures(app);
  reports::ReportWriter w(app);
  if (!w.ok()) return false;
  std::string section;
  auto endSection = [&w, &section] {
    if (section.empty()) return;
    w.block(footer());
    w.formFeed();
  };
  app.TPCOUHCP.setFirst(data::TpcRecord::HCPKEY);
  while (app.TPCOUHCP.next() && !w.cancelled()) {
    const data::TpcRecord& r = app.TPC;
    if (r.SEX.str() != section) {
      endSection();
      section = r.SEX.str();
      w.block(header(app, resort, section == "M"));
    }
    reports::Line line;
    column(line, figures, 8, r.LOWINDEX1, r.HIGHINDEX1, r.COURSEHCP1);
    if (hasRightColumn(r)) column(line, figures, 46, r.LOWINDEX2, r.HIGHINDEX2, r.COURSEHCP2);
    w.block({line.str()});
  }
  endSection();
  if (!w.finish()) return false;
  reports::ROUTE_FILE(app, app.GLO.REPORTFILE.str(), "Course Handicap Table");
  return true;
}

void COUHCPT(data::App& app) {
  data::FileScope files(app, "COUHCPT");
  files.check(app.COURSES);
  files.check(app.RESORTS);
  files.check(app.TPCOUHCP);
  RunBar bar(app);
  bool stop = false;
  auto working = [&app, &bar, &stop] {
    bar.turn();
    if (ui::stopKeyWaiting(app.con)) stop = true;
  };
  const std::vector<data::RecNo> courses = app.GLO.COURSETAGS.entries();
  for (data::RecNo course : courses) {
    if (!app.COURSES.get(course)) continue;
    TPCPROC(app, working);
    if (!TPCCOU_S(app)) stop = true;
    bar.turn();
    if (stop) break;
  }
  app.GLO.COURSETAGS.clear();
}

void COUSEL(data::App& app) {
  screens::courseTagTable(app, COUHCPT);
}

}  // namespace reports
