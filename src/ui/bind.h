// Bindings of record fields to entry fields: a field's variable shown and
// stored through its picture. A value that does not fit the variable is
// refused at entry (beep, cursor kept), never wrapped or cut.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "data/types.h"
#include "platform/clock.h"
#include "platform/fields.h"
#include "platform/picture.h"
#include "platform/pictures.h"

namespace ui {

// A string field: text of its own length, a shorter text, or a pattern such
// as (###)###-####.
template <std::size_t N>
platform::Binding bind(data::Str<N>& var,
                       platform::Picture pic = platform::Picture::text(static_cast<int>(N))) {
  platform::Binding b;
  b.width = pic.width();
  if (pic.kind() == platform::Picture::Kind::Pattern) b.mask = pic.mask();
  b.show = [&var, pic] { return pic.format(var.str()); };
  b.store = [&var, pic](std::string_view typed) {
    auto v = pic.parseText(typed);
    if (!v || v->size() > N) return false;
    var = *v;
    return true;
  };
  b.accepts = [pic](int ch) { return pic.accepts(ch); };
  return b;
}

// A memo edited as a text area of `lines` lines of `width` characters.
template <std::size_t N>
platform::Binding bindArea(data::Str<N>& var, int lines, int width) {
  platform::Binding b = bind(var, platform::Picture::text(lines * width));
  b.width = width;
  b.lines = lines;
  return b;
}

// A number field over an integer, a REAL or a DECIMAL variable.
template <class T>
platform::Binding bind(T& var, platform::Picture pic) {
  platform::Binding b;
  b.width = pic.width();
  b.show = [&var, pic] { return pic.format(static_cast<double>(var)); };
  b.store = [&var, pic](std::string_view typed) {
    auto v = pic.parseNumber(typed);
    if (!v) return false;
    if constexpr (std::is_integral_v<T>) {
      if (!platform::fitsInteger<T>(*v)) return false;
      var = data::toInt<T>(*v);
    } else if constexpr (std::is_floating_point_v<T>) {
      var = *v;
    } else {
      const double limit = static_cast<double>(T::maxUnits()) / static_cast<double>(T::scale());
      if (std::fabs(*v) > limit) return false;
      var = *v;
    }
    return true;
  };
  b.accepts = [pic](int ch) { return pic.accepts(ch); };
  return b;
}

// A sex: "M" or "F", which pick the maximum of the handicap index and the
// slope calculator's table; other letters are refused, m and f stored in
// capitals, blank allowed.
inline platform::Binding bindSex(data::Str<1>& var) {
  platform::Binding b = bind(var);
  b.accepts = [](int ch) { return ch == ' ' || ch == 'M' || ch == 'F' || ch == 'm' || ch == 'f'; };
  b.store = [&var](std::string_view typed) {
    std::string s(typed);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    var = s;
    return true;
  };
  return b;
}

// A date field over a day number: mm/dd/yy, an impossible date becomes 0.
inline platform::Binding bindDate(std::int32_t& var, const platform::Clock& clock) {
  const platform::Picture pic = platform::Picture::date();
  platform::Binding b;
  b.width = pic.width();
  b.show = [&var, pic] { return pic.formatDate(var); };
  b.store = [&var, pic, &clock](std::string_view typed) {
    auto v = pic.parseDate(typed, clock);
    if (!v) return false;
    var = *v;
    return true;
  };
  b.accepts = [pic](int ch) { return pic.accepts(ch); };
  return b;
}

}  // namespace ui
