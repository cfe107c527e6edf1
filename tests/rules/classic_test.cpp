// The classic USGA rules as values in, figures out: the index, the trend and
// the tournament-score reduction, each case a player's rounds and what his
// record would hold.
#include "rules/classic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace rules::classic {
namespace {

constexpr Day Today = 20000;

// Rounds one a day from today back, newest first, none a tournament round.
std::vector<Round> daily(const std::vector<Tenths>& differentials) {
  std::vector<Round> out;
  Day date = Today;
  for (Tenths d : differentials) out.push_back({d, date--, false});
  return out;
}

std::vector<Tenths> repeat(const std::vector<Tenths>& v, std::size_t times) {
  std::vector<Tenths> out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), v.begin(), v.end());
  return out;
}

std::vector<Tenths> concat(std::vector<Tenths> a, const std::vector<Tenths>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Tenths> oneToNineteen() {
  std::vector<Tenths> v;
  for (int i = 19; i >= 1; --i) v.push_back(90 + 10 * i);  // 28.0 newest .. 10.0 oldest
  return v;
}

// Twenty rounds whose ten lowest average exactly 12.5 (12.0 after 0.96).
std::vector<Tenths> twelveAndAHalfOverTen() {
  return concat(repeat({124, 126}, 5), std::vector<Tenths>(10, 300));
}

struct IndexCase {
  const char* name;
  std::string sex;
  std::vector<Tenths> differentials;  // newest first
  Tenths stored;
  Tenths expected;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.name;
}

class IndexCases : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexCases, TheTruncatedIndexHeldAtTheMaximumWithoutTheReducedMark) {
  const IndexCase& c = GetParam();
  const std::vector<Round> rounds = daily(c.differentials);
  const UsgaIndex usga = CALC_HCP(rounds, c.sex, c.stored);
  EXPECT_EQ(usga.index, c.expected);
  EXPECT_EQ(usga.leftAsStored, c.sex != "M" && c.sex != "F");

