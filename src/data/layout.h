// The one description of a record: each record type lists its fields, in
// byte order, through a `fields(visitor)` member; the record image (what the
// checksum sums), the store's columns and the schema are all derived from it.
//
// A record type R provides:
//   static constexpr const char* Label;     // "PLAYER": file label and table name
//   static constexpr const char* FileName;  // "PLAYER.dat"
//   static constexpr int Size;              // bytes of the record image
//   static const std::vector<KeyDef>& keys();
//   template <class V> void fields(V& v);   // v.field / v.run / v.memo, in offset order
// and may provide
//   static constexpr FieldTrait Traits[];   // the fields that mislead as stored
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/types.h"

namespace data {

enum class FieldType { Byte, Short, Long, Real, Decimal, String };

// What a field's stored value means where it would mislead one who reads the
// files as they stand; the export writes such a field as a golfer reads it.
enum class Trait : std::uint8_t {
  AsStored,
  Date,             // a day number; 0 for no date
  NegatedHandicap,  // an index or a course handicap, stored negated
  Zip,              // a ZIP code, printed as printedZip gives it
  Internal,         // kept for the program only: a key's helper, a copy, an unused field
};

// The trait of the field, or of every element of the run, that a record's
// field list names `name`.
struct FieldTrait {
  const char* name;
  Trait trait;
};

struct FieldInfo {
  std::string name;  // the column: "LASTNAME", "SCORE1", ...
  FieldType type;
  int offset;  // in the record image; -1 for a memo kept beside the record
  int size;    // bytes in the record image (characters for a string or memo)
  int digits = 0;
  int places = 0;
  bool memo = false;
  Trait trait = Trait::AsStored;
};

struct KeyDef {
  std::string name;  // "NAMEKEY"
  bool unique;
  std::vector<std::string> components;  // column names, in key order
};

namespace detail {

template <class T>
struct TypeOf;
template <>
struct TypeOf<std::uint8_t> {
  static constexpr FieldType type = FieldType::Byte;
  static constexpr int size = 1;
};
template <>
struct TypeOf<std::int16_t> {
  static constexpr FieldType type = FieldType::Short;
  static constexpr int size = 2;
};
template <>
struct TypeOf<std::int32_t> {
  static constexpr FieldType type = FieldType::Long;
  static constexpr int size = 4;
};
template <>
struct TypeOf<double> {
  static constexpr FieldType type = FieldType::Real;
  static constexpr int size = 8;
};
template <std::size_t N>
struct TypeOf<Str<N>> {
  static constexpr FieldType type = FieldType::String;
  static constexpr int size = static_cast<int>(N);
};
template <int D, int P>
struct TypeOf<Dec<D, P>> {
  static constexpr FieldType type = FieldType::Decimal;
  static constexpr int size = (D + 2) / 2;
};

template <class T>
struct DecimalsOf {
  static constexpr int digits = 0, places = 0;
};
template <int D, int P>
struct DecimalsOf<Dec<D, P>> {
  static constexpr int digits = D, places = P;
};

// Collects the field list with offsets accumulated in order and the traits
// the record declares.
struct LayoutCollector {
  std::span<const FieldTrait> traits;
  std::vector<FieldInfo> out;
  int offset = 0;

  Trait traitOf(std::string_view name) const {
    for (const FieldTrait& t : traits)
      if (name == t.name) return t.trait;
    return Trait::AsStored;
  }
  template <class T>
  void field(const char* name, T&) {
    out.push_back({name, TypeOf<T>::type, offset, TypeOf<T>::size, DecimalsOf<T>::digits,
                   DecimalsOf<T>::places});
    out.back().trait = traitOf(name);
    offset += TypeOf<T>::size;
  }
  // Elements first..last of a run, named name1 .. name18.
  template <class T, std::size_t N>
  void run(const char* name, Run<T, N>& r, int first = 1, int last = static_cast<int>(N)) {
    for (int i = first; i <= last; ++i) {
      field((std::string(name) + std::to_string(i)).c_str(), r(i));
      out.back().trait = traitOf(name);
    }
  }
  template <std::size_t N>
  void memo(const char* name, Str<N>&) {
    FieldInfo f{name, FieldType::String, -1, static_cast<int>(N)};
    f.memo = true;
    f.trait = traitOf(name);
    out.push_back(f);
  }
};

}  // namespace detail

// The fields of R with their offsets and traits, memo last.
template <class R>
const std::vector<FieldInfo>& layoutOf() {
  static const std::vector<FieldInfo> layout = [] {
    R r{};
    detail::LayoutCollector c;
    if constexpr (requires { R::Traits; }) c.traits = R::Traits;
    r.fields(c);
    return c.out;
  }();
  return layout;
}

}  // namespace data
