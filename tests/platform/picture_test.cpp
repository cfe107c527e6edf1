#include "platform/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "platform/date.h"
#include "platform/keys.h"
#include "support/case_names.h"

namespace platform {
namespace {

const Picture kThreeDigits = Picture::number(3, 0, false);
const Picture kIndex = Picture::number(5, 1, true);      // -12.3
const Picture kCourseHcp = Picture::number(3, 0, true);  // -14
const Picture kSlope = Picture::number(5, 1, false);     // ##9.9
const Picture kRating = Picture::number(4, 1, false);    // #9.9
const Picture kYards = Picture::number(4, 0, false);     // ###9
const Picture kTwoDigits = Picture::number(2, 0, false);
const Picture kPercent2 = Picture::number(6, 2, false);  // ###.##
const Picture kPutts = Picture::number(5, 2, false);     // two decimals in 5
const Picture kPhone = Picture::pattern("(###)###-####");
const Picture kZip = Picture::pattern("#####-####");

struct FormatCase {
  Picture picture;
  double value;
  const char* shown;
};

class PictureFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormat, ShowsTheValueInItsPositions) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(c.picture.format(c.value), c.shown) << "value " << c.value;
  EXPECT_EQ(static_cast<int>(c.picture.format(c.value).size()), c.picture.width());
}

// A picture as its maker is called, and as a short name.
std::string describe(const Picture& p) {
  const std::string w = std::to_string(p.width());
  switch (p.kind()) {
    case Picture::Kind::Text:
      return "text(" + w + ")";
    case Picture::Kind::Number:
      return "number(" + w + "," + std::to_string(p.decimals()) + (p.isSigned() ? ",signed)" : ")");
    case Picture::Kind::Pattern:
      return "pattern(" + p.mask() + ")";
    case Picture::Kind::Date:
      return "date";
  }
  return "";
}

std::string pictureName(const Picture& p) {
  switch (p.kind()) {
    case Picture::Kind::Number:
      return "Num" + std::to_string(p.width()) + "_" + std::to_string(p.decimals()) +
             (p.isSigned() ? "S" : "");
    case Picture::Kind::Date:
      return "Date";
    default:
      return (p.kind() == Picture::Kind::Text ? "Text" : "Pattern") + std::to_string(p.width());
  }
}

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << describe(c.picture) << ' ' << c.value << " -> \"" << c.shown << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PictureFormat,
    testing::Values(FormatCase{kThreeDigits, 5, "  5"}, FormatCase{kThreeDigits, 0, "  0"},
                    FormatCase{kThreeDigits, 999, "999"}, FormatCase{kThreeDigits, 1000, "###"},
                    FormatCase{kThreeDigits, -1, "###"}, FormatCase{kIndex, -12.3, "-12.3"},
                    FormatCase{kIndex, 1.5, "  1.5"}, FormatCase{kIndex, 99.9, " 99.9"},
                    FormatCase{kIndex, -99.9, "-99.9"}, FormatCase{kIndex, -99.96, "#####"},
                    FormatCase{kIndex, 100, "#####"}, FormatCase{kIndex, -0.04, "  0.0"},
                    FormatCase{kIndex, -12.35, "-12.4"}, FormatCase{kCourseHcp, -14, "-14"},
                    FormatCase{kCourseHcp, 5, "  5"}, FormatCase{kCourseHcp, -14.5, "-15"},
                    FormatCase{kCourseHcp, 14.5, " 15"}, FormatCase{kCourseHcp, -0.4, "  0"},
                    FormatCase{kCourseHcp, -100, "###"}, FormatCase{kSlope, 113, "113.0"},
                    FormatCase{kSlope, 0, "  0.0"}, FormatCase{kSlope, 999.94, "999.9"},
                    FormatCase{kSlope, 999.95, "#####"}, FormatCase{kSlope, -1, "#####"},
                    FormatCase{kRating, 72.3, "72.3"}, FormatCase{kRating, 0.5, " 0.5"},
                    FormatCase{kYards, 6543, "6543"}, FormatCase{kYards, 12345, "####"},
                    FormatCase{kTwoDigits, 4, " 4"}, FormatCase{kTwoDigits, 18, "18"},
                    FormatCase{kPercent2, 96, " 96.00"}, FormatCase{kPercent2, 100, "100.00"},
                    FormatCase{kPutts, 1.85, " 1.85"}, FormatCase{kPutts, 2.675, " 2.68"},
                    FormatCase{kPutts, 1.005, " 1.01"},
                    FormatCase{Picture::number(3, 0, false, true), 7, "007"},
                    FormatCase{Picture::number(3, 0, true, true), -5, "-05"},
                    FormatCase{kThreeDigits, std::numeric_limits<double>::quiet_NaN(), "###"},
                    FormatCase{kIndex, std::numeric_limits<double>::infinity(), "#####"},
                    FormatCase{Picture::date(), 82539, "12/22/26"},
                    FormatCase{Picture::date(), 0, "        "},
                    FormatCase{Picture::text(4), 1, "####"}),
    [](const auto& p) {
      return test::caseName(p.index,
                            pictureName(p.param.picture) + "_" + test::numberName(p.param.value));
    });

