// Dates are day numbers: one per calendar day, later dates larger, 0 for no
// date. Day 0 is December 28, 1800, so January 1, 1801 is day 4; the serial
// matches the one of the old data files, so carried-over dates keep their meaning.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::date {

struct Ymd {
  int year = 0, month = 0, day = 0;
};

bool valid(int year, int month, int day);
// The day number of a calendar date; 0 when the date does not exist.
std::int32_t fromYmd(int year, int month, int day);
Ymd toYmd(std::int32_t dayNumber);
int weekday(std::int32_t dayNumber);  // 0 = Sunday
int daysInMonth(int year, int month);

// A two-digit year: 00 up to the current two-digit year plus 10 are 20yy,
// the rest 19yy (a round typed today as 12/22/26 belongs to this century).
int fullYear(int twoDigitYear, int currentYear);

// "mm/dd/yy"; blanks for day 0.
std::string format(std::int32_t dayNumber);
// Reads "mm/dd/yy" (separators optional: "122226" works too). Blank text is
// day 0. An impossible date (13/01/26, 02/29/27) is also day 0; text that is
// not a date at all gives nothing.
std::optional<std::int32_t> parse(std::string_view text, int currentYear);

}  // namespace platform::date
