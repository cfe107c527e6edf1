#include "reports/analysis.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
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

namespace pic = platform::pictures;

constexpr int Holes = 18;

const platform::Picture kHoleAverage = platform::Picture::number(3, 1, false);
const platform::Picture kNineAverage = platform::Picture::number(4, 1, false);
const platform::Picture kTotalAverage = platform::Picture::number(5, 1, false);
const platform::Picture kDate = platform::Picture::date();

// How one procedure breaks its pages: the heights of its detail and of its
// footer, and what it prints at the top and the foot of a page.
struct Frame {
  int detail;
  int footerHeight;
  void (*title)(data::App&, ReportWriter&);
  void (*footer)(data::App&, ReportWriter&);
};

// The frame as the writer breaks the pages by it.
ReportWriter::Breaks breaks(data::App& app, ReportWriter& w, const Frame& f) {
  return {f.detail, f.footerHeight, [&app, &w, &f] { f.title(app, w); },
          [&app, &w, &f] { f.footer(app, w); }};
}

std::string resortName(data::App& app, std::int16_t number) {
  return data::readResort(app, number) ? app.RES.NAME.str() : std::string();
}

// Player course handicaps ----------------------------------------------------

void courseHcpTitle(data::App&, ReportWriter& w) {
  printBlock(w, {Line().at(30, "Player Course Handicaps").str(), ""});
}

void courseHcpFooter(data::App& app, ReportWriter& w, int pageCol) {
  printBlock(w, {"", rule(80), footerLine(app, 31, pageCol)});
}

const Frame kCourseHcpOuter = {
    4, 3, courseHcpTitle, [](data::App& app, ReportWriter& w) { courseHcpFooter(app, w, 72); }};
const Frame kCourseHcpInner = {
    1, 3, courseHcpTitle, [](data::App& app, ReportWriter& w) { courseHcpFooter(app, w, 73); }};

// A course as its line prints, all but the course handicap, which is the
// player's.
struct CourseLine {
  std::string resortLine;  // empty unless the course starts a resort
  std::string line;
  data::CourseRecord tees;
};

std::vector<CourseLine> readCourses(data::App& app) {
  std::vector<CourseLine> courses;
  const data::CourseRecord& c = app.COU;
  std::int16_t resort = 0;
  app.COURSES.setFirst(data::CourseRecord::NAMEKEY);
  while (app.COURSES.next()) {
    CourseLine l;
    if (courses.empty() || c.RESORTNO != resort) {
      resort = c.RESORTNO;
      l.resortLine = Line().at(3, resortName(app, resort)).str();
    }
    l.line = Line()
                 .at(5, platform::padOrCut(c.NAME.str(), 25))
                 .at(31, platform::padOrCut(c.TEE.str(), 10))
                 .at(44, pic::Number2.format(c.TOTALPAR))
                 .at(49, pic::Yards.format(c.YARDAGE))
                 .at(56, pic::Rating.format(c.RATING))
                 .at(63, pic::Slope.format(c.SLOPE))
                 .str();
    l.tees = c;
    courses.push_back(std::move(l));
  }
  return courses;
}

// PLASR_CH: a resort line at each new resort and a line per course with the
// course handicap of the index in GLO.NEWINDEX by the club's rules.
void PLASR_CH(data::App& app, ReportWriter& w, const std::vector<CourseLine>& courses,
              handicap::RuleSet rules, const PrintedFigures& figures) {
  w.breakPages(breaks(app, w, kCourseHcpInner));
  for (const CourseLine& c : courses) {
    if (!c.resortLine.empty()) printBlock(w, {c.resortLine});
    const int ch = handicap::courseHandicap(rules, app.GLO.NEWINDEX, c.tees);
    printBlock(w, {Line(c.line).at(72, figures.courseHcp(ch)).str()});
  }
}

