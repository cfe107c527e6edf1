// Pictures: how a field shows its value in a fixed number of screen or print
// positions, and how the text a user typed is read back.
//
// Four kinds:
//   text(n)        n characters, stored as typed;
//   number(...)    right-aligned digits with fixed decimals and an optional
//                  minus sign ("-12.3" in 5 positions, "##9.9", "###9");
//   pattern(mask)  digits in the '#' positions of a mask such as
//                  "(###)###-####"; the stored string keeps the punctuation,
//                  exactly as it is shown;
//   date()         mm/dd/yy over the day numbers of date.h.
//
// Formatting never cuts digits: a number too wide for its picture shows as a
// row of '#'. Parsing refuses (nullopt) what the picture cannot hold; whether a
// parsed number fits the variable behind the field is the caller's check
// (fitsInteger), so nothing is ever wrapped into a field.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace platform {

class Picture {
 public:
  enum class Kind { Text, Number, Pattern, Date };

  // A text of n characters.
  static Picture text(int n);
  // A number in `width` positions with `decimals` digits after the point. A
  // signed picture keeps one position for the minus sign, so number(5, 1, true)
  // holds -99.9 to 99.9; zeroPad fills the integer digits with leading zeros.
  // REQUIRES: the width leaves room for at least one integer digit.
  static Picture number(int width, int decimals, bool isSigned, bool zeroPad = false);
  // '#' is a digit position, every other character stands as it is.
  static Picture pattern(std::string_view mask);
  // mm/dd/yy.
  static Picture date();

  Kind kind() const { return kind_; }
  // The positions the value takes on screen or paper.
  int width() const { return width_; }
  int decimals() const { return decimals_; }
  bool isSigned() const { return signed_; }
  // Digits before the decimal point a number picture can show.
  int integerDigits() const;
  const std::string& mask() const { return mask_; }

  // The value as shown, always width() characters. A number picture rounds to
  // its decimals (halves away from zero); a date picture reads v as a day
  // number; text and pattern pictures show '#' fill, having no number to show.
  std::string format(double v) const;
  // A text or pattern value as shown, width() characters: text is padded or
  // clipped to the field; a pattern value is shown in its punctuated form (a
  // value held as bare digits is punctuated).
  std::string format(std::string_view s) const;
  // A day number as mm/dd/yy; blanks for 0 (no date).
  std::string formatDate(std::int32_t day) const;

  // Number pictures: the typed number, or nullopt for text that is not a
  // number, a sign in an unsigned picture, or more integer digits or decimals
  // than the picture has. Blank text is 0.
  std::optional<double> parseNumber(std::string_view typed) const;
  // Text pictures: the typed text without trailing blanks; nullopt when longer
  // than the field. Pattern pictures: the punctuated value from the digits
  // typed (bare, or with the mask's punctuation and blanks); text without
  // digits gives an all-blank value; digits that fill only the leading groups
  // leave the rest blank ("12345" is the ZIP "12345-    "); a group filled in
  // part, or more digits than the mask holds, is refused.
  std::optional<std::string> parseText(std::string_view typed) const;
  // Date pictures: the day number of the typed date, with two-digit years read
  // around currentYear (date.h). Blank is 0; an impossible date is 0; text that
  // is not a date is refused.
  std::optional<std::int32_t> parseDate(std::string_view typed, int currentYear) const;
  std::optional<std::int32_t> parseDate(std::string_view typed, const Clock& clock) const;

  // A number rounded to the picture's decimals, halves away from zero: the
  // value a computed display field stores, equal to what it shows.
  double round(double v) const;
  // True when v, once rounded, can be shown by this number picture.
  bool fits(double v) const;

  // True when the character may be typed into a field of this picture.
  bool accepts(int ch) const;

  bool operator==(const Picture&) const = default;

 private:
  Picture(Kind kind, int width) : kind_(kind), width_(width) {}
  // v in units of the last decimal place, rounded; nullopt when not finite
  // or beyond what the picture shows.
  std::optional<std::int64_t> units(double v) const;
  std::int64_t scale() const;
  std::int64_t maxUnits() const;
  int digitSlots() const;

  Kind kind_;
  int width_;
  int decimals_ = 0;
  bool signed_ = false;
  bool zeroPad_ = false;
  std::string mask_;
};

// True when v, with its fraction dropped as an integer field stores it, lies in
// the range of the integer type.
template <class Int>
bool fitsInteger(double v) {
  if (!std::isfinite(v)) return false;
  double t = std::trunc(v);
  return t >= static_cast<double>(std::numeric_limits<Int>::min()) &&
         t <= static_cast<double>(std::numeric_limits<Int>::max());
}

}  // namespace platform