struct TextFormatCase {
  Picture picture;
  const char* value;
  const char* shown;
};

class PictureFormatText : public testing::TestWithParam<TextFormatCase> {};

TEST_P(PictureFormatText, ShowsTheTextInItsPositions) {
  const TextFormatCase& c = GetParam();
  EXPECT_EQ(c.picture.format(c.value), c.shown);
}

void PrintTo(const TextFormatCase& c, std::ostream* os) {
  *os << describe(c.picture) << " \"" << c.value << "\" -> \"" << c.shown << '"';
}

INSTANTIATE_TEST_SUITE_P(TextsAndPatterns, PictureFormatText,
                         testing::Values(TextFormatCase{Picture::text(5), "abc", "abc  "},
                                         TextFormatCase{Picture::text(5), "abcdefg", "abcde"},
                                         TextFormatCase{kPhone, "(555)123-4567", "(555)123-4567"},
                                         TextFormatCase{kPhone, "5551234567", "(555)123-4567"},
                                         TextFormatCase{kPhone, "", "             "},
                                         TextFormatCase{kZip, "12345-6789", "12345-6789"}),
                         [](const auto& p) {
                           return test::caseName(
                               p.index, pictureName(p.param.picture) + "_" + p.param.value);
                         });

struct NumberParseCase {
  Picture picture;
  const char* typed;
  std::optional<double> value;  // nullopt: refused
};

class PictureParseNumber : public testing::TestWithParam<NumberParseCase> {};

TEST_P(PictureParseNumber, ReadsWhatFitsAndRefusesTheRest) {
  const NumberParseCase& c = GetParam();
  std::optional<double> got = c.picture.parseNumber(c.typed);
  ASSERT_EQ(got.has_value(), c.value.has_value()) << "typed '" << c.typed << "'";
  if (got) {
    EXPECT_DOUBLE_EQ(*got, *c.value) << "typed '" << c.typed << "'";
    EXPECT_FALSE(std::signbit(*got) && *got == 0) << "negative zero";
  }
}

