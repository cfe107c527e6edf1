#include "screens/courses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "reports/course_hcp_table.h"
#include "support/key_names.h"
#include "support/test_club.h"

namespace screens {
namespace {

namespace key = platform::key;
using Holes = std::array<int, 18>;

// The screen as it stood at one moment, with the help item asked for then.
struct Snapshot {
  std::string item, window;
  platform::Screen screen;
};

// What the user types into the course form, field by field.
struct CourseInput {
  std::string name = "Lakes";
  std::string tee = "W";
  std::string slope = "120";
  std::string rating = "70.1";
  Holes yards, par, hcp;
};

Holes filled(int v) {
  Holes h;
  h.fill(v);
  return h;
}

Holes ranks(std::initializer_list<int> front, std::initializer_list<int> back) {
  Holes h{};
  std::copy(front.begin(), front.end(), h.begin());
  std::copy(back.begin(), back.end(), h.begin() + 9);
  return h;
}

Holes oneTo18() {
  Holes h;
  for (int k = 0; k < 18; ++k) h[static_cast<std::size_t>(k)] = k + 1;
  return h;
}

// A club with the helpers the course tests share.
struct CourseClub : testsupport::TestClub {
  data::App& a = app;
  std::vector<Snapshot> shots;    // taken on F1
  std::vector<std::string> seen;  // every screen row shown while waiting for a key

  CourseClub() {
    a.help = [this](const std::string& item) {
      shots.push_back({item, a.GLO.HELPWINDOW.str(), con.screen()});
    };
    con.setIdle([this] {
      for (int r = 1; r <= platform::Screen::Rows; ++r) seen.push_back(con.screen().text(r));
    });
  }

