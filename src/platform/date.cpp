/*
 * Converts between calendar dates, day numbers and mm/dd/yy text. Going in, parse() splits the
 * text into groups, fullYear() supplies the century and fromYmd() checks the date before counting
 * days; going out, format() gets the calendar date from toYmd(). Inside, both directions count
 * from 1970-01-01 and shift by kEpoch, so the two shifts must stay equal and opposite.
 */
#include "platform/date.h"

#include <cctype>
#include <cstdio>

namespace platform::date {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counting the year from March puts the leap day at its end, so January and February belong to
  // the year before. For December 28, 1800 the steps give doy 302, doe 73350 and the result
  // -61730, which is kEpoch.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Ymd civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Constant-initialised, so that day numbers computed while other files'
// statics are set up are right too.
constexpr std::int64_t kEpoch = daysFromCivil(1800, 12, 28);

}  // namespace

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool valid(int year, int month, int day) {
  // With 1801 as the first year, valid dates get numbers from 4 up and cannot collide with the 0
  // that fromYmd() returns for no date.
  return year >= 1801 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

std::int32_t fromYmd(int year, int month, int day) {
  if (!valid(year, month, day)) return 0;
  return static_cast<std::int32_t>(
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch);
}

Ymd toYmd(std::int32_t dayNumber) {
  return civilFromDays(dayNumber + kEpoch);
}

int weekday(std::int32_t dayNumber) {
  // Day 0, December 28, 1800, was a Sunday.
  int w = dayNumber % 7;
  // The remainder keeps the sign of the day number: day -1 gives -1, which becomes 6, a Saturday.
  return w < 0 ? w + 7 : w;
}

int fullYear(int twoDigitYear, int currentYear) {
  // With 2026 as the current year the cutoff is 36, so 36 means 2036 and 37 means 1937.
  int cutoff = currentYear % 100 + 10;
  return twoDigitYear <= cutoff ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

std::string format(std::int32_t dayNumber) {
  if (dayNumber <= 0) return "        ";
  Ymd d = toYmd(dayNumber);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.month % 100, d.day % 100, d.year % 100);
  return buf;
}

std::optional<std::int32_t> parse(std::string_view text, int currentYear) {
  // Either three groups split by '/', '-' or '.', or six digits in a row.
  int parts[3] = {0, 0, 0};
  int widths[3] = {0, 0, 0};
  int n = 0;
  bool anyDigit = false;
  bool separated = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      anyDigit = true;
      if (n > 2) return std::nullopt;
      // Moves to the next group after two digits, but only until a separator is seen: "12/2226" is
      // refused because its second group may not split by itself.
      if (!separated && widths[n] == 2 && n < 2) ++n;  // "122226": two digits a group
      if (widths[n] == 2) return std::nullopt;
      parts[n] = parts[n] * 10 + (c - '0');
      ++widths[n];
    } else if (c == '/' || c == '-' || c == '.') {
      separated = true;
      if (widths[n] == 0 || n == 2) return std::nullopt;
      ++n;
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  if (!anyDigit) return 0;
  if (n != 2 || widths[2] != 2 || widths[0] == 0 || widths[1] == 0) return std::nullopt;
  return fromYmd(fullYear(parts[2], currentYear), parts[0], parts[1]);
}

}  // namespace platform::date
