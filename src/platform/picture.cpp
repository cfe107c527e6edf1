#include "platform/picture.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/date.h"
#include "platform/keys.h"

namespace platform {

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string fitted(std::string_view s, int width) {
  std::string out(s.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::int64_t pow10(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A value computed in binary floating point can land a hair below a half it
// stands for (2.675 is held as 2.67499999...); the nudge makes such a half
// round away from zero, as the decimal value it stands for would.
double roundedUnits(double scaled) {
  double nudge = std::fabs(scaled) * 1e-12;
  return std::round(scaled + std::copysign(nudge, scaled));
}

}  // namespace

Picture Picture::text(int n) {
  return Picture(Kind::Text, std::max(n, 0));
}

Picture Picture::number(int width, int decimals, bool isSigned, bool zeroPad) {
  Picture p(Kind::Number, width);
  p.decimals_ = std::max(decimals, 0);
  p.signed_ = isSigned;
  p.zeroPad_ = zeroPad;
  if (p.integerDigits() < 1 || p.integerDigits() + p.decimals_ > 17) {
    throw std::invalid_argument("number picture leaves no room for its digits");
  }
  return p;
}

Picture Picture::pattern(std::string_view mask) {
  Picture p(Kind::Pattern, static_cast<int>(mask.size()));
  p.mask_ = std::string(mask);
  return p;
}

Picture Picture::date() {
  return Picture(Kind::Date, 8);
}

int Picture::integerDigits() const {
  if (kind_ != Kind::Number) return 0;
  return width_ - (decimals_ > 0 ? decimals_ + 1 : 0) - (signed_ ? 1 : 0);
}

std::int64_t Picture::scale() const {
  return pow10(decimals_);
}

std::int64_t Picture::maxUnits() const {
  return pow10(integerDigits() + decimals_) - 1;
}

int Picture::digitSlots() const {
  return static_cast<int>(std::count(mask_.begin(), mask_.end(), '#'));
}

double Picture::round(double v) const {
  if (!std::isfinite(v)) return v;
  double s = static_cast<double>(scale());
  double r = roundedUnits(v * s) / s;
  return r == 0 ? 0.0 : r;  // no negative zero
}

std::optional<std::int64_t> Picture::units(double v) const {
  if (kind_ != Kind::Number || !std::isfinite(v)) return std::nullopt;
  double r = roundedUnits(v * static_cast<double>(scale()));
  if (std::fabs(r) > static_cast<double>(maxUnits())) return std::nullopt;
  if (r < 0 && !signed_) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

bool Picture::fits(double v) const {
  return units(v).has_value();
}

std::string Picture::format(double v) const {
  if (kind_ == Kind::Date) {
    if (!fitsInteger<std::int32_t>(v)) return std::string(static_cast<std::size_t>(width_), '#');
    return formatDate(static_cast<std::int32_t>(v));
  }
  std::optional<std::int64_t> u = units(v);
  if (!u) return std::string(static_cast<std::size_t>(width_), '#');
  std::int64_t a = *u < 0 ? -*u : *u;
  std::string digits = std::to_string(a / scale());
  if (zeroPad_ && static_cast<int>(digits.size()) < integerDigits()) {
    digits.insert(0, static_cast<std::size_t>(integerDigits()) - digits.size(), '0');
  }
  if (decimals_ > 0) {
    std::string frac = std::to_string(a % scale());
    frac.insert(0, static_cast<std::size_t>(decimals_) - frac.size(), '0');
    digits += '.' + frac;
  }
  if (*u < 0) digits.insert(0, 1, '-');
  digits.insert(0, static_cast<std::size_t>(width_) - digits.size(), ' ');
  return digits;
}

std::string Picture::format(std::string_view s) const {
  if (kind_ == Kind::Pattern) {
    if (std::optional<std::string> v = parseText(s)) return *v;
  }
  return fitted(s, width_);
}

std::string Picture::formatDate(std::int32_t day) const {
  return fitted(date::format(day), width_);
}

std::optional<double> Picture::parseNumber(std::string_view typed) const {
  if (kind_ != Kind::Number) return std::nullopt;
  std::string_view s = trimmed(typed);
  if (s.empty()) return 0.0;
  bool negative = false;
  std::size_t i = 0;
  if (s[0] == '-' || s[0] == '+') {
    if (!signed_) return std::nullopt;
    negative = s[0] == '-';
    ++i;
  }
  std::int64_t whole = 0;
  int wholeDigits = 0;  // significant ones: leading zeros take no place
  bool anyDigit = false;
  for (; i < s.size() && isDigit(s[i]); ++i) {
    anyDigit = true;
    whole = whole * 10 + (s[i] - '0');
    if (whole > 0 && ++wholeDigits > integerDigits()) return std::nullopt;
  }
  std::int64_t frac = 0;
  int fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    if (decimals_ == 0) return std::nullopt;
    for (++i; i < s.size() && isDigit(s[i]); ++i) {
      anyDigit = true;
      if (++fracDigits > decimals_) return std::nullopt;
      frac = frac * 10 + (s[i] - '0');
    }
  }
  if (i != s.size() || !anyDigit) return std::nullopt;
  std::int64_t u = whole * scale() + frac * pow10(decimals_ - fracDigits);
  if (u == 0) return 0.0;
  double v = static_cast<double>(u) / static_cast<double>(scale());
  return negative ? -v : v;
}

std::optional<std::string> Picture::parseText(std::string_view typed) const {
  if (kind_ == Kind::Text) {
    std::size_t e = typed.find_last_not_of(' ');
    std::string_view s = e == std::string_view::npos ? std::string_view{} : typed.substr(0, e + 1);
    if (static_cast<int>(s.size()) > width_) return std::nullopt;
    return std::string(s);
  }
  if (kind_ != Kind::Pattern) return std::nullopt;
  std::string digits;
  for (char c : typed) {
    if (isDigit(c)) {
      digits += c;
    } else if (c != ' ' && mask_.find(c) == std::string::npos) {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::string(mask_.size(), ' ');
  if (static_cast<int>(digits.size()) > digitSlots()) return std::nullopt;
  // The leading groups alone may be filled (a five-digit ZIP code in
  // #####-####); a group filled in part is refused.
  std::string out = mask_;
  std::size_t next = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '#') continue;
    if (next < digits.size()) {
      out[i] = digits[next++];
    } else {
      if (i > 0 && mask_[i - 1] == '#' && out[i - 1] != ' ') return std::nullopt;
      out[i] = ' ';
    }
  }
  return out;
}

std::optional<std::int32_t> Picture::parseDate(std::string_view typed, int currentYear) const {
  if (kind_ != Kind::Date) return std::nullopt;
  return date::parse(typed, currentYear);
}

std::optional<std::int32_t> Picture::parseDate(std::string_view typed, const Clock& clock) const {
  return parseDate(typed, clock.year());
}

bool Picture::accepts(int ch) const {
  if (!key::isChar(ch)) return false;
  const char c = static_cast<char>(ch);
  switch (kind_) {
    case Kind::Text:
      return key::isPrintable(ch);
    case Kind::Number:
      return isDigit(c) || c == ' ' || (c == '.' && decimals_ > 0) ||
             ((c == '-' || c == '+') && signed_);
    case Kind::Pattern:
      return isDigit(c) || c == ' ' || (c != '#' && mask_.find(c) != std::string::npos);
    case Kind::Date:
      return isDigit(c) || c == ' ' || c == '/' || c == '-' || c == '.';
  }
  return false;
}

}  // namespace platform