  bool wasShown(const std::string& text) const {
    return std::any_of(seen.begin(), seen.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  }

  void addResort(std::int16_t number, const std::string& name, const std::string& city = "",
                 const std::string& state = "", const std::string& teePhone = "") {
    a.RESORTS.clear();
    a.RES.NUMBER = number;
    a.RES.NAME = name;
    a.RES.CITY = city;
    a.RES.STATE = state;
    a.RES.TEEPHONE = teePhone;
    EXPECT_TRUE(a.RESORTS.add()) << a.RESORTS.errorText();
  }
  data::RecNo addCourse(std::int16_t resort, std::int16_t number, const std::string& name,
                        const std::string& tee = "White") {
    a.COURSES.clear();
    a.COU.RESORTNO = resort;
    a.COU.NUMBER = number;
    a.COU.NAME = name;
    a.COU.TEE = tee;
    a.COU.SLOPE = 121.5;
    a.COU.RATING = 70.4;
    a.COU.YARDAGE = 6400;
    a.COU.TOTALPAR = 72;
    EXPECT_TRUE(a.COURSES.add()) << a.COURSES.errorText();
    const data::RecNo at = a.COURSES.pointer();
    a.COURSES.clear();
    return at;
  }
  data::CourseRecord course(std::int16_t resort, std::int16_t number) {
    a.COU.RESORTNO = resort;
    a.COU.NUMBER = number;
    EXPECT_TRUE(a.COURSES.get(data::CourseRecord::NUMBERKEY)) << resort << "/" << number;
    return a.COU;
  }
  std::vector<int> numbersOf(std::int16_t resort) {
    std::vector<int> out;
    a.COURSES.setFirst(data::CourseRecord::NUMBERKEY);
    while (a.COURSES.next()) {
      if (a.COU.RESORTNO == resort) out.push_back(a.COU.NUMBER);
    }
    return out;
  }

  // The keys that fill every field of the course form in edit order; the
  // Enter on the last field saves.
  void typeCourse(const CourseInput& c) {
    term.type(c.name).key(key::Enter).type(c.tee).key(key::Enter);
    term.type(c.slope).key(key::Enter).type(c.rating).key(key::Enter);
    for (int nine = 0; nine < 2; ++nine) {
      for (const Holes* run : {&c.yards, &c.par, &c.hcp}) {
        for (int i = 0; i < 9; ++i) {
          term.type(std::to_string((*run)[static_cast<std::size_t>(nine * 9 + i)])).key(key::Enter);
        }
      }
    }
  }

  template <class F>
  void run(F procedure) {
    procedure(a);
    EXPECT_EQ(term.pending(), 0U) << "keys left over";
  }
};

CourseInput withHandicaps(const Holes& hcp) {
  CourseInput c;
  c.yards = filled(400);
  c.par = filled(4);
  c.hcp = hcp;
  return c;
}

struct CoursesTest : ::testing::Test, CourseClub {};

// Positions inside the course table (window at row 1, column 4) and the
// course form (window at row 2, column 3).
std::string tableText(const platform::Screen& s, int row, int col, int width) {
  return s.text(row, col + 3, width);
}
std::string formText(const platform::Screen& s, int row, int col, int width) {
  return s.text(row + 1, col + 2, width);
}
platform::Attr formAttr(const platform::Screen& s, int row, int col) {
  return s.at(row + 1, col + 2).attr;
}

// --- COUTU -------------------------------------------------------------------

TEST(CourseTable, ANewCourseGetsTheHighestNumberOfItsResortPlusOne) {
  struct Case {
    std::vector<std::int16_t> existing;
    int expected;
  };
  for (const Case& c : {Case{{}, 1}, Case{{1, 2, 5}, 6}}) {
    CourseClub club;
    club.addResort(1, "Lakeside");
    club.addResort(2, "Other");
    // Names in another order than the numbers, and a higher number elsewhere.
    const char* names[] = {"Zeta", "Alpha", "Mid"};
    for (std::size_t i = 0; i < c.existing.size(); ++i) club.addCourse(1, c.existing[i], names[i]);
    club.addCourse(2, 40, "Elsewhere");

    club.term.type("1").key(key::Enter);
    if (!c.existing.empty()) club.term.key(key::Ins);
    club.term.type("Newest").key(key::Enter).key(key::Enter).type("118").key(key::Enter);
    club.term.key(key::F2).type("1").key(key::F2);  // the hole 1 handicap is asked for
    club.term.key(key::CtrlEsc);
    club.run(COUTU);

    std::vector<int> expected(c.existing.begin(), c.existing.end());
    expected.push_back(c.expected);
    EXPECT_EQ(club.numbersOf(1), expected);
    EXPECT_EQ(club.course(1, static_cast<std::int16_t>(c.expected)).NAME.str(), "Newest");
    EXPECT_EQ(club.a.GLO.SELRESORT, 1);
    EXPECT_EQ(club.a.GLO.SELCOURSE, c.expected);
  }
}

TEST_F(CoursesTest, NoCourseIsAddedWhenTheResortHasUsedEveryNumber) {
  addResort(1, "Lakeside");
  addCourse(1, 999, "Last");
  term.type("1").key(key::Enter).key(key::Ins).key(key::Enter).key(key::CtrlEsc);
  run(COUTU);
  EXPECT_TRUE(wasShown("Every course number of this resort is in use."));
  EXPECT_EQ(numbersOf(1), std::vector<int>{999});
}

TEST_F(CoursesTest, AnEmptyResortOpensTheFormAndLeavingItReturnsToTheResortNumber) {
  addResort(3, "Empty Acres");
  term.type("3").key(key::Enter);
  term.key(key::F1).key(key::Esc);  // in the form, untouched: left at once
  term.key(key::F1).key(key::Esc);  // back on the resort number: Esc leaves
  run(COUTU);
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].window, "COUFE");
  EXPECT_EQ(formText(shots[0].screen, 3, 24, 19), "Adding a new record");
  EXPECT_EQ(formText(shots[0].screen, 5, 4, 18), "Resort Number:   3");
  EXPECT_EQ(formText(shots[0].screen, 5, 23, 24), "Resort Name: Empty Acres");
  EXPECT_EQ(formText(shots[0].screen, 6, 4, 18), "Course Number:   1");
  EXPECT_EQ(shots[1].window, "COUTU");
  EXPECT_EQ(shots[1].item, "Field1");
  EXPECT_TRUE(numbersOf(3).empty());
}

TEST_F(CoursesTest, TableShowsTheResortBoxHeadingAndRowsInTheirColumns) {
  addResort(1, "Pebble Creek", "Monterey", "CA", "(408)555-0199");
  addCourse(1, 2, "Ocean", "Blue");
  addCourse(1, 1, "Bay", "Red");
  term.type("1").key(key::Enter).key(key::F1).key(key::CtrlEsc);
  run(COUTU);
  ASSERT_EQ(shots.size(), 1U);
  const platform::Screen& s = shots[0].screen;
  EXPECT_EQ(tableText(s, 2, 25, 25), "Course Listing and Update");
  EXPECT_EQ(tableText(s, 4, 24, 28), "        Pebble Creek        ");
  EXPECT_EQ(tableText(s, 5, 28, 19), "   Monterey, CA    ");
  EXPECT_EQ(tableText(s, 6, 31, 13), "(408)555-0199");
  EXPECT_EQ(tableText(s, 4, 55, 18), "Resort Number:   1");
  EXPECT_EQ(tableText(s, 9, 8, 59), "Course                    Tees       Slope Rating Yards Par");
  // Name order: Bay before Ocean.
  EXPECT_EQ(tableText(s, 10, 8, 3), "Bay");
  EXPECT_EQ(tableText(s, 10, 34, 3), "Red");
  EXPECT_EQ(tableText(s, 10, 45, 5), "121.5");
  EXPECT_EQ(tableText(s, 10, 52, 4), "70.4");
  EXPECT_EQ(tableText(s, 10, 58, 5), " 6400");
  EXPECT_EQ(tableText(s, 10, 64, 3), " 72");
  EXPECT_EQ(tableText(s, 11, 8, 5), "Ocean");
  EXPECT_EQ(app.GLO.SELRESORT, 1);
}

TEST(CourseTable, MoreMarksCountOnlyTheResortsCourses) {
  struct Case {
    int courses;
    bool more;
  };
  for (const Case& c : {Case{10, false}, Case{11, true}}) {
    CourseClub club;
    club.addResort(1, "Resort 1");
    club.addResort(2, "Resort 2");
    for (int n = 1; n <= c.courses; ++n) {
      club.addCourse(1, static_cast<std::int16_t>(n),
                     "Course " + std::string(1, static_cast<char>('A' + n)));
    }
    club.addCourse(2, 1, "Next Resort");
    club.term.type("1").key(key::Enter).key(key::F1).key(key::CtrlPgDn).key(key::F1);
    club.term.key(key::CtrlEsc);
    club.run(COUTU);
    ASSERT_EQ(club.shots.size(), 2U);
    auto marks = [](const platform::Screen& s) {
      return tableText(s, 10, 68, 1) + tableText(s, 19, 68, 1);
    };
    const std::string frame(1, '\xB3');
    EXPECT_EQ(marks(club.shots[0].screen), frame + (c.more ? "\x19" : frame)) << c.courses;
    EXPECT_EQ(marks(club.shots[1].screen), (c.more ? "\x18" : frame) + frame) << c.courses;
  }
}

TEST_F(CoursesTest, AMissingResortOpensTheResortLookup) {
  addResort(4, "Alpine");
  addCourse(4, 1, "Summit");
  term.type("9").key(key::Enter);     // no resort 9: the resort table opens
  term.key(key::F1).key(key::Enter);  // the first resort is chosen
  term.key(key::F1).key(key::CtrlEsc);
  run(COUTU);
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].window, "RESTU");
  EXPECT_EQ(tableText(shots[1].screen, 4, 70, 3), "  4");
  EXPECT_EQ(tableText(shots[1].screen, 10, 8, 6), "Summit");
  EXPECT_EQ(app.GLO.SELRESORT, 4);
}