// The player number in three positions from column 1; with nothing before
// them, a fourth digit takes the blank column after them.
std::string numberFromColumnOne(std::int16_t number) {
  std::string text = pic::PlayerNumber.format(number);
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

std::vector<std::string> courseHcpPlayer(const data::PlayerRecord& p,
                                         const PrintedFigures& figures) {
  return {
      "",
      Line()
          .at(1, numberFromColumnOne(p.NUMBER))
          .at(5, platform::padOrCut(p.NAME.str(), 29))
          .at(35, figures.index(p.HCPINDEX))
          .str(),
      Line()
          .at(3, "Resort/Course             Tee Color     Par  Yards  Rating  Slope  COURSE HCP")
          .str(),
      Line().at(3, rule(77)).str(),
  };
}

// Player scoring analysis ----------------------------------------------------

void analysisTitle(data::App&, ReportWriter& w) {
  printBlock(w, {Line().at(30, "Player Scoring Analysis").str(), ""});
}

void analysisInnerTitle(data::App& app, ReportWriter& w) {
  printBlock(w, {Line().add(app.TOK.EMP_BEG.str()).at(30, "Player Scoring Analysis").str(),
                 app.TOK.EMP_END.str()});
}

void analysisFooter(data::App& app, ReportWriter& w) {
  printBlock(w, {rule(80), footerLine(app, 31, 72)});
}

const Frame kAnalysisOuter = {4, 2, analysisTitle, analysisFooter};
const Frame kAnalysisInner = {2, 2, analysisInnerTitle, analysisFooter};

std::vector<std::string> analysisPlayer(data::App& app, const PrintedFigures& figures) {
  const data::PlayerRecord& p = app.PLA;
  const std::string side(1, box::Vertical);
  return {
      "",
      Line().add(app.TOK.EMP_BEG.str()).at(45, box::TopLeft + rule(31) + box::TopRight).str(),
      Line()
          .at(2, "Current U.S.G.A. Handicap Index")
          .at(34, figures.index(p.HCPINDEX))
          .at(45, side)
          .at(47, platform::padOrCut(p.NAME.str(), 29))
          .at(77, side)
          .str(),
      Line()
          .at(13, "Trend Handicap Index")
          .at(34, figures.index(p.TRENDINDEX))
          .at(45, box::BottomLeft + rule(31) + box::BottomRight)
          .add(app.TOK.EMP_END.str())
          .str(),
  };
}

// A course of the analysis as its header prints it.
struct CourseInfo {
  bool found = false;
  std::string name, tee;
  double slope = 0, rating = 0;
  data::CourseRecord tees;  // blank when not found
};

// Every course and resort the analysis names, each read once for the whole
// report.
class Lookups {
 public:
  explicit Lookups(data::App& app) : app_(app), rules_(handicap::clubRules(app)), figures_(app) {}

  // The club's rules, which the course handicaps follow.
  handicap::RuleSet rules() const { return rules_; }
  const PrintedFigures& figures() const { return figures_; }

  const std::string& resort(std::int16_t number) {
    auto [it, added] = resorts_.try_emplace(number);
    if (added) it->second = resortName(app_, number);
    return it->second;
  }

  const CourseInfo& course(std::int16_t resort, std::int16_t number) {
    const std::uint32_t k = static_cast<std::uint32_t>(static_cast<std::uint16_t>(resort)) << 16 |
                            static_cast<std::uint16_t>(number);
    auto [it, added] = courses_.try_emplace(k);
    if (added) {
      const data::CourseRecord& c = app_.COU;
      if (data::readCourse(app_, resort, number)) {
        it->second = {true, c.NAME.str(), c.TEE.str(), c.SLOPE, c.RATING, c};
      }
    }
    return it->second;
  }

 private:
  data::App& app_;
  handicap::RuleSet rules_;
  PrintedFigures figures_;
  std::unordered_map<std::int16_t, std::string> resorts_;
  std::unordered_map<std::uint32_t, CourseInfo> courses_;
};

// Column of hole h's two-position fields in the course header and the rounds.
int roundCol(int h) {
  return h <= 9 ? 11 + 3 * (h - 1) : 43 + 3 * (h - 10);
}

std::vector<std::string> courseHeader(data::App& app, const CourseInfo& c, handicap::RuleSet rules,
                                      const PrintedFigures& figures) {
  const data::PlayerRecord& p = app.PLA;
  Line underlines;
  for (int h = 1; h <= Holes; ++h) {
    underlines.at(roundCol(h), rule(2));
    if (h == 9) underlines.at(39, rule(2));
  }
  underlines.at(71, rule(2)).at(75, rule(3)).add(app.TOK.EMP_END.str());
  const std::string blank;
  return {
      Line()
          .add(app.TOK.EMP_BEG.str())
          .at(8, platform::padOrCut(c.name, 25))
          .at(35, "Slope:")
          .at(42, c.found ? pic::Slope.format(c.slope) : blank)
          .at(49, "Rating:")
          .at(57, c.found ? pic::Rating.format(c.rating) : blank)
          .at(65, c.tee)
          .str(),
      Line()
          .at(6, "Index:")
          .at(12, figures.index(p.HCPINDEX))
          .at(20, "Course HCP:")
          .at(32, figures.courseHcp(handicap::courseHandicap(rules, p.HCPINDEX, c.tees)))
          .at(38, "Trend Index:")
          .at(50, figures.index(p.TRENDINDEX))
          .at(57, "Course Trend HCP:")
          .at(75, figures.courseHcp(handicap::courseHandicap(rules, p.TRENDINDEX, c.tees)))
          .str(),
      "     Hole: 1  2  3  4  5  6  7  8  9 FR9  10 11 12 13 14 15 16 17 18 BK9  TOT",
      underlines.str(),
  };
}

std::vector<std::string> roundBlock(const data::ScoreRecord& s) {
  Line strokes;
  strokes.at(1, kDate.formatDate(s.DATE));
  for (int h = 1; h <= Holes; ++h) {
    strokes.at(roundCol(h), pic::Number2.format(s.SCORE(h)));
    if (h == 9) strokes.at(39, pic::Number2.format(s.OUT));
  }
  strokes.at(71, pic::Number2.format(s.IN)).at(75, pic::Number3.format(s.TOTAL));
  // Each count right after its label.
  const std::pair<int, const char*> labels[] = {{4, "Putts:"},    {14, "GIR:"},  {21, "Eagles:"},
                                                {31, "Birdies:"}, {42, "Pars:"}, {50, "Bogeys:"},
                                                {60, "Doubles:"}, {71, "Other:"}};
  const int counts[] = {s.TOTALPUTTS, s.TOTALGIR, s.EAGLES,    s.BIRDIES,
                        s.PARS,       s.BOGEYS,   s.DBLBOGEYS, s.OTHERS};
  Line figures;
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    figures.at(labels[i].first, labels[i].second).add(pic::Number2.format(counts[i]));
  }
  return {strokes.str(), figures.str()};
}