void PrintTo(const NumberParseCase& c, std::ostream* os) {
  *os << describe(c.picture) << " \"" << c.typed << "\" -> ";
  test::printOutcome(os, c.value, "refused");
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PictureParseNumber,
    testing::Values(
        NumberParseCase{kThreeDigits, "12", 12}, NumberParseCase{kThreeDigits, "  7 ", 7},
        NumberParseCase{kThreeDigits, "", 0}, NumberParseCase{kThreeDigits, "007", 7},
        NumberParseCase{kThreeDigits, "999", 999},
        NumberParseCase{kThreeDigits, "1000", std::nullopt},
        NumberParseCase{kThreeDigits, "-1", std::nullopt},
        NumberParseCase{kThreeDigits, "+1", std::nullopt},
        NumberParseCase{kThreeDigits, "1.5", std::nullopt},
        NumberParseCase{kThreeDigits, "1.", std::nullopt},
        NumberParseCase{kThreeDigits, "abc", std::nullopt},
        NumberParseCase{kThreeDigits, "1 2", std::nullopt}, NumberParseCase{kIndex, "-12.3", -12.3},
        NumberParseCase{kIndex, "1.5", 1.5}, NumberParseCase{kIndex, "+1.5", 1.5},
        NumberParseCase{kIndex, ".5", 0.5}, NumberParseCase{kIndex, "12.", 12},
        NumberParseCase{kIndex, "-0", 0}, NumberParseCase{kIndex, "-99.9", -99.9},
        NumberParseCase{kIndex, "-", std::nullopt}, NumberParseCase{kIndex, ".", std::nullopt},
        NumberParseCase{kIndex, "-100", std::nullopt},
        NumberParseCase{kIndex, "-12.34", std::nullopt},
        NumberParseCase{kIndex, "1-", std::nullopt}, NumberParseCase{kIndex, "--1", std::nullopt},
        NumberParseCase{kIndex, "1e2", std::nullopt}, NumberParseCase{kCourseHcp, "-14", -14},
        NumberParseCase{kCourseHcp, "-140", std::nullopt}, NumberParseCase{kSlope, "113", 113},
        NumberParseCase{kSlope, "113.5", 113.5}, NumberParseCase{kSlope, "113.05", std::nullopt},
        NumberParseCase{kSlope, "1234", std::nullopt}, NumberParseCase{kRating, "72.3", 72.3},
        NumberParseCase{kRating, "100", std::nullopt}, NumberParseCase{kYards, "6543", 6543},
        NumberParseCase{kPutts, "1.85", 1.85}, NumberParseCase{kPercent2, "96", 96},
        NumberParseCase{Picture::text(3), "1", std::nullopt},
        NumberParseCase{Picture::date(), "1", std::nullopt}),
    [](const auto& p) {
      return test::caseName(p.index, pictureName(p.param.picture) + "_" + p.param.typed);
    });

struct TextParseCase {
  Picture picture;
  const char* typed;
  std::optional<std::string> value;  // nullopt: refused
};

class PictureParseText : public testing::TestWithParam<TextParseCase> {};

TEST_P(PictureParseText, ReadsTextsAndPatterns) {
  const TextParseCase& c = GetParam();
  EXPECT_EQ(c.picture.parseText(c.typed), c.value) << "typed '" << c.typed << "'";
}

void PrintTo(const TextParseCase& c, std::ostream* os) {
  *os << describe(c.picture) << " \"" << c.typed << "\" -> ";
  test::printOutcome(os, c.value, "refused");
}

INSTANTIATE_TEST_SUITE_P(TextsAndPatterns, PictureParseText,
                         testing::Values(TextParseCase{Picture::text(5), "abc  ", "abc"},
                                         TextParseCase{Picture::text(5), "  ab", "  ab"},
                                         TextParseCase{Picture::text(5), "abcde", "abcde"},
                                         TextParseCase{Picture::text(5), "abcdef", std::nullopt},
                                         TextParseCase{kPhone, "5551234567", "(555)123-4567"},
                                         TextParseCase{kPhone, "(555)123-4567", "(555)123-4567"},
                                         TextParseCase{kPhone, "(555) 123-4567", "(555)123-4567"},
                                         TextParseCase{kPhone, "", "             "},
                                         TextParseCase{kPhone, "(   )   -    ", "             "},
                                         TextParseCase{kPhone, "555123456", std::nullopt},
                                         TextParseCase{kPhone, "55512345678", std::nullopt},
                                         TextParseCase{kPhone, "(555)123-456a", std::nullopt},
                                         TextParseCase{kPhone, "555/123/4567", std::nullopt},
                                         TextParseCase{kZip, "123456789", "12345-6789"},
                                         TextParseCase{kZip, "12345-6789", "12345-6789"},
                                         TextParseCase{kZip, "12345",
                                                       "12345-    "},  // a ZIP without its +4
                                         TextParseCase{kZip, "1234", std::nullopt},
                                         TextParseCase{kZip, "123456", std::nullopt},
                                         TextParseCase{kThreeDigits, "12", std::nullopt},
                                         TextParseCase{Picture::date(), "12/22/26", std::nullopt}),
                         [](const auto& p) {
                           return test::caseName(
                               p.index, pictureName(p.param.picture) + "_" + p.param.typed);
                         });

TEST(Picture, DateParsingUsesTheYearWindow) {
  const Picture d = Picture::date();
  EXPECT_EQ(d.parseDate("12/22/26", 2026), 82539);
  EXPECT_EQ(d.parseDate("13/01/26", 2026), 0);
  EXPECT_EQ(d.parseDate("", 2026), 0);
  EXPECT_EQ(d.parseDate("ab", 2026), std::nullopt);
  EXPECT_EQ(kIndex.parseDate("12/22/26", 2026), std::nullopt);

  Clock clock;
  clock.fixToday(date::fromYmd(2026, 6, 1));
  EXPECT_EQ(d.parseDate("01/01/37", clock), date::fromYmd(1937, 1, 1));
  EXPECT_EQ(d.parseDate("01/01/36", clock), date::fromYmd(2036, 1, 1));
}