TEST_F(CoursesTest, EscInTheListReturnsToTheResortNumberForAnotherResort) {
  addResort(1, "First");
  addResort(2, "Second");
  addCourse(1, 1, "One");
  addCourse(2, 1, "Two");
  term.type("1").key(key::Enter).key(key::Esc);
  term.type("2").key(key::Enter).key(key::F1).key(key::CtrlEsc);
  run(COUTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(tableText(shots[0].screen, 10, 8, 3), "Two");
  EXPECT_EQ(tableText(shots[0].screen, 11, 8, 3), "   ");
  EXPECT_EQ(app.GLO.SELRESORT, 2);
}

TEST(CourseTable, BackOnTheResortNumberFromAnEmptyResortNoCourseIsListed) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // after resort 1 is listed
  };
  const Case cases[] = {
      {"another resort without courses", {key::Esc, '2', key::Enter}},
      {"the resort's last course deleted", {key::Del, key::Enter}},
  };
  for (const Case& c : cases) {
    CourseClub club;
    club.addResort(1, "First");
    club.addResort(2, "Second");
    club.addCourse(1, 1, "Gone");
    club.term.type("1").key(key::Enter);
    for (int k : c.keys) club.term.key(k);
    club.term.key(key::F1).key(key::Esc);  // the form for a first course, left untouched
    club.term.key(key::F1).key(key::Esc);  // on the resort number
    club.run(COUTU);
    ASSERT_EQ(club.shots.size(), 2U) << c.what;
    EXPECT_EQ(club.shots[0].window, "COUFE") << c.what;
    EXPECT_EQ(club.shots[1].item, "Field1") << c.what;
    EXPECT_EQ(tableText(club.shots[1].screen, 10, 8, 25), std::string(25, ' ')) << c.what;
  }
}

TEST_F(CoursesTest, DeletingACourseRemovesOnlyThatCourse) {
  addResort(1, "First");
  addCourse(1, 1, "Keep");
  addCourse(1, 2, "Lose");
  term.type("1").key(key::Enter).key(key::Down).key(key::Del).key(key::Enter).key(key::CtrlEsc);
  run(COUTU);
  EXPECT_EQ(numbersOf(1), std::vector<int>{1});
}