// The per-course sums. Every item is counted in every round, so one count
// serves them all.
struct CourseSums {
  std::int64_t rounds = 0;
  std::array<std::int64_t, Holes> score{}, putts{};
  std::int64_t out = 0, in = 0, total = 0;

  void add(const data::ScoreRecord& s) {
    ++rounds;
    for (int h = 1; h <= Holes; ++h) {
      score[static_cast<std::size_t>(h - 1)] += s.SCORE(h);
      putts[static_cast<std::size_t>(h - 1)] += s.PUTTS(h);
    }
    out += s.OUT;
    in += s.IN;
    total += s.TOTAL;
  }
  double average(std::int64_t sum) const {
    return data::divide(static_cast<double>(sum), static_cast<double>(rounds));
  }
  double holeScore(int h) const { return average(score[static_cast<std::size_t>(h - 1)]); }
  double holePutts(int h) const { return average(putts[static_cast<std::size_t>(h - 1)]); }
  // The putts of holes first..last: the sum of their averages.
  double puttsOf(int first, int last) const {
    std::int64_t sum = 0;
    for (int h = first; h <= last; ++h) sum += putts[static_cast<std::size_t>(h - 1)];
    return average(sum);
  }
};

// Column of the n-th hole (1 to 9) of a nine in the averages.
int averageCol(int n) {
  return 13 + 5 * (n - 1);
}

std::vector<std::string> averagesBlock(data::App& app, const CourseSums& a) {
  const std::string on = app.TOK.EMP_BEG.str();
  const std::string off = app.TOK.EMP_END.str();
  Line frontRule(" FRONT 9"), backRule(" BACK  9"), backHoles(on);
  Line frontScores("Avg Score:"), backScores("Avg Score:");
  Line frontPutts, backPutts;
  frontPutts.at(5, "Putts:");
  backPutts.at(5, "Putts:");
  for (int n = 1; n <= 9; ++n) {
    const int col = averageCol(n);
    frontRule.at(col, rule(3));
    backRule.at(col, rule(3));
    backHoles.at(col, pic::Number2.format(n + 9));
    frontScores.at(col, kHoleAverage.format(a.holeScore(n)));
    backScores.at(col, kHoleAverage.format(a.holeScore(n + 9)));
    frontPutts.at(col, kHoleAverage.format(a.holePutts(n)));
    backPutts.at(col, kHoleAverage.format(a.holePutts(n + 9)));
  }
  frontRule.at(58, rule(4)).at(65, rule(4)).at(72, rule(5)).add(off);
  backRule.add(off);
  frontScores.at(58, kNineAverage.format(a.average(a.out)))
      .at(65, kNineAverage.format(a.average(a.in)))
      .at(72, kTotalAverage.format(a.average(a.total)));
  frontPutts.at(58, kNineAverage.format(a.puttsOf(1, 9)))
      .at(65, kNineAverage.format(a.puttsOf(10, 18)))
      .at(72, kTotalAverage.format(a.puttsOf(1, 18)));
  return {
      on,
      Line()
          .at(1, "Course Analysis Averages")
          .endingAt(73, "Rounds Analyzed:")
          .at(75, pic::Number3.format(static_cast<double>(a.rounds)))
          .str(),
      "     Hole:   1    2    3    4    5    6    7    8    9    FR9    BK9   TOTAL",
      frontRule.str(),
      frontScores.str(),
      frontPutts.str(),
      "",
      backHoles.str(),
      backRule.str(),
      backScores.str(),
      backPutts.str(),
      "",
  };
}