  const Figures f = figures(rounds, c.sex, c.stored, {}, Today);
  EXPECT_EQ(f.index, c.expected);
  EXPECT_FALSE(f.reduced);
  EXPECT_TRUE(f.note.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, IndexCases,
    ::testing::Values(
        IndexCase{"NoScores", "M", {}, 80, 0},
        IndexCase{"FourScores", "M", {200, 140, 180, 220}, 80, 0},
        IndexCase{"FiveScoresLowestOnce", "M", {200, 140, 180, 220, 160}, 0, 134},
        IndexCase{"SixScores", "M", {200, 140, 180, 220, 160, 300}, 0, 134},
        IndexCase{"SevenScoresTwoLowest", "M", {200, 140, 180, 220, 160, 300, 400}, 0, 144},
        IndexCase{"NineteenScoresNineLowest", "M", oneToNineteen(), 0, 134},
        IndexCase{"TwentyFiveScoresOldestFiveIgnored", "M",
                  concat(std::vector<Tenths>(20, 200), std::vector<Tenths>(5, 50)), 0, 192},
        IndexCase{"AverageFifteenTwoCutNotRounded", "M", repeat({152, 250}, 10), 0, 145},
        IndexCase{"ExactlyTwelveStaysTwelve", "M", {125, 300, 300, 300, 300}, 0, 120},
        IndexCase{"ExactlyTwelveThroughTenScores", "M", twelveAndAHalfOverTen(), 0, 120},
        IndexCase{"ManCappedAt36_4", "M", {396, 500, 500, 500, 500}, 0, 364},
        IndexCase{"ManJustOverTheCap", "M", {381, 500, 500, 500, 500}, 0, 364},
        IndexCase{"ManJustUnderTheCap", "M", {379, 500, 500, 500, 500}, 0, 363},
        IndexCase{"WomanCappedAt40_4", "F", {441, 500, 500, 500, 500}, 0, 404},
        IndexCase{"WomanAt38Keeps38", "F", {396, 500, 500, 500, 500}, 0, 380},
        IndexCase{"OtherSexLeavesTheIndex", "", {200, 140, 180, 220, 160}, 77, 77},
        IndexCase{"LowerCaseSexLeavesTheIndex", "m", {200, 140, 180, 220, 160}, 77, 77},
        IndexCase{"PlusIndex", "M", {-20, 100, 100, 100, 100}, 0, -19}),
    [](const auto& c) { return std::string(c.param.name); });

struct WorkingCase {
  const char* name;
  std::vector<Tenths> newestFirst;
  int considered;
  std::vector<std::size_t> counting;
  Tenths index;
};

class UsgaWorkingCases : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(UsgaWorkingCases, PicksTheCountingRoundsOfTheMostRecentTwenty) {
  const WorkingCase& c = GetParam();
  const UsgaWorking w = usgaWorking(c.newestFirst);
  EXPECT_EQ(w.considered, c.considered);
  EXPECT_EQ(w.counting, c.counting);
  EXPECT_EQ(w.percentHundredths, 9600);
  EXPECT_EQ(w.index, c.index);
  // The index reads its rounds the same way.
  const UsgaIndex usga = CALC_HCP(daily(c.newestFirst), "M", 0);
  EXPECT_EQ(usga.working.counting, c.counting);
  EXPECT_EQ(usga.working.considered, c.considered);
}

std::vector<Tenths> twentyFiveOldestLowest() {
  std::vector<Tenths> v(20, 200);
  v[3] = 150;
  v.insert(v.end(), 5, 10);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsgaWorkingCases,
    ::testing::Values(
        WorkingCase{"FourRounds", {100, 110, 120, 130}, 4, {}, 0},
        // 14.0 x 0.96 = 13.44
        WorkingCase{"FiveRounds", {200, 140, 180, 220, 160}, 5, {1}, 134},
        // Of the two at 12.0 the more recent counts.
        WorkingCase{"EqualDifferentials", {150, 120, 90, 120, 130, 140, 160}, 7, {1, 2}, 100},
        // The five oldest are not looked at, low as they are: 15.0 and nine of
        // 20.0 average 19.5, x 0.96 = 18.72.
        WorkingCase{
            "TwentyFive", twentyFiveOldestLowest(), 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 187}),
    [](const ::testing::TestParamInfo<WorkingCase>& p) { return std::string(p.param.name); });

TEST(UsgaMaximum, ByTheSexOfThePlayer) {
  EXPECT_EQ(usgaMaximum("M"), 364);
  EXPECT_EQ(usgaMaximum("F"), 404);
  EXPECT_EQ(usgaMaximum(""), std::nullopt);
  EXPECT_EQ(usgaMaximum("X"), std::nullopt);
}

struct TrendCase {
  const char* name;
  TrendSettings settings;
  std::vector<Tenths> differentials;
  Tenths expected;
};

void PrintTo(const TrendCase& c, std::ostream* os) {
  *os << c.name;
}

class TrendCases : public ::testing::TestWithParam<TrendCase> {};

TEST_P(TrendCases, TheTrendIndexFromTheControlSettings) {
  const TrendCase& c = GetParam();
  const std::vector<Round> rounds = daily(c.differentials);
  EXPECT_EQ(LG_HCP(rounds, c.settings), c.expected);
  EXPECT_EQ(figures(rounds, "M", 30, c.settings, Today).trend, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrendCases,
    ::testing::Values(
        TrendCase{"FewerRoundsThanRequired", {20, 10, 96.0}, std::vector<Tenths>(12, 100), 0},
        TrendCase{"TwentyFiveRoundsTwentyNewestLowestTen",
                  {20, 10, 96.0},
                  concat(repeat({152, 250}, 10), std::vector<Tenths>(5, 10)),
                  145},
        TrendCase{"ExactlyTheRoundsRequired", {20, 10, 96.0}, twelveAndAHalfOverTen(), 120},
        TrendCase{"AllSettingsZero", {0, 0, 0.0}, std::vector<Tenths>(25, 100), 0},
        TrendCase{"NoSettings", {}, std::vector<Tenths>(25, 100), 0},
        TrendCase{"NoScoresUsed", {5, 0, 96.0}, std::vector<Tenths>(8, 100), 0},
        TrendCase{
            "MoreScoresUsedThanRoundsKept", {5, 8, 100.0}, {100, 110, 120, 130, 140, 10}, 120},
        TrendCase{"NoMaximumForTheTrend", {5, 1, 100.0}, std::vector<Tenths>(5, 450), 450},
        TrendCase{"PercentInHundredths", {5, 5, 95.5}, std::vector<Tenths>(5, 200), 191},
        TrendCase{"PlusTrend", {5, 2, 96.0}, {-20, -20, 50, 50, 50}, -19}),
    [](const auto& c) { return std::string(c.param.name); });

struct Tourney {
  Tenths differential;
  int daysAgo;
};

struct ReductionCase {
  const char* name;
  Tenths index;
  std::vector<Tourney> tournament;
  Tenths expected;
  bool reduced;
};

void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << c.name;
}

// The tournament rounds with two ordinary rounds, however good, that play
// no part; newest first.
std::vector<Round> withOrdinaryRounds(const std::vector<Tourney>& tournament) {
  std::vector<Round> out{{5, Today - 2, false}, {5, Today - 3, false}};
  for (const Tourney& t : tournament) out.push_back({t.differential, Today - t.daysAgo, true});
  std::stable_sort(out.begin(), out.end(),
                   [](const Round& a, const Round& b) { return a.date > b.date; });
  return out;
}

class ReductionCases : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReductionCases, LowersTheIndexOnlyForAClearMarginAndAFullStroke) {
  const ReductionCase& c = GetParam();
  const std::vector<Round> rounds = withOrdinaryRounds(c.tournament);
  EXPECT_EQ(CALCHRED(rounds, c.index, Today),
            c.reduced ? std::optional<Tenths>(c.expected) : std::nullopt);