TEST_F(CoursesTest, PlayersAtHomeOnACourseFollowItsSlopeAndItsDeletion) {
  addResort(1, "Lakeside");
  addResort(2, "Hills");
  addCourse(1, 1, "Lakes");
  addCourse(1, 2, "Pines");
  addCourse(2, 1, "Hills");
  // Players at home on each course, their course handicaps as last figured.
  const std::int16_t homes[][2] = {{1, 1}, {1, 2}, {2, 1}};
  for (const auto& home : homes) {
    course(home[0], home[1]);
    for (int k = 1; k <= 18; ++k) a.COU.HCP(k) = static_cast<std::uint8_t>(k);
    ASSERT_TRUE(a.COURSES.put(a.COURSES.pointer()));
  }
  for (std::int16_t n = 1; n <= 3; ++n) {
    a.PLAYER.clear();
    a.PLA.NUMBER = n;
    a.PLA.HCPINDEX = -12.3;
    a.PLA.TRENDINDEX = -10.0;
    a.PLA.HOMERESORT = homes[n - 1][0];
    a.PLA.HOMECOURSE = homes[n - 1][1];
    a.PLA.COURSEHCP = -13;
    a.PLA.TRENDCHCP = -11;
    ASSERT_TRUE(a.PLAYER.add());
  }
  auto handicaps = [this](std::int16_t n) {
    a.PLA.NUMBER = n;
    EXPECT_TRUE(a.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    return std::pair{a.PLA.COURSEHCP.value(), a.PLA.TRENDCHCP.value()};
  };

  // Lakes, first in the list: a slope of 130 makes -14.15 and -11.50.
  term.type("1").key(key::Enter).key(key::Enter).key(key::Enter).key(key::Enter);
  term.type("130").key(key::F2).key(key::CtrlEsc);
  run(COUTU);
  EXPECT_EQ(handicaps(1), std::pair(-14.0, -12.0));
  EXPECT_EQ(handicaps(2), std::pair(-13.0, -11.0));
  EXPECT_EQ(handicaps(3), std::pair(-13.0, -11.0));

  term.type("1").key(key::Enter).key(key::Del).key(key::Enter).key(key::CtrlEsc);
  run(COUTU);
  EXPECT_EQ(numbersOf(1), std::vector<int>{2});
  EXPECT_EQ(handicaps(1), std::pair(0.0, 0.0));
  EXPECT_EQ(handicaps(2), std::pair(-13.0, -11.0));
}

// Under the World rules the course rating and par are part of the course
// handicap: a new rating alone changes the home players' handicaps.
TEST_F(CoursesTest, UnderTheWorldRulesHomePlayersFollowTheRatingToo) {
  addResort(1, "Lakeside");
  addCourse(1, 1, "Lakes");
  course(1, 1);
  for (int h = 1; h <= 18; ++h) {
    a.COU.PAR(h) = 4;
    a.COU.HCP(h) = static_cast<std::uint8_t>(h);
  }
  ASSERT_TRUE(a.COURSES.put(a.COURSES.pointer()));
  a.PLAYER.clear();
  a.PLA.NUMBER = 1;
  a.PLA.HCPINDEX = -12.3;
  a.PLA.TRENDINDEX = -10.0;
  a.PLA.HOMERESORT = 1;
  a.PLA.HOMECOURSE = 1;
  ASSERT_TRUE(a.PLAYER.add());
  a.CONTROL.clear();
  a.CON.RULES = data::ControlRecord::WorldRules;
  ASSERT_TRUE(a.CONTROL.add(1));
  a.filemgr.closeAll();

  // 12.3 x 121.5 / 113 = 13.23 and 10.0 x 121.5 / 113 = 10.75, with 72.0 - 72.
  term.type("1").key(key::Enter).key(key::Enter).key(key::Enter).key(key::Enter).key(key::Enter);
  term.type("72.0").key(key::F2).key(key::CtrlEsc);
  run(COUTU);
  a.PLA.NUMBER = 1;
  ASSERT_TRUE(a.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(a.PLA.COURSEHCP.value(), -13);
  EXPECT_EQ(a.PLA.TRENDCHCP.value(), -11);
}

// --- COUFE -------------------------------------------------------------------

TEST(CourseForm, HoleHandicapsAreCompletedWhenTheCourseIsSaved) {
  struct Case {
    const char* what;
    Holes entered;
    Holes stored;
    bool warned;
    std::vector<std::pair<int, int>> rankHole;  // HCPHOLE(rank) = hole; every rank when empty
  };
  const Holes card = ranks({7, 3, 15, 1, 11, 17, 5, 13, 9}, {8, 14, 2, 18, 6, 12, 16, 4, 10});
  Holes seventeen = oneTo18();
  seventeen[17] = 0;
  const Holes repeated = ranks({1, 1, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 18, 18});
  const Case cases[] = {
      {"front 1 to 9, back 0", ranks({1, 2, 3, 4, 5, 6, 7, 8, 9}, {}), oneTo18(), false, {}},
      {"odd ranks in front, back 0",
       ranks({1, 3, 5, 7, 9, 11, 13, 15, 17}, {}),
       oneTo18(),
       true,
       {}},
      {"1 to 17, 0 on hole 18", seventeen, oneTo18(), false, {}},
      {"a scorecard's ranks", card, card, false, {}},
      {"repeated ranks adding to 171",
       repeated,
       repeated,
       false,
       {{1, 2}, {2, 0}, {3, 3}, {16, 16}, {17, 0}, {18, 18}}},
  };
  for (const Case& c : cases) {
    CourseClub club;
    club.addResort(1, "Lakeside");
    club.term.type("1").key(key::Enter);  // an empty resort: the form opens
    club.typeCourse(withHandicaps(c.entered));
    if (c.warned) club.term.key(key::Enter);  // the warning waits for a key
    club.term.key(key::CtrlEsc);
    club.run(COUTU);
    EXPECT_EQ(club.term.beeps(), c.warned ? 3 : 0) << c.what;
    EXPECT_EQ(club.wasShown("program will place dummy variables in for you."), c.warned) << c.what;

    const data::CourseRecord s = club.course(1, 1);
    for (int k = 1; k <= 18; ++k) {
      EXPECT_EQ(s.HCP(k), c.stored[static_cast<std::size_t>(k - 1)]) << c.what << ", hole " << k;
      EXPECT_EQ(s.PARS(k), 4) << c.what;
    }
    if (c.rankHole.empty()) {
      for (int k = 1; k <= 18; ++k) EXPECT_EQ(s.HCPHOLE(s.HCP(k)), k) << c.what << ", hole " << k;
    }
    for (auto [rank, hole] : c.rankHole)
      EXPECT_EQ(s.HCPHOLE(rank), hole) << c.what << ", rank " << rank;
    EXPECT_EQ(s.YARDAGE, 7200) << c.what;
    EXPECT_EQ(s.TOTALPAR, 72) << c.what;
    EXPECT_EQ(s.TEE.str(), "White") << c.what;
    EXPECT_EQ(s.SLOPE.units(), 1200) << c.what;
    EXPECT_EQ(s.RATING.units(), 701) << c.what;
  }
}

TEST(CompleteCourse, RanksNoHoleCarriesKeepTheirElementAndARankAbove18FillsNone) {
  data::CourseRecord c;
  for (int r = 1; r <= 18; ++r) c.HCPHOLE(r) = 77;
  const Holes entered = ranks({1, 1, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 19});
  for (int k = 1; k <= 18; ++k)
    c.HCP(k) = static_cast<std::uint8_t>(entered[static_cast<std::size_t>(k - 1)]);
  c.PAR(7) = 3;
  EXPECT_FALSE(completeCourse(c));
  EXPECT_EQ(c.HCP(18), 19);
  EXPECT_EQ(c.HCPHOLE(1), 2);
  EXPECT_EQ(c.HCPHOLE(2), 77);
  EXPECT_EQ(c.HCPHOLE(17), 17);
  EXPECT_EQ(c.HCPHOLE(18), 77);
  EXPECT_EQ(c.PARS(7), 3);
}

TEST_F(CoursesTest, ChangingACourseKeepsTheHcpHoleElementsNoRankNames) {
  addResort(1, "Lakeside");
  addCourse(1, 1, "Lakes", "Blue");
  course(1, 1);
  for (int k = 1; k <= 18; ++k) {
    app.COU.HCP(k) = static_cast<std::uint8_t>(k);
    app.COU.HCPHOLE(k) = static_cast<std::uint8_t>(k);
  }
  ASSERT_TRUE(app.COURSES.put(app.COURSES.pointer()));
  // Hole 2 becomes rank 1 and hole 17 rank 18: the set still adds up to 171,
  // and ranks 2 and 17 are carried by no hole.
  term.type("1").key(key::Enter).key(key::Enter);     // Enter on the course: change it
  for (int i = 0; i < 23; ++i) term.key(key::Enter);  // on to hole 2's handicap
  term.type("1");
  for (int i = 0; i < 33; ++i) term.key(key::Enter);  // on to hole 17's
  term.type("18").key(key::F2).key(key::CtrlEsc);
  run(COUTU);
  EXPECT_EQ(term.beeps(), 0);
  const data::CourseRecord s = course(1, 1);
  EXPECT_EQ(s.HCP(2), 1);
  EXPECT_EQ(s.HCP(17), 18);
  EXPECT_EQ(s.HCPHOLE(1), 2);
  EXPECT_EQ(s.HCPHOLE(2), 2);
  EXPECT_EQ(s.HCPHOLE(17), 17);
  EXPECT_EQ(s.HCPHOLE(18), 18);
  EXPECT_EQ(s.TEE.str(), "Blue");
}

TEST_F(CoursesTest, HoleOneHandicapIsRequired) {
  addResort(1, "Lakeside");
  term.type("1").key(key::Enter);
  term.type("Lakes").key(key::Enter).key(key::Enter).type("120").key(key::Enter).key(key::Enter);
  for (int i = 0; i < 18; ++i) term.key(key::Enter);  // yards and pars of the front nine
  term.key(key::Enter).key(key::F1);                  // hole 1's handicap left at 0
  term.type("1").key(key::Enter).key(key::F1);
  term.key(key::Esc).key(key::CtrlEsc).key(key::Esc);
  run(COUTU);
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].item, "Field23");
  EXPECT_EQ(formText(shots[0].screen, 16, 18, 40), "Hole HCPs are Req, use Hole # if unknown");
  EXPECT_EQ(shots[1].item, "Field24");
  EXPECT_EQ(formText(shots[1].screen, 16, 18, 40), std::string(40, ' '));
}

