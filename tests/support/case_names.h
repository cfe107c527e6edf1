// Names for the cases of table-driven tests. GoogleTest takes letters, digits
// and underscores only, and otherwise lists a case by its raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace test {

// Letters and digits as they are, an escape as "Esc", Ctrl-A to Ctrl-Z as
// "CtrlA" to "CtrlZ", other bytes that show nothing in hex ("x7F"), other
// characters as one '_' between words; at most `limit` characters, "Empty"
// for nothing.
inline std::string caseName(std::string_view text, std::size_t limit = 24) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      out += ch;
    } else if (b == 0x1B) {
      out += "Esc";
    } else if (b >= 1 && b <= 26) {
      out += "Ctrl";
      out += static_cast<char>('@' + b);
    } else if (b < 0x20 || b >= 0x7F) {
      out += 'x';
      out += hex[b >> 4];
      out += hex[b & 15];
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  if (out.size() > limit) out.resize(limit);
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "Empty" : out;
}

// The case's place in its table and a hint of what it holds: the place keeps
// cases apart whose hints read alike.
inline std::string caseName(std::size_t index, std::string_view hint) {
  return std::to_string(index) + "_" + caseName(hint);
}

// A number as a name: -12.3 as "Minus12_3".
inline std::string numberName(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "MinusInf" : "Inf";
  std::string s = std::to_string(v);  // fixed, six decimals
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (!s.empty() && s.front() == '-') s.replace(0, 1, "Minus");
  for (char& c : s)
    if (c == '.') c = '_';
  return s;
}

// Bytes as C would write them: printable ASCII as it is, the rest as "\x1b".
inline std::string escaped(std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7F) {
      out += ch;
    } else {
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

// An expected outcome that may be none, for a case's PrintTo.
template <class T>
void printOutcome(std::ostream* os, const std::optional<T>& v, const char* none) {
  if (v) {
    *os << ::testing::PrintToString(*v);
  } else {
    *os << none;
  }
}

}  // namespace test
