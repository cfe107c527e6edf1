#include "reports/course_hcp_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/test_club.h"

namespace reports {
namespace {

namespace key = platform::key;
using handicap::RuleSet;

// Tees of this slope (in tenths), rating and par.
data::CourseRecord tees(std::int64_t slopeTenths, double rating = 0, int par = 0) {
  data::CourseRecord c;
  c.SLOPE = static_cast<double>(slopeTenths) / 10;
  c.RATING = rating;
  c.TOTALPAR = static_cast<std::uint8_t>(par);
  return c;
}

// Under the World rules the rows go up to 54.0 and the rating less par moves
// them: on tees rated 70.0 with par 72 and slope 113 an index of 54.0 plays to
// 52, 14.5 to 12.5, a half upwards: 13, and a plus 2.5 to a plus 4.5: 4.
TEST(CourseHandicapRows, UnderTheWorldRulesHaveTheRatingLessParAndGoTo54) {
  const std::vector<rules::CourseHcpRow> rows =
      courseHandicapRows(540, RuleSet::World, tees(1130, 70.0, 72));
  EXPECT_EQ(rows.back(), (rules::CourseHcpRow{52, 535, 540}));
  EXPECT_EQ(rows.front(), (rules::CourseHcpRow{-4, -25, -16})) << "a plus 2.5 plays to a plus 4";
  EXPECT_EQ(rows[13 + 4], (rules::CourseHcpRow{13, 145, 154}));
}

struct CourseHcpTableTest : ::testing::Test, testsupport::TestClub {
  CourseHcpTableTest() {
    app.GLO.REPORTFILE = "VOR1234.TMP";
    addResort(3, "Pine Valley Golf Club");
    useCourse("Championship", "Blue", 113.0, 71.5);
  }
  void useCourse(const char* name, const char* tee, double slope, double rating) {
    app.COURSES.clear();
    app.COU.RESORTNO = 3;
    app.COU.NUMBER = 1;
    app.COU.NAME = name;
    app.COU.TEE = tee;
    app.COU.SLOPE = slope;
    app.COU.RATING = rating;
  }
  std::vector<data::TpcRecord> stored() {
    std::vector<data::TpcRecord> out;
    app.TPCOUHCP.setFirst(data::TpcRecord::HCPKEY);
    while (app.TPCOUHCP.next()) out.push_back(app.TPC);
    return out;
  }
};

// Under the World rules both tables go up to 54.0, which plays to 54 on
// these tees: 54.0 less 0.5, a half upwards.
TEST_F(CourseHcpTableTest, UnderTheWorldRulesBothTablesGoUpTo54) {
  app.CONTROL.clear();
  app.CON.RULES = data::ControlRecord::WorldRules;
  ASSERT_TRUE(app.CONTROL.add(1));
  app.COU.TOTALPAR = 72;
  TPCPROC(app);
  int women = 0, men = 0;
  for (const data::TpcRecord& r : stored()) {
    (r.SEX.str() == "F" ? women : men) =
        std::max<int>(r.SEX.str() == "F" ? women : men, r.COURSEHCP2);
  }
  EXPECT_EQ(women, 54);
  EXPECT_EQ(men, 54);
}

TEST_F(CourseHcpTableTest,
       TheRowsArePairedLowerHalfLeftAndAnOddCountLeavesTheLastRightColumnEmpty) {
  TPCPROC(app);
  const std::vector<data::TpcRecord> lines = stored();
  ASSERT_EQ(lines.size(), 23U + 21U);  // women's 45 rows first, then the men's 41
  const data::TpcRecord& women = lines.front();
  EXPECT_EQ(women.SEX.str(), "F");
  EXPECT_EQ(women.COURSEHCP1, -4);
  EXPECT_EQ(women.COURSEHCP2, 19);
  EXPECT_DOUBLE_EQ(women.LOWINDEX2, 18.5);
  EXPECT_DOUBLE_EQ(women.HIGHINDEX2, 19.4);
  EXPECT_EQ(lines[21].COURSEHCP1, 17);
  EXPECT_EQ(lines[21].COURSEHCP2, 40);
  EXPECT_DOUBLE_EQ(lines[21].LOWINDEX2, 39.5);
  EXPECT_DOUBLE_EQ(lines[21].HIGHINDEX2, 40.4);
  EXPECT_EQ(lines[22].COURSEHCP1, 18);  // 45 rows: the middle one stands alone
  EXPECT_FALSE(hasRightColumn(lines[22]));

  const data::TpcRecord& firstMen = lines[23];
  EXPECT_EQ(firstMen.SEX.str(), "M");
  EXPECT_EQ(firstMen.COURSEHCP1, -4);
  EXPECT_DOUBLE_EQ(firstMen.LOWINDEX1, -4.4);
  EXPECT_DOUBLE_EQ(firstMen.HIGHINDEX1, -3.5);
  EXPECT_EQ(firstMen.COURSEHCP2, 17);
  const data::TpcRecord& lastMen = lines.back();
  EXPECT_EQ(lastMen.COURSEHCP1, 16);
  EXPECT_FALSE(hasRightColumn(lastMen));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(i == 22 || hasRightColumn(lines[i])) << i;
  }