TEST_F(CoursesTest, ASlopeLeftAtZeroBecomes113WithTheCursorKept) {
  addResort(1, "Lakeside");
  term.type("1").key(key::Enter);
  term.type("Lakes").key(key::Enter).key(key::Enter).key(key::Enter);  // slope left at 0
  term.key(key::F1);  // reaches the form: the notice closed at once
  term.key(key::Esc).key(key::CtrlEsc).key(key::Esc);
  bool painted = false;
  term.onPresent([&painted](const platform::Screen& s) {
    for (int r = 1; r <= platform::Screen::Rows; ++r) {
      painted = painted || s.text(r).find("Slope Information") != std::string::npos;
    }
  });
  run(COUTU);
  EXPECT_TRUE(painted);
  EXPECT_FALSE(wasShown("Slope Information"));
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].window, "COUFE");
  EXPECT_EQ(shots[0].item, "Field3");
  EXPECT_EQ(formText(shots[0].screen, 9, 70, 5), "113.0");
  EXPECT_TRUE(numbersOf(1).empty());  // the abort choice wrote nothing
}

TEST_F(CoursesTest, TotalsFollowEveryChange) {
  addResort(1, "Lakeside");
  term.type("1").key(key::Enter);
  term.type("Lakes").key(key::Enter).key(key::Enter).type("120").key(key::Enter).key(key::Enter);
  term.type("400").key(key::Enter).key(key::F1);
  term.type("350").key(key::Enter).key(key::F1);
  for (int i = 0; i < 7; ++i) term.key(key::Enter);  // on to the pars
  term.type("4").key(key::Enter).type("5").key(key::Enter).key(key::F1);
  for (int i = 0; i < 7; ++i) term.key(key::Enter);  // on to the handicaps
  term.type("1").key(key::Enter);
  for (int i = 0; i < 8; ++i) term.key(key::Enter);  // on to the back nine
  term.type("500").key(key::Enter);
  for (int i = 0; i < 8; ++i) term.key(key::Enter);
  term.type("3").key(key::Enter).key(key::F1);
  term.key(key::Esc).key(key::CtrlEsc).key(key::Esc);
  run(COUTU);
  struct Expect {
    const char *front, *frontPar, *back, *backPar, *total, *totalPar;
  };
  const Expect expected[] = {{"  400", "  0", "    0", "  0", "  400", "  0"},
                             {"  750", "  0", "    0", "  0", "  750", "  0"},
                             {"  750", "  9", "    0", "  0", "  750", "  9"},
                             {"  750", "  9", "  500", "  3", " 1250", " 12"}};
  ASSERT_EQ(shots.size(), 4U);
  for (std::size_t i = 0; i < 4; ++i) {
    const platform::Screen& s = shots[i].screen;
    EXPECT_EQ(formText(s, 13, 58, 5), expected[i].front) << i;
    EXPECT_EQ(formText(s, 14, 60, 3), expected[i].frontPar) << i;
    EXPECT_EQ(formText(s, 18, 58, 5), expected[i].back) << i;
    EXPECT_EQ(formText(s, 19, 60, 3), expected[i].backPar) << i;
    EXPECT_EQ(formText(s, 9, 12, 20), std::string("Total Yardage: ") + expected[i].total) << i;
    EXPECT_EQ(formText(s, 22, 43, 27),
              std::string("Total Par for 18 Holes: ") + expected[i].totalPar)
        << i;
  }
}