  // A sex without a maximum leaves the index to the reduction alone.
  const Figures f = figures(rounds, "", c.index, {}, Today);
  EXPECT_EQ(f.index, c.expected);
  EXPECT_EQ(f.reduced, c.reduced);
  EXPECT_EQ(f.note, c.reduced ? ReducedNote : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReductionCases,
    ::testing::Values(
        ReductionCase{"TwoScoresMarginThreeFour", 150, {{100, 10}, {116, 40}}, 138, true},
        ReductionCase{"MarginExactlyThree", 150, {{100, 10}, {120, 40}}, 150, false},
        ReductionCase{"ThreeScores", 150, {{100, 1}, {102, 2}, {140, 3}}, 136, true},
        ReductionCase{"ChangeBelowOneStroke", 140, {{105, 1}, {109, 2}}, 140, false},
        ReductionCase{"ChangeExactlyOneStroke", 148, {{107, 1}, {109, 2}}, 138, true},
        ReductionCase{"ScoreOf365DaysAgoCounts", 150, {{100, 0}, {116, 365}}, 138, true},
        ReductionCase{"ScoreOf366DaysAgoDoesNot", 150, {{100, 0}, {116, 366}}, 150, false},
        ReductionCase{"OlderScoresBeyondTheYearIgnored",
                      150,
                      {{100, 0}, {116, 100}, {20, 366}, {20, 400}},
                      138,
                      true},
        ReductionCase{"SingleTournamentScore", 150, {{50, 3}}, 150, false},
        ReductionCase{"NoTournamentScore", 150, {}, 150, false},
        ReductionCase{"SixScoresRaiseTheIndex",
                      100,
                      {{65, 1}, {90, 2}, {65, 3}, {95, 4}, {80, 5}, {99, 6}},
                      110,
                      true},
        ReductionCase{"FourScores", 150, {{80, 1}, {90, 2}, {140, 3}, {140, 4}}, 125, true},
        ReductionCase{"FiveScoresRoundsToATenth",
                      160,
                      {{80, 1}, {91, 2}, {140, 3}, {140, 4}, {140, 5}},
                      129,
                      true},
        ReductionCase{"PlusIndexChangeUnderAStroke", -20, {{-60, 1}, {-55, 2}}, -20, false},
        ReductionCase{"PlusIndexLowered", -20, {{-70, 1}, {-70, 2}}, -40, true}),
    [](const auto& c) { return std::string(c.param.name); });

// The score table's order: the index afresh, the trend, then the reduction
// of that index while it still applies.
TEST(ClassicFigures, TheMarkIsSetOnlyWhileTheReductionApplies) {
  // With the two tournament rounds the ten lowest give an index of 15.1.
  std::vector<Round> rounds{{100, Today - 5, true}, {116, Today - 6, true}};
  for (int d = 400; d < 420; ++d) rounds.push_back({170, Today - d, false});
  const TrendSettings trend{20, 10, 96.0};

  Figures f = figures(rounds, "M", 0, trend, Today);
  EXPECT_EQ(f.working.index, 151);
  EXPECT_EQ(f.index, 138);
  EXPECT_EQ(f.trend, 151);
  EXPECT_TRUE(f.reduced);
  EXPECT_EQ(f.note, ReducedNote);

  // A year later the tournament rounds have aged out.
  f = figures(rounds, "M", 138, trend, Today + 400);
  EXPECT_EQ(f.index, 151);
  EXPECT_FALSE(f.reduced);
  EXPECT_TRUE(f.note.empty());
}

// The rounds a reader gives: the latest of them for the index and the trend,
// and beyond those the tournament rounds of the year for the reduction.
TEST(ClassicFigures, TournamentRoundsBeyondTheLatestCountForTheReductionAlone) {
  const TrendSettings trend{30, 10, 100.0};
  EXPECT_EQ(latestRoundsRead(trend), 30u);
  EXPECT_EQ(latestRoundsRead({5, 1, 100.0}), UsgaRecentRounds);
  std::vector<Round> rounds =
      daily(concat(std::vector<Tenths>(20, 200), std::vector<Tenths>(10, 100)));
  for (int d = 30; d < 35; ++d) rounds.push_back({120, Today - d, true});

  const Figures f = figures(rounds, "M", 0, trend, Today);
  EXPECT_EQ(f.working.index, 192);
  EXPECT_EQ(f.trend, 100);
  EXPECT_EQ(f.index, 163);  // 12.0 + 4.3 for five tournament rounds
  EXPECT_TRUE(f.reduced);
}

}  // namespace
}  // namespace rules::classic