// SCORP: the player's empty line, then his rounds of SCO.PLAYERNO course by
// course: a resort line at each new resort, a course header at each new
// course, a block per round and the course's averages when it ends.
void SCORP(data::App& app, ReportWriter& w, Lookups& lookups) {
  w.breakPages(breaks(app, w, kAnalysisInner));
  printBlock(w, {""});

  data::ScoreRecord& s = app.SCO;
  const std::int16_t player = s.PLAYERNO;
  data::clearField(s.RESORTNO, data::Clear::Lowest);
  data::clearField(s.COURSENO, data::Clear::Lowest);
  data::clearField(s.NEGDATE, data::Clear::Lowest);
  app.SCORES.set(data::ScoreRecord::COURSEKEY);

  CourseSums sums;
  bool inCourse = false;
  std::int16_t resort = 0, course = 0;
  // A player may have thousands of rounds: Esc is looked for between them.
  while (!w.cancelled() && app.SCORES.next() && s.PLAYERNO == player) {
    const bool newResort = !inCourse || s.RESORTNO != resort;
    if (newResort || s.COURSENO != course) {
      if (inCourse) printBlock(w, averagesBlock(app, sums));
      resort = s.RESORTNO;
      course = s.COURSENO;
      if (newResort) printBlock(w, {lookups.resort(resort)});
      printBlock(
          w, courseHeader(app, lookups.course(resort, course), lookups.rules(), lookups.figures()));
      sums = CourseSums();
      inCourse = true;
    }
    printBlock(w, roundBlock(s));
    sums.add(s);
  }
  if (inCourse) printBlock(w, averagesBlock(app, sums));
}

}  // namespace

void PLAHR_CH(data::App& app) {
  data::FileScope files(app, "PLAHR_CH");
  files.check(app.COURSES);
  files.check(app.RESORTS);
  const std::vector<CourseLine> courses = readCourses(app);
  const handicap::RuleSet rules = handicap::clubRules(app);
  const PrintedFigures figures(app);
  const Frame& f = kCourseHcpOuter;
  runPlayerReport(
      app, {
               .opening = [&app, &f](ReportWriter& w) { w.startPages(59, breaks(app, w, f)); },
               .player =
                   [&app, &f, &courses, rules, &figures](ReportWriter& w) {
                     w.breakPages(breaks(app, w, f));
                     printBlock(w, courseHcpPlayer(app.PLA, figures));
                     app.GLO.NEWINDEX = app.PLA.HCPINDEX;
                     PLASR_CH(app, w, courses, rules, figures);
                   },
               .closing =
                   [&app, &f](ReportWriter& w) {
                     w.breakPages(breaks(app, w, f));
                     w.endPage();
                   },
               .title = "Player Course Handicaps",
           });
}

void SCORP_A(data::App& app) {
  data::FileScope files(app, "SCORP_A");
  files.check(app.SCORES);
  files.check(app.COURSES);
  files.check(app.RESORTS);
  Lookups lookups(app);
  const Frame& f = kAnalysisOuter;
  bool first = true;
  // After a player: an empty line, then the end of his last page.
  const std::vector<std::string> closing{""};
  runPlayerReport(
      app, {
               .opening = [&app, &f](ReportWriter& w) { w.startPages(58, breaks(app, w, f)); },
               .player =
                   [&](ReportWriter& w) {
                     w.breakPages(breaks(app, w, f));
                     if (!first) w.nextPage(closing);
                     first = false;
                     printBlock(w, analysisPlayer(app, lookups.figures()));
                     app.SCO.PLAYERNO = app.PLA.NUMBER;
                     SCORP(app, w, lookups);
                   },
               .closing =
                   [&](ReportWriter& w) {
                     w.breakPages(breaks(app, w, f));
                     w.endPage(closing);
                   },
               .title = "Player Scoring Analysis",
           });
}

}  // namespace reports