TEST_F(CoursesTest, AYardageBeyondWhatTheTotalHoldsIsRefused) {
  addResort(1, "Lakeside");
  term.type("1").key(key::Enter);
  term.type("Lakes").key(key::Enter).key(key::Enter).type("120").key(key::Enter).key(key::Enter);
  for (int i = 0; i < 3; ++i) term.type("9999").key(key::Enter);
  term.type("9999").key(key::Enter).key(key::F1);  // 39996 yards: refused
  term.type("10").key(key::Enter).key(key::F1);
  term.key(key::Esc).key(key::CtrlEsc).key(key::Esc);
  run(COUTU);
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].item, "Field8");
  EXPECT_EQ(shots[1].item, "Field9");
  EXPECT_EQ(formText(shots[1].screen, 9, 27, 5), "30007");
  EXPECT_EQ(term.beeps(), 1);
}

TEST_F(CoursesTest, TheTeeIsChosenAmongFiveColouredWords) {
  addResort(1, "Lakeside");
  term.type("1").key(key::Enter).type("Lakes").key(key::Enter);
  term.key(key::F1);                                  // a new course: Champion lit, no tee yet
  term.key(key::Right).key(key::Right).key(key::F1);  // Blue
  term.type("r").key(key::F1);                        // the first letter: Red
  term.key(key::Right).key(key::F1);                  // round to Champion
  term.type("x").key(key::Left).key(key::Left).key(key::Enter).key(key::F1);  // White, taken
  term.key(key::Esc).key(key::CtrlEsc).key(key::Esc);
  run(COUTU);
  EXPECT_EQ(term.beeps(), 1);  // the x
  ASSERT_EQ(shots.size(), 5U);
  const char* fieldShown[] = {"          ", "Blue      ", "Red       ", "Champion  ", "White     "};
  const int litCol[] = {38, 52, 63, 38, -1};
  const int cols[] = {38, 47, 52, 57, 63};
  for (std::size_t i = 0; i < 5; ++i) {
    const platform::Screen& s = shots[i].screen;
    EXPECT_EQ(formText(s, 8, 27, 10), fieldShown[i]) << i;
    EXPECT_EQ(formText(s, 8, 38, 28), "Champion Gold Blue White Red") << i;
    std::set<platform::Attr> colours;
    for (int col : cols) {
      const platform::Attr at = formAttr(s, 8, col);
      if (col == litCol[i]) {
        EXPECT_EQ(platform::fgOf(at), platform::Black) << i;
      } else {
        EXPECT_NE(platform::fgOf(at), platform::Black) << i;
        colours.insert(at);
      }
    }
    EXPECT_EQ(colours.size(), litCol[i] < 0 ? 5U : 4U) << "each word in its own colour, " << i;
  }
  EXPECT_EQ(shots[4].item, "Field3");
}

TEST_F(CoursesTest, ADuplicateNameKeyIsRefusedOnTheTeeField) {
  addResort(1, "Lakeside");
  addCourse(1, 1, "Lakes", "Gold");
  // A course prepared with the number of one that exists, as only a caller
  // other than the table could.
  app.COU.RESORTNO = 1;
  app.COU.NUMBER = 1;
  app.GLO.SELRESORT = 1;
  app.GLO.ACTION = data::action::Add;
  term.type("Lakes").key(key::Enter).type("g").key(key::Enter).key(key::F1);
  term.key(key::Esc).key(key::CtrlEsc);
  run(COUFE);
  EXPECT_EQ(term.beeps(), 1);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "Field2");
  EXPECT_EQ(formText(shots[0].screen, 3, 24, 23), "This key already exists");
  EXPECT_EQ(app.GLO.ACTION, data::action::Add);
  EXPECT_EQ(numbersOf(1), std::vector<int>{1});
}

// --- reports::COUSEL ------------------------------------------------------------------

struct TagsTest : CoursesTest {
  std::vector<data::RecNo> first, second;
  void SetUp() override {
    addResort(1, "First");
    addResort(2, "Second");
    addResort(3, "Bare");
    first = {addCourse(1, 1, "Alpha"), addCourse(1, 2, "Beta")};
    second = {addCourse(2, 1, "Gamma"), addCourse(2, 2, "Delta")};
  }
  std::set<data::RecNo> tags() const {
    const auto tagged = app.GLO.COURSETAGS.entries();
    return {tagged.begin(), tagged.end()};
  }
};

