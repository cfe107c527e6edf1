// The World Handicap System as values in, figures out. Cases named after a
// rule come from the worked examples published with the Rules of
// Handicapping; the rest sit on the boundaries of those rules.
#include "rules/world.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/date.h"

namespace rules::world {
namespace {

// Pars 36 out, 36 in. Hole 1 is a par 4 of stroke index 10, hole 4 the par 5
// of index 1, holes 6 and 16 the par 3s of 17 and 18.
const Layout Course{{4, 4, 3, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5},
                    {10, 11, 15, 1, 3, 17, 9, 5, 13, 8, 16, 2, 6, 12, 4, 18, 14, 7}};

// The card of a round of pars with some holes played otherwise.
Card parsWith(std::vector<std::pair<int, int>> holes) {
  Card c;
  c.strokes = Course.par;
  for (auto [hole, strokes] : holes) c.strokes[static_cast<std::size_t>(hole - 1)] = strokes;
  return c;
}

Day day(int year, int month, int dayOfMonth) {
  return platform::date::fromYmd(year, month, dayOfMonth);
}

// Rounds a week apart, newest first, known by their posted differentials.
std::vector<Round> weekly(const std::vector<Tenths>& differentials,
                          std::optional<Tenths> playDateIndex = std::nullopt) {
  std::vector<Round> out;
  Day date = day(2026, 6, 1);
  for (Tenths d : differentials) {
    out.push_back({date, Differential::posted(d), playDateIndex});
    date -= 7;
  }
  return out;
}

TEST(WorldCourseHandicap, IndexTimesSlopeOver113PlusRatingMinusPar) {
  struct Case {
    Tenths index;
    Tees tees;
    int expected;
  };
  const Case cases[] = {
      {277, {711, 1290, 72}, 31},  // 31.62 - 0.9 = 30.72
      {104, {712, 1250, 72}, 11},  // 11.50 - 0.8 = 10.70
      {123, {722, 1130, 72}, 13},  // 12.5 exactly: a half upwards
      {-23, {718, 1130, 72}, -2},  // plus 2.3 and -0.2 give -2.5: upwards is a plus 2
      {-5, {720, 1130, 72}, 0},    // plus 0.5 at slope 113: -0.5 gives 0
      {0, {736, 1130, 72}, 2},     // scratch: the rating term alone, 1.6
      {540, {740, 1550, 72}, 76},  // 54.0 at slope 155: 74.07 + 2
      {-15, {700, 1400, 72}, -4},  // plus 1.5: -1.86 - 2 = -3.86
      {150, {0, 0, 0}, 0},         // no tees
  };
  for (const Case& c : cases) {
    EXPECT_EQ(courseHandicap(c.index, c.tees), c.expected)
        << "index " << c.index << " rating " << c.tees.courseRating << " slope " << c.tees.slope;
  }
}

TEST(WorldStrokesReceived, FromStrokeIndexOneAndBackFromEighteen) {
  struct Case {
    int courseHandicap, strokeIndex, expected;
  };
  const Case cases[] = {
      {15, 15, 1},  {15, 16, 0}, {0, 1, 0},    {24, 6, 2},   {24, 7, 1},  {36, 18, 2},
      {40, 4, 3},   {40, 5, 2},  {-2, 18, -1}, {-2, 17, -1}, {-2, 16, 0}, {-20, 18, -2},
      {-20, 1, -1}, {5, 0, 0},   {20, 0, 1},   {-3, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strokesReceived(c.courseHandicap, c.strokeIndex), c.expected)
        << "course handicap " << c.courseHandicap << " stroke index " << c.strokeIndex;
  }
}

struct NetDoubleBogeyCase {
  const char* name;
  Card card;
  std::optional<int> courseHandicap;
  int gross;
  std::vector<int> lowered;
};

void PrintTo(const NetDoubleBogeyCase& c, std::ostream* os) {
  *os << c.name;
}

class WorldNetDoubleBogey : public ::testing::TestWithParam<NetDoubleBogeyCase> {};

TEST_P(WorldNetDoubleBogey, CountsEachHoleAtMostItsMaximum) {
  const NetDoubleBogeyCase& c = GetParam();
  const Adjusted a = adjustedGross(c.card, Course, c.courseHandicap);
  EXPECT_EQ(a.gross, c.gross);
  EXPECT_EQ(a.lowered, c.lowered);
  int sum = 0;
  for (int s : a.strokes) sum += s;
  EXPECT_EQ(sum, c.card.strokes[0] == 0 ? 0 : a.gross);
}

Card totalOnly(int total) {
  Card c;
  c.total = total;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldNetDoubleBogey,
    ::testing::Values(
        // Course handicap 15, a par 4 of stroke index 10: double bogey 6 and
        // one stroke, at most 7.
        NetDoubleBogeyCase{
            "Rule3_1_Example_ParFourStrokeIndexTen", parsWith({{1, 9}}), 15, 75, {1}},
        NetDoubleBogeyCase{"AtTheMaximumNothingIsLowered", parsWith({{1, 7}}), 15, 75, {}},
        // A plus 2 gives back on stroke indexes 18 and 17: par 3s at most 4.
        NetDoubleBogeyCase{"PlusHandicapFromStrokeIndexEighteen",
                           parsWith({{16, 5}, {6, 4}, {15, 6}}),
                           -2,
                           76,
                           {16}},
        // Without an index par + 5; a scratch player's limit is par + 2.
        NetDoubleBogeyCase{
            "NoIndexParPlusFive", parsWith({{4, 11}, {16, 8}}), std::nullopt, 82, {4}},
        NetDoubleBogeyCase{"ScratchParPlusTwo", parsWith({{4, 11}, {16, 8}}), 0, 76, {4, 16}},
        // Course handicap 56 gets 4 strokes on indexes 1 and 2, yet at most par + 5.
        NetDoubleBogeyCase{"AboveFiftyFourParPlusFive", parsWith({{4, 11}, {2, 9}}), 56, 82, {4}},
        NetDoubleBogeyCase{"TotalOnlyCountsAsTyped", totalOnly(118), 3, 118, {}},
        NetDoubleBogeyCase{"TotalOnlyWithoutIndex", totalOnly(131), std::nullopt, 131, {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct DifferentialCase {
  const char* name;
  int adjustedGross;
  Tees tees;
  int pcc;
  Tenths rounded;
};

void PrintTo(const DifferentialCase& c, std::ostream* os) {
  *os << c.name;
}

class WorldScoreDifferential : public ::testing::TestWithParam<DifferentialCase> {};

TEST_P(WorldScoreDifferential, RoundsToTheTenthAHalfUpwards) {
  const DifferentialCase& c = GetParam();
  const Differential d = scoreDifferential(c.adjustedGross, c.tees, c.pcc);
  EXPECT_EQ(d.rounded, c.rounded);
  EXPECT_GT(d.den, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldScoreDifferential,
    ::testing::Values(
        // 113 / 125 x (94 - 73.0) = 18.98
        DifferentialCase{"NinetyFourOnSlope125", 94, {730, 1250, 72}, 0, 190},
        DifferentialCase{"PlayingConditionsPlusOne", 94, {730, 1250, 72}, 1, 181},    // 18.08
        DifferentialCase{"PlayingConditionsMinusOne", 94, {730, 1250, 72}, -1, 199},  // 19.89
        DifferentialCase{"PlayingConditionsPlusThree", 94, {730, 1250, 72}, 3, 163},  // 16.27
        // The examples of minus differentials: upwards, towards 0. The slopes
        // are contrived to give these values exactly.
        DifferentialCase{"Rule5_1c_Example_Minus1_54", 68, {711, 2275, 72}, 0, -15},
        DifferentialCase{"Rule5_1c_Example_Minus1_55", 68, {711, 2260, 72}, 0, -15},
        DifferentialCase{"Rule5_1c_Example_Minus1_56", 68, {711, 2245, 72}, 0, -16},
        DifferentialCase{"MinusZero_05GivesZero", 71, {711, 2260, 72}, 0, 0},
        // -0.25 and +0.25 on a real slope, 90.4.
        DifferentialCase{"MinusAQuarterUpwards", 70, {702, 904, 72}, 0, -2},
        DifferentialCase{"PlusAQuarterUpwards", 71, {708, 904, 72}, 0, 3},
        DifferentialCase{"NoSlope", 90, {700, 0, 72}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WorldLowest, ThePublishedTableForFewerThanTwenty) {
  struct Row {
    int count;
    Tenths adjustment;
  };
  const Row expected[] = {{0, 0}, {0, 0}, {0, 0}, {1, -20}, {1, -10}, {1, 0}, {2, -10},
                          {2, 0}, {2, 0}, {3, 0}, {3, 0},   {3, 0},   {4, 0}, {4, 0},
                          {4, 0}, {5, 0}, {5, 0}, {6, 0},   {6, 0},   {7, 0}, {8, 0}};
  for (int n = 0; n < static_cast<int>(std::size(expected)); ++n) {
    const Lowest l = lowestOf(n);
    EXPECT_EQ(l.count, expected[n].count) << n << " differentials";
    EXPECT_EQ(l.adjustment, expected[n].adjustment) << n << " differentials";
  }
  EXPECT_EQ(lowestOf(2000).count, 8);
  EXPECT_EQ(lowestOf(-1).count, 0);
}

struct IndexCase {
  const char* name;
  std::vector<Tenths> newestFirst;
  std::vector<std::size_t> counting;
  Tenths adjustment;
  std::optional<Tenths> index;
  bool atMaximum = false;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.name;
}

class WorldIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(WorldIndex, AveragesTheLowestOfTheMostRecentTwenty) {
  const IndexCase& c = GetParam();
  const Figures f = indexFigures(weekly(c.newestFirst));
  EXPECT_EQ(f.considered, static_cast<int>(std::min(c.newestFirst.size(), RecentRounds)));
  EXPECT_EQ(f.counting, c.counting);
  EXPECT_EQ(f.adjustment, c.adjustment);
  EXPECT_EQ(f.index, c.index);
  EXPECT_EQ(f.atMaximum, c.atMaximum);
  EXPECT_TRUE(f.exceptional.empty());
  EXPECT_EQ(f.cap, Cap::None);
}

std::vector<Tenths> nineteen() {
  std::vector<Tenths> v(12, 200);
  for (Tenths d : {100, 110, 120, 130, 140, 150, 160}) v.push_back(d);
  return v;
}

std::vector<Tenths> twenty() {
  std::vector<Tenths> v = nineteen();
  v.insert(v.begin(), 90);
  return v;
}

std::vector<Tenths> twentyFive() {
  std::vector<Tenths> v = twenty();
  v.insert(v.end(), 5, 10);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldIndex,
    ::testing::Values(
        IndexCase{"TwoRoundsNoIndex", {150, 160}, {}, 0, std::nullopt},
        // Lowest 15.2 less 2.0.
        IndexCase{"Rule5_2a_Interpretation1_ThreeScores", {166, 152, 153}, {1}, -20, 132},
        IndexCase{"FourScoresLowestLessOne", {200, 185, 220, 190}, {1}, -10, 175},
        IndexCase{"FiveScoresLowest", {200, 185, 220, 190, 210}, {1}, 0, 185},
        // 36.1 and 40.7 average 38.4, less 1.0.
        IndexCase{
            "Rule5_2a_Interpretation2_SixScores", {450, 436, 459, 361, 424, 407}, {3, 5}, -10, 374},
        IndexCase{"Rule5_2a_Interpretation2_ThreeScores", {361, 424, 407}, {0}, -20, 341},
        // 10.0 and 10.1 average 10.05: a half upwards.
        IndexCase{"AverageHalfUpwards", {101, 100, 200, 200, 200, 200, 200}, {0, 1}, 0, 101},
        // -0.1 and 0.0 average -0.05, which rounds up to 0.0, not to a plus 0.1.
        IndexCase{"MinusZero_05GivesScratch", {0, -1, 30, 20, 15, 40, 25}, {0, 1}, 0, 0},
        // -2.0 and -1.1 average -1.55: a plus 1.5.
        IndexCase{"PlusIndex", {-20, -11, 30, 20, 15, 40, 25}, {0, 1}, 0, -15},
        IndexCase{"NineteenScoresLowestSeven", nineteen(), {12, 13, 14, 15, 16, 17, 18}, 0, 130},
        IndexCase{"TwentyScoresLowestEight", twenty(), {0, 13, 14, 15, 16, 17, 18, 19}, 0, 125},
        // The five oldest are not looked at, low as they are.
        IndexCase{"TwentyFiveScoresOnlyTheLatestTwenty",
                  twentyFive(),
                  {0, 13, 14, 15, 16, 17, 18, 19},
                  0,
                  125},
        // Of the two at 12.0 the more recent counts.
        IndexCase{
            "EqualDifferentialsTheMoreRecent", {150, 120, 90, 120, 130, 140, 160}, {1, 2}, 0, 105},
        IndexCase{"InitialIndexAboveFiftyFour", {580, 600, 590}, {0}, -20, 540, true},
        IndexCase{"FiftyFourExactly", {560, 600, 590}, {0}, -20, 540, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WorldExceptionalScore, SevenToTenBelowTakesOneTenOrMoreTakesTwo) {
  struct Case {
    const char* what;
    Differential differential;
    std::optional<Tenths> playDateIndex;
    Tenths expected;
  };
  const Case cases[] = {
      {"6.9 below", Differential::posted(81), 150, 0},
      {"exactly 7.0 below", Differential::posted(80), 150, 10},
      {"9.9 below", Differential::posted(51), 150, 10},
      {"exactly 10.0 below", Differential::posted(50), 150, 20},
      {"far below", Differential::posted(-30), 150, 20},
      {"above the index", Differential::posted(200), 150, 0},
      {"no index when played", Differential::posted(-30), std::nullopt, 0},
      {"plus index, 7.0 below", Differential::posted(-90), -20, 10},
      // 9.96 below, unrounded: short of 10.0 though it posts as 5.0.
      {"unrounded 9.96 below", {50, 504, 10}, 150, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exceptionalReduction(c.differential, c.playDateIndex), c.expected) << c.what;
  }
}

TEST(WorldExceptionalScore, ReadsTheUnroundedDifferential) {
  // 113 / 125 x (80 - 71.1) = 8.0456, posted as 8.0: 6.95 below 15.0, no
  // reduction, where the posted 8.0 would be 7.0 below.
  const Differential d = scoreDifferential(80, {711, 1250, 72}, 0);
  ASSERT_EQ(d.rounded, 80);
  EXPECT_EQ(exceptionalReduction(d, 150), 0);
  EXPECT_EQ(exceptionalReduction(Differential::posted(d.rounded), 150), 10);
}

// An authorized association's example to Rule 5.9: the player's 8 of 20 made
// 14.8; a new differential of 6.8 makes the average 13.5, and being 8.0 below
// his index it takes 1.0 off each of the 20.
std::vector<Round> exceptionalTwenty() {
  std::vector<Tenths> d{68, 144, 144, 144, 144, 144, 144, 148};
  d.insert(d.end(), 12, 200);
  return weekly(d, 148);
}

TEST(WorldExceptionalScore, Rule5_9_GuidanceExample_OneOffEachOfTheTwenty) {
  const Figures f = indexFigures(exceptionalTwenty());
  ASSERT_EQ(f.exceptional.size(), 1u);
  EXPECT_EQ(f.exceptional[0].position, 0u);
  EXPECT_EQ(f.exceptional[0].reduction, 10);
  EXPECT_EQ(f.adjusted.front(), 58);
  EXPECT_EQ(f.adjusted.back(), 190);
  EXPECT_EQ(f.calculated, 125);
  EXPECT_EQ(f.index, 125);
  EXPECT_EQ(f.cap, Cap::None);
}

TEST(WorldExceptionalScore, ReductionsAddUpOnTheRoundsTheyReach) {
  // Exceptional rounds at positions 0 (10.0 below: 2.0) and 5 (7.0 below: 1.0).
  std::vector<Round> r = weekly({100, 250, 250, 250, 250, 130, 250, 250}, 200);
  const Figures f = indexFigures(r);
  ASSERT_EQ(f.exceptional.size(), 2u);
  EXPECT_EQ(f.exceptional[0].reduction, 20);
  EXPECT_EQ(f.exceptional[1].position, 5u);
  EXPECT_EQ(f.exceptional[1].reduction, 10);
  const std::vector<Tenths> adjusted{80, 230, 230, 230, 230, 100, 220, 220};
  EXPECT_EQ(f.adjusted, adjusted);
  // Lowest 2 of 8: 8.0 and 10.0.
  EXPECT_EQ(f.index, 90);
}

TEST(WorldExceptionalScore, FewerThanTwentyReducesAllThereAre) {
  const Figures f = indexFigures(weekly({50, 200, 210, 220}, 150));
  EXPECT_EQ(f.adjusted, (std::vector<Tenths>{30, 180, 190, 200}));
  EXPECT_EQ(f.index, 20);  // lowest 3.0 less 1.0
}

TEST(WorldCaps, SoftAboveThreeHardAtFive) {
  struct Case {
    const char* what;
    Tenths calculated, low;
    Capped expected;
  };
  const Case cases[] = {
      // 11.6 - 50% of (5.1 - 3.0) = 10.55
      {"Rule5_8_Example_SoftCap", 116, 65, {106, Cap::Soft}},
      // 18.2 - 2.5 = 15.7, over 10.2 + 5.0
      {"Rule5_8_Example_HardCap", 182, 102, {152, Cap::Hard}},
      {"Rule5_8_Faq_ThirteenFour", 134, 100, {132, Cap::Soft}},
      {"a rise of exactly 3.0", 130, 100, {130, Cap::None}},
      {"a rise of 3.1: the half rounds up again", 131, 100, {131, Cap::Soft}},
      {"a rise of exactly 5.0", 150, 100, {140, Cap::Soft}},
      {"a rise of 7.0 ends exactly 5.0 above", 170, 100, {150, Cap::Soft}},
      {"a rise of 7.1 ends 5.05 above", 171, 100, {150, Cap::Hard}},
      {"plus low index", 15, -20, {13, Cap::Soft}},
      {"below the low index", 90, 100, {90, Cap::None}},
  };
  for (const Case& c : cases) {
    const Capped got = capped(c.calculated, c.low);
    EXPECT_EQ(got.index, c.expected.index) << c.what;
    EXPECT_EQ(got.cap, c.expected.cap) << c.what;
  }
}

// Twenty rounds of 16.0 for the low index tests: the first on `newest`, the
// second on `previous`, the rest in the 365 days before it, with their
// play-date indexes set by the caller.
std::vector<Round> twentyOf160(Day newest, Day previous) {
  std::vector<Round> r{{newest, Differential::posted(160), 130},
                       {previous, Differential::posted(160), 130}};
  for (int i = 0; i < 18; ++i)
    r.push_back({previous - 30 - 15 * i, Differential::posted(160), 130});
  return r;
}

TEST(WorldLowIndex, Rule5_7_Interpretation1_MoreThan365DaysOldStillCounts) {
  // A score of 1 January 2021 made 12.3; the low index, 10.6, came from the
  // round of 1 March 2020. The next score, 1 April 2021, is measured against
  // the year before 1 January 2021, which still holds that low.
  std::vector<Round> r = twentyOf160(day(2021, 4, 1), day(2021, 1, 1));
  r[0].playDateIndex = 123;
  r[18].date = day(2020, 3, 1);
  r[17].playDateIndex = 106;
  r[19].date = day(2020, 2, 1);
  EXPECT_EQ(lowIndex(r), 106);

  const Figures f = indexFigures(r);
  EXPECT_EQ(f.lowIndex, 106);
  EXPECT_EQ(f.calculated, 160);
  EXPECT_EQ(f.cap, Cap::Soft);
  EXPECT_EQ(f.index, 148);  // 16.0 less half of 2.4

  // Once a round of 1 May 2021 follows, the year before 1 April 2021 counts:
  // the 10.6 is gone.
  r.insert(r.begin(), Round{day(2021, 5, 1), Differential::posted(160), f.index});
  EXPECT_EQ(lowIndex(r), 123);
}

TEST(WorldLowIndex, Rule5_7_Interpretation2_AfterABreakTheCurrentIndex) {
  // Rounds to 1 April 2021, then none until 1 July 2022, then 1 August 2022.
  std::vector<Round> r = twentyOf160(day(2022, 7, 1), day(2021, 4, 1));
  for (std::size_t i = 1; i < r.size(); ++i) r[i].playDateIndex = 100;
  r[0].playDateIndex = 110;
  // The round of 1 July 2022 is measured against the year before 1 April 2021.
  EXPECT_EQ(lowIndex(r), 100);
  // The next one against the year before 1 July 2022, which holds only the
  // index that round made: the current one.
  r.insert(r.begin(), Round{day(2022, 8, 1), Differential::posted(160), 145});
  EXPECT_EQ(lowIndex(r), 145);
}

TEST(WorldLowIndex, AnIndexWorkedOutBeforeTheYearDoesNotCount) {
  // Worked out after a round of day 500, in effect until day 600: inside the
  // year before day 900 while it lasted, but not worked out there.
  const std::vector<Round> r{{1000, Differential::posted(160), 150},
                             {900, Differential::posted(160), 140},
                             {600, Differential::posted(160), 90},
                             {500, Differential::posted(160), 120}};
  EXPECT_EQ(lowIndex(r), 140);
}

TEST(WorldLowIndex, TheDay365BeforeCountsTheDayBeforeThatNot) {
  // The oldest round made the 12.0 that the second was played on.
  const auto withOldestOn = [](Day oldest) {
    return std::vector<Round>{{1000, Differential::posted(160), 150},
                              {900, Differential::posted(160), 120},
                              {oldest, Differential::posted(160), 130}};
  };
  EXPECT_EQ(lowIndex(withOldestOn(900 - 365)), 120);
  EXPECT_EQ(lowIndex(withOldestOn(900 - 366)), 150);
  EXPECT_EQ(lowIndexSince(900), 535);
}

TEST(WorldLowIndex, NoneWithoutHistory) {
  EXPECT_EQ(lowIndex({}), std::nullopt);
  EXPECT_EQ(lowIndex(weekly({160}, 100)), std::nullopt);
  EXPECT_EQ(lowIndex(weekly({160, 150, 140})), std::nullopt);
}

TEST(WorldCaps, OnlyOnceTwentyDifferentialsExist) {
  // Every round played at 10.0; the differentials now average 18.0.
  std::vector<Round> r = weekly(std::vector<Tenths>(20, 180), 100);
  const Figures twenty = indexFigures(r);
  EXPECT_EQ(twenty.lowIndex, 100);
  EXPECT_EQ(twenty.cap, Cap::Hard);
  EXPECT_EQ(twenty.index, 150);

  r.pop_back();
  const Figures nineteen = indexFigures(r);
  EXPECT_EQ(nineteen.lowIndex, std::nullopt);
  EXPECT_EQ(nineteen.cap, Cap::None);
  EXPECT_EQ(nineteen.index, 180);
}

TEST(WorldCaps, ComeAfterTheExceptionalReductions) {
  // The exceptional round (7.0 below 20.0) lowers every differential by 1.0:
  // 12.0 and seven of 16.0 average 15.5, 5.0 above the low 10.5, which the
  // soft cap makes 14.5. Capped first and reduced after, it would be 14.0.
  std::vector<Tenths> d{130};
  d.insert(d.end(), 19, 170);
  std::vector<Round> r = weekly(d, 105);
  r[0].playDateIndex = 200;
  const Figures f = indexFigures(r);
  ASSERT_EQ(f.exceptional.size(), 1u);
  EXPECT_EQ(f.lowIndex, 105);
  EXPECT_EQ(f.calculated, 155);
  EXPECT_EQ(f.cap, Cap::Soft);
  EXPECT_EQ(f.index, 145);
}

}  // namespace
}  // namespace rules::world
