// Field types of the records: fixed-width strings and exact decimals, plus
// the 1-based runs of per-hole fields. Integers are the plain fixed-width
// types (BYTE std::uint8_t, SHORT std::int16_t, LONG std::int32_t) and REAL is
// double.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace data {

// The number of a record in its file: 64 bits, as SQLite numbers its rows.
using RecNo = std::int64_t;

// STRING(n): n code page 437 characters, blank-padded on the right.
template <std::size_t N>
class Str {
 public:
  static constexpr std::size_t size = N;

  Str() { chars_.fill(' '); }
  // A string field takes any text; what is longer than the field is cut here,
  // so entry fields refuse such text before it gets this far.
  template <class S>
  requires std::is_convertible_v<const S&, std::string_view> Str(
      const S& s) {  // NOLINT: implicit on purpose
    assign(s);
  }
  template <class S>
  requires std::is_convertible_v<const S&, std::string_view> Str& operator=(const S& s) {
    assign(s);
    return *this;
  }

  // The text without trailing blanks.
  std::string str() const {
    std::size_t n = N;
    while (n > 0 && (chars_[n - 1] == ' ' || chars_[n - 1] == '\0')) --n;
    return std::string(chars_.data(), n);
  }
  // All n characters, padding included.
  std::string_view raw() const { return {chars_.data(), N}; }
  bool blank() const { return str().empty(); }
  char operator[](std::size_t i) const { return chars_.at(i); }

  // The lowest and highest values a key can be positioned at.
  void setLowest() { chars_.fill('\0'); }
  void setHighest() { chars_.fill('\xFF'); }
  bool isLowest() const {
    return std::all_of(chars_.begin(), chars_.end(), [](char c) { return c == '\0'; });
  }
  bool isHighest() const {
    return std::all_of(chars_.begin(), chars_.end(), [](char c) { return c == '\xFF'; });
  }

  friend bool operator==(const Str& a, const Str& b) { return a.chars_ == b.chars_; }
  template <class S>
  requires std::is_convertible_v<const S&, std::string_view>
  friend bool operator==(const Str& a, const S& b) { return a.str() == std::string_view(b); }

 private:
  void assign(std::string_view s) {
    chars_.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), N), chars_.begin());
  }
  std::array<char, N> chars_;
};

// DECIMAL(n, d): a signed exact decimal of n digits, d after the point, held as
// an integer count of 10^-d units. Storing a double rounds it to d decimals
// (halves away from zero); a value beyond n digits is held at the largest
// magnitude the field can show rather than wrapped.
template <int Digits, int Places>
class Dec {
 public:
  static constexpr int digits = Digits;
  static constexpr int places = Places;
  static constexpr std::int64_t scale() {
    std::int64_t s = 1;
    for (int i = 0; i < Places; ++i) s *= 10;
    return s;
  }
  static constexpr std::int64_t maxUnits() {
    std::int64_t m = 1;
    for (int i = 0; i < Digits; ++i) m *= 10;
    return m - 1;
  }

  Dec() = default;
  Dec(double v) { *this = v; }  // NOLINT: numbers store into decimal fields
  Dec& operator=(double v) {
    double scaled = std::round(v * static_cast<double>(scale()));
    if (!std::isfinite(scaled)) scaled = 0;
    units_ = static_cast<std::int64_t>(
        std::clamp(scaled, -static_cast<double>(maxUnits()), static_cast<double>(maxUnits())));
    return *this;
  }
  static Dec fromUnits(std::int64_t u) {
    Dec d;
    d.units_ = std::clamp(u, -maxUnits(), maxUnits());
    return d;
  }

  double value() const { return static_cast<double>(units_) / static_cast<double>(scale()); }
  operator double() const { return value(); }  // NOLINT: reads as a number in formulas
  // The exact value in 10^-d units (tenths for DECIMAL(3,1)).
  std::int64_t units() const { return units_; }

  friend bool operator==(const Dec& a, const Dec& b) { return a.units_ == b.units_; }

 private:
  std::int64_t units_ = 0;
};

// A run of like fields, one per hole or list entry, read with a 1-based index:
// SCO.SCORE(1) .. SCO.SCORE(18).
template <class T, std::size_t N>
class Run {
 public:
  static constexpr std::size_t count = N;
  T& operator()(int n) { return items_.at(static_cast<std::size_t>(n - 1)); }
  const T& operator()(int n) const { return items_.at(static_cast<std::size_t>(n - 1)); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  friend bool operator==(const Run& a, const Run& b) { return a.items_ == b.items_; }

 private:
  std::array<T, N> items_{};
};

// Storing into an integer field drops the fraction toward zero and keeps the
// value within the field's range.
template <class Int>
Int toInt(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  t = std::clamp(t, static_cast<double>(std::numeric_limits<Int>::min()),
                 static_cast<double>(std::numeric_limits<Int>::max()));
  return static_cast<Int>(t);
}

// A division whose divisor is zero gives 0.
inline double divide(double a, double b) {
  return b == 0 ? 0.0 : a / b;
}

}  // namespace data