TEST_F(TagsTest, AltTagsTheResortOnlyAltFReversesItsTagsAltUClearsAll) {
  struct Case {
    int key;
    bool firstTagged, secondTagged;
  };
  for (const Case& c : {Case{key::alt('T'), false, true}, Case{key::alt('F'), true, true},
                        Case{key::alt('U'), false, false}}) {
    app.GLO.COURSETAGS.clear();
    for (data::RecNo r : first) app.GLO.COURSETAGS.add(r);
    term.type("2").key(key::Enter).key(c.key).key(key::CtrlEsc);
    run(reports::COUSEL);
    std::set<data::RecNo> expected;
    if (c.firstTagged) expected.insert(first.begin(), first.end());
    if (c.secondTagged) expected.insert(second.begin(), second.end());
    EXPECT_EQ(tags(), expected) << test::keyName(c.key);
  }
}

TEST_F(TagsTest, GreyKeysTagReverseAndUntagTheHighlightedCourseAndMoveOn) {
  term.type("1").key(key::Enter);
  term.key(key::GreyPlus).key(key::F1);  // Alpha tagged, Beta highlighted
  term.key(key::GreyStar).key(key::F1);  // Beta tagged
  term.key(key::Up).key(key::Up).key(key::GreyMinus).key(key::F1);  // Alpha untagged
  term.key(key::CtrlEsc);
  run(reports::COUSEL);
  ASSERT_EQ(shots.size(), 3U);
  const std::string sun(1, '\x0F');
  EXPECT_EQ(tableText(shots[0].screen, 10, 6, 8), sun + " Alpha ");
  EXPECT_EQ(tableText(shots[0].screen, 11, 6, 8), "  Beta  ");
  EXPECT_EQ(shots[0].screen.at(11, 6 + 3).attr, platform::palette::Active);
  EXPECT_EQ(tableText(shots[1].screen, 11, 6, 1), sun);
  EXPECT_EQ(tableText(shots[2].screen, 10, 6, 1), " ");
  EXPECT_EQ(tableText(shots[2].screen, 11, 6, 1), sun);
  EXPECT_EQ(tags(), std::set<data::RecNo>{first[1]});
  EXPECT_EQ(tableText(shots[2].screen, 2, 21, 33), "Course Report Selection Tag Table");
  EXPECT_EQ(tableText(shots[2].screen, 21, 34, 38), "Tag the courses to print.. Press ALT-P");
}

TEST_F(TagsTest, InsDelAndEnterChangeNothing) {
  term.type("1").key(key::Enter).key(key::Ins).key(key::Del).key(key::Enter).key(key::F1);
  term.key(key::CtrlEsc);
  run(reports::COUSEL);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].window, "COUSEL");
  EXPECT_EQ(numbersOf(1), (std::vector<int>{1, 2}));
}

TEST_F(TagsTest, AnEmptyResortWaitsEscReturnsToTheResortNumberAnyOtherKeyLeaves) {
  term.type("3").key(key::Enter).key(key::Esc);
  term.key(key::F1).type("3").key(key::Enter).type("q");
  run(reports::COUSEL);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "Field1");
}

// Alt-P: the table of each tagged course in tag-list order, a course no
// longer on file skipped; the tags are gone when the table comes back.
TEST_F(TagsTest, AltPPrintsTheTaggedCoursesInListOrderAndEmptiesTheTags) {
  app.GLO.REPORTFILE = "VOR1234.TMP";
  app.GLO.COURSETAGS = {first[1], 999, first[0]};
  std::vector<std::string> reports;
  auto routed = [this, &reports] {
    reports.push_back(workFile());
    const std::uint8_t bar = con.screen().at(19, 40).ch;  // the turning bar, below the routing
    EXPECT_TRUE(bar == 0xB3 || bar == '/' || bar == 0xC4 || bar == '\\') << int{bar};
  };
  term.type("1").key(key::Enter).key(key::alt('P'));
  term.pause(1).then(routed).key(key::Esc);  // Beta's table, then leave the routing
  term.pause(1).then(routed).key(key::Esc);  // Alpha's
  term.key(key::F1).key(key::CtrlEsc);
  run(reports::COUSEL);
  ASSERT_EQ(reports.size(), 2U);
  EXPECT_NE(reports[0].find("Course: Beta "), std::string::npos);
  EXPECT_EQ(reports[0].find("Alpha"), std::string::npos);
  EXPECT_NE(reports[1].find("Course: Alpha "), std::string::npos);
  EXPECT_EQ(reports[1].find("Beta"), std::string::npos);
  EXPECT_NE(reports[1].find("Club Name: First"), std::string::npos);
  EXPECT_TRUE(app.GLO.COURSETAGS.empty());
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(tableText(shots[0].screen, 10, 6, 8), "  Alpha ");
}

