#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::cp437 {

namespace {

// Codes 0 to 31, then 127, then 128 to 255.
// clang-format off
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t kHouse = 0x2302;
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// Every non-ASCII character of the code page with its byte, by code point.
using Entry = std::pair<char32_t, std::uint8_t>;
const std::array<Entry, 160>& reverseTable() {
  static const std::array<Entry, 160> table = [] {
    std::array<Entry, 160> t{};
    std::size_t n = 0;
    for (std::size_t c = 1; c < 32; ++c) t[n++] = {kLow[c], static_cast<std::uint8_t>(c)};
    t[n++] = {kHouse, 127};
    for (std::size_t c = 0; c < 128; ++c) t[n++] = {kHigh[c], static_cast<std::uint8_t>(128 + c)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes the UTF-8 sequence at the start of s; len is 0 when it is malformed.
char32_t decodeOne(std::string_view s, std::size_t& len) {
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t extra = b < 0x80           ? 0
                      : (b >> 5) == 0x6  ? 1
                      : (b >> 4) == 0xE  ? 2
                      : (b >> 3) == 0x1E ? 3
                                         : 4;
  len = 0;
  if (extra > 3 || s.size() <= extra) return 0;
  char32_t u = extra == 0 ? b : b & (0x7Fu >> (extra + 1));
  for (std::size_t k = 1; k <= extra; ++k) {
    auto cont = static_cast<unsigned char>(s[k]);
    if ((cont & 0xC0) != 0x80) return 0;
    u = (u << 6) | (cont & 0x3Fu);
  }
  len = extra + 1;
  return u;
}

bool plainAscii(std::string_view s, unsigned char from, unsigned char to) {
  return std::all_of(s.begin(), s.end(), [&](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c >= from && c < to;
  });
}

}  // namespace

char32_t toUnicode(std::uint8_t c) {
  if (c < 32) return kLow[c];
  if (c == 127) return kHouse;
  if (c < 128) return c;
  return kHigh[c - 128u];
}

std::optional<std::uint8_t> fromUnicode(char32_t u) {
  if (u < 0x80) return static_cast<std::uint8_t>(u == 0 ? ' ' : u);
  const auto& t = reverseTable();
  auto it = std::lower_bound(t.begin(), t.end(), Entry{u, 0});
  if (it == t.end() || it->first != u) return std::nullopt;
  return it->second;
}

std::string toUtf8(std::string_view text, Controls controls) {
  if (plainAscii(text, 32, 127)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char ch : text) {
    auto c = static_cast<std::uint8_t>(ch);
    bool control = (c > 0 && c < 32) || c == 127;
    appendUtf8(out, control && controls == Controls::Keep ? c : toUnicode(c));
  }
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  if (plainAscii(utf8, 1, 128)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t len = 0;
    char32_t u = decodeOne(utf8.substr(i), len);
    auto c = len > 0 ? fromUnicode(u) : std::nullopt;
    out += c ? static_cast<char>(*c) : '?';
    i += len > 0 ? len : 1;
  }
  return out;
}

}  // namespace platform::cp437