  // Another course: only its table is left in the file.
  useCourse("Short", "Red", 130.0, 68.0);
  TPCPROC(app);
  const std::vector<data::TpcRecord> again = stored();
  ASSERT_EQ(again.size(), 26U + 24U);                    // 51 and 47 rows
  const data::TpcRecord& top = again[again.size() - 2];  // the men's c = 42
  EXPECT_EQ(top.COURSEHCP1, 18);
  EXPECT_EQ(top.COURSEHCP2, 42);
  EXPECT_DOUBLE_EQ(top.LOWINDEX2, 36.1);
  EXPECT_DOUBLE_EQ(top.HIGHINDEX2, 36.4);
  EXPECT_EQ(again.back().COURSEHCP1, 19);
  EXPECT_FALSE(hasRightColumn(again.back()));
}

TEST_F(CourseHcpTableTest, PrintsTheWomensSectionFirstWithEveryValueNegated) {
  TPCPROC(app);
  std::string report;
  // The lines as they print: carriage returns taken out.
  term.pause(1).then([this, &report] { std::erase(report = workFile(), '\r'); }).key(key::Esc);
  EXPECT_TRUE(TPCCOU_S(app));
  EXPECT_FALSE(workFileExists());

  const std::string women = "Course Handicap Table";
  ASSERT_NE(report.find("For: WOMEN"), std::string::npos);
  EXPECT_LT(report.find("For: WOMEN"), report.find("For: MEN"));
  const std::string header =
      "Dec 22,2026                  Course Handicap Table\n"
      "\n"
      "Club Name: Pine Valley Golf Club\n"
      "Course: Championship               Tees: Blue        Slope: 113.0\n"
      "Rating: 71.5\n"
      "For: MEN\n"
      "\n"
      "This table is designed to determine your Course Handicap for this golf course.\n"
      "It is for use only with the U.S.G.A. Handicap System by authorized Golf\n"
      "Associations and Golf Clubs which use the U.S.G.A. Slope System.\n"
      "\n"
      "          U.S.G.A.         Course               U.S.G.A.         Course\n"
      "       Handicap Index     Handicap           Handicap Index     Handicap\n"
      "      ----------------    --------          ----------------    --------\n"
      "         4.4 to   3.5          4             -16.5 to -17.4        -17\n";
  EXPECT_NE(report.find(header), std::string::npos) << report;
  EXPECT_NE(
      report.find("\n       -11.5 to -12.4        -12             -32.5 to -33.4        -33\n"),
      std::string::npos);
  const std::string footer =
      "       -15.5 to -16.4        -16\n"
      "\n"
      "INSTRUCTIONS\n"
      "* When using the table, find the range containing your U.S.G.A. Handicap Index\n"
      "  in the left column.  Play with the Course Handicap which corresponds with it\n"
      "  in the right column.\n"
      "* Please make sure that the tees from which you are playing correspond with the\n"
      "  tees for which this table applies.\n\f";
  EXPECT_EQ(report.substr(report.size() - footer.size()), footer);
  // One form feed per section: the women's footer ends the first.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\f'), 2);
  EXPECT_LT(report.find("tees for which this table applies.\n\f"), report.find("For: MEN"));
  EXPECT_EQ(report.find(women), report.find("Dec 22,2026") + 29);
}

}  // namespace
}  // namespace reports