// The Esc typed while the first table is built is taken by the run, not by
// that table's report: it is printed whole and routed, and the next course's
// table is never built.
TEST_F(TagsTest, EscWhileATableIsBuiltEndsTheRunAfterThatCourse) {
  app.GLO.REPORTFILE = "VOR1234.TMP";
  app.GLO.COURSETAGS = {first[0], first[1]};
  std::vector<std::string> routed;
  term.type("1").key(key::Enter).key(key::alt('P')).key(key::Esc);
  term.pause(1)
      .then([this, &routed] {
        if (onScreen("Send report to:")) routed.push_back(workFile());
      })
      .key(key::Esc);
  term.key(key::CtrlEsc);
  run(reports::COUSEL);
  ASSERT_EQ(routed.size(), 1U);
  EXPECT_NE(routed[0].find("Course: Alpha "), std::string::npos);
  EXPECT_EQ(std::count(routed[0].begin(), routed[0].end(), '\f'), 2) << "both sections whole";
  EXPECT_TRUE(app.GLO.COURSETAGS.empty());
}

// Tagged courses and tagged players are two lists: a course tag never marks
// a player with the same record number, nor a player's tag a course.
TEST_F(TagsTest, TheCourseTagsAreAListOfTheirOwn) {
  app.GLO.TAGLIST = {first[1]};  // the player whose record number is Beta's
  term.type("1").key(key::Enter).key(key::GreyPlus).key(key::F1).key(key::Esc).key(key::Esc);
  run(reports::COUSEL);
  ASSERT_EQ(shots.size(), 1U);
  const std::string sun(1, '\x0F');
  EXPECT_EQ(tableText(shots[0].screen, 10, 6, 8), sun + " Alpha ");
  EXPECT_EQ(tableText(shots[0].screen, 11, 6, 8), "  Beta  ");
  EXPECT_EQ(app.GLO.COURSETAGS.entries(), std::vector<data::RecNo>{first[0]});
  EXPECT_EQ(app.GLO.TAGLIST.entries(), std::vector<data::RecNo>{first[1]});
}

TEST_F(TagsTest, AMissingResortOpensTheQuickResortLookup) {
  term.type("8").key(key::Enter).key(key::F1).key(key::Esc);  // no choice: the cursor stays
  term.key(key::F1);                                          // the table's own help again
  term.key(key::F5).key(key::F1).key(key::Enter);             // the first resort by name: Bare
  term.type("q");                                             // an empty resort: leave
  run(reports::COUSEL);
  ASSERT_EQ(shots.size(), 3U);
  EXPECT_EQ(shots[0].window, "RESTUQK");
  EXPECT_EQ(shots[1].window, "COUSEL");
  EXPECT_EQ(shots[1].item, "Field1");
  EXPECT_EQ(tableText(shots[1].screen, 4, 70, 3), "  8");
  EXPECT_EQ(shots[2].window, "RESTUQK");
  EXPECT_EQ(app.GLO.SELRESORT, 3);
}

// --- POPCRSE -----------------------------------------------------------------

TEST_F(TagsTest, PopUpRefusesZeroAndSetsResortAndCourse) {
  app.GLO.SELRESORT = 0;
  app.GLO.SELCOURSE = 0;
  term.key(key::Enter);  // resort 0 refused
  term.type("2").key(key::Enter);
  term.key(key::Enter);  // course 0 refused
  term.type("2").key(key::Enter).key(key::F1);
  term.type("x");  // a key on the last stop
  const int beepsBefore = term.beeps();
  bool done = false;
  run([&](data::App& running) { done = POPCRSE(running); });
  EXPECT_TRUE(done);
  EXPECT_EQ(term.beeps() - beepsBefore, 2);
  EXPECT_EQ(app.GLO.SELRESORT, 2);
  EXPECT_EQ(app.GLO.SELCOURSE, 2);
  ASSERT_EQ(shots.size(), 1U);
  const platform::Screen& s = shots[0].screen;
  // The pop-up's window at row 9, column 24.
  EXPECT_EQ(s.text(10, 30, 22), "Pop Up Course Selector");
  EXPECT_EQ(s.text(11, 35, 11), "Resort:   2");
  EXPECT_EQ(s.text(12, 35, 11), "Course:   2");
  EXPECT_EQ(s.text(13, 26, 6), "Second");
  EXPECT_EQ(s.text(14, 26, 5), "Delta");
  EXPECT_EQ(s.text(15, 27, 27), "Press a Key for Score Cards");
}

TEST_F(TagsTest, PopUpLooksUpAMissingResortAndCourse) {
  app.GLO.SELRESORT = 7;
  app.GLO.SELCOURSE = 9;
  term.key(key::Enter).key(key::F1).key(key::Down).key(key::Enter);  // Bare, then First by name
  term.key(key::Enter).key(key::F1).key(key::Enter);                 // course 9: the lookup
  term.key(key::Enter);
  bool done = false;
  run([&](data::App& running) { done = POPCRSE(running); });
  EXPECT_TRUE(done);
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].window, "RESTUQK");
  EXPECT_EQ(shots[1].window, "COUTUQK");
  EXPECT_EQ(app.GLO.SELRESORT, 1);
  EXPECT_EQ(app.GLO.SELCOURSE, 2);  // no course 9: the lookup stands on the last
}

TEST_F(TagsTest, EscLeavesThePopUpWithTheValuesLastCompleted) {
  app.GLO.SELRESORT = 1;
  app.GLO.SELCOURSE = 2;
  term.type("2").key(key::Enter).type("1").key(key::Esc);
  bool done = true;
  run([&](data::App& running) { done = POPCRSE(running); });
  EXPECT_FALSE(done);
  EXPECT_EQ(app.GLO.SELRESORT, 2);
  EXPECT_EQ(app.GLO.SELCOURSE, 2);
}

}  // namespace
}  // namespace screens