TEST(Picture, RoundingHalvesAwayFromZeroAtThePicturesDecimals) {
  EXPECT_DOUBLE_EQ(kIndex.round(-12.35), -12.4);
  EXPECT_DOUBLE_EQ(kIndex.round(12.25), 12.3);
  EXPECT_DOUBLE_EQ(kIndex.round(0.1 + 0.2), 0.3);
  EXPECT_DOUBLE_EQ(kCourseHcp.round(-2.5), -3);
  EXPECT_DOUBLE_EQ(kCourseHcp.round(2.4999), 2);
  EXPECT_DOUBLE_EQ(kPutts.round(2.675), 2.68);
  EXPECT_FALSE(std::signbit(kIndex.round(-0.04)));
}

TEST(Picture, AStoredRoundedValueReadsBackAsShown) {
  // A computed field stores round(v); the text it shows reads back to the same value.
  for (double v : {-12.3456, -0.05, 0.049, 1.15, 7.25, 33.333, -54.95, 99.94}) {
    std::optional<double> back = kIndex.parseNumber(kIndex.format(v));
    ASSERT_TRUE(back) << v;
    EXPECT_DOUBLE_EQ(*back, kIndex.round(v)) << v;
  }
}

TEST(Picture, FitsTellsWhetherARoundedValueCanBeShown) {
  EXPECT_TRUE(kIndex.fits(99.94));
  EXPECT_FALSE(kIndex.fits(99.95));
  EXPECT_TRUE(kIndex.fits(-99.9));
  EXPECT_FALSE(kThreeDigits.fits(-1));
  EXPECT_TRUE(kThreeDigits.fits(-0.4));
  EXPECT_FALSE(Picture::text(3).fits(1));
}

TEST(Picture, RangeHelpersGuardTheVariableBehindAField) {
  EXPECT_TRUE(fitsInteger<std::uint8_t>(255.9));
  EXPECT_FALSE(fitsInteger<std::uint8_t>(256));
  EXPECT_FALSE(fitsInteger<std::uint8_t>(-1));
  EXPECT_TRUE(fitsInteger<std::int16_t>(-32768));
  EXPECT_FALSE(fitsInteger<std::int16_t>(32768));
  EXPECT_FALSE(fitsInteger<std::int32_t>(std::numeric_limits<double>::quiet_NaN()));
}

TEST(Picture, AcceptsOnlyTheCharactersItsFieldCanHold) {
  EXPECT_TRUE(kThreeDigits.accepts('7'));
  EXPECT_FALSE(kThreeDigits.accepts('-'));
  EXPECT_FALSE(kThreeDigits.accepts('.'));
  EXPECT_TRUE(kIndex.accepts('-'));
  EXPECT_TRUE(kIndex.accepts('.'));
  EXPECT_FALSE(kIndex.accepts('a'));
  EXPECT_TRUE(kPhone.accepts('('));
  EXPECT_TRUE(kPhone.accepts('5'));
  EXPECT_FALSE(kPhone.accepts('#'));
  EXPECT_FALSE(kPhone.accepts('x'));
  EXPECT_TRUE(Picture::date().accepts('/'));
  EXPECT_FALSE(Picture::date().accepts('a'));
  EXPECT_TRUE(Picture::text(3).accepts('a'));
  EXPECT_FALSE(Picture::text(3).accepts(key::Enter));
}

TEST(Picture, WidthsAndDigits) {
  EXPECT_EQ(kIndex.width(), 5);
  EXPECT_EQ(kIndex.integerDigits(), 2);
  EXPECT_EQ(kSlope.integerDigits(), 3);
  EXPECT_EQ(kPercent2.integerDigits(), 3);
  EXPECT_EQ(kPhone.width(), 13);
  EXPECT_EQ(Picture::date().width(), 8);
  EXPECT_THROW(Picture::number(2, 1, true), std::invalid_argument);
}

}  // namespace
}  // namespace platform
