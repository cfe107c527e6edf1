// Every record of the system, described once. See layout.h for what a
// record type provides.
#pragma once

#include <cstdint>
#include <vector>

#include "data/layout.h"
#include "data/types.h"

namespace data {

// PLAYER.dat: one record per player.
struct PlayerRecord {
  static constexpr const char* Label = "PLAYER";
  static constexpr const char* FileName = "PLAYER.dat";
  static constexpr int Size = 175;
  enum Key { NUMBERKEY, NAMEKEY };
  static const std::vector<KeyDef>& keys();

  std::int16_t NUMBER = 0;
  Str<29> NAME;
  Str<15> LASTNAME;
  Str<12> FIRSTNAME;
  Str<25> ADDRESS1;
  Str<25> ADDRESS2;
  Str<15> CITY;
  Str<2> STATE;
  Str<10> ZIP;        // #####-####
  Str<13> HOMEPHONE;  // (###)###-####
  Str<13> WORKPHONE;
  Dec<3, 1> HCPINDEX;    // stored negated
  Dec<3, 1> TRENDINDEX;  // stored negated
  Dec<3, 0> COURSEHCP;
  Dec<3, 0> TRENDCHCP;
  std::int16_t HOMERESORT = 0;
  std::int16_t HOMECOURSE = 0;
  std::uint8_t REDUCED = 0;
  Str<1> SEX;

  template <class V>
  void fields(V& v) {
    v.field("NUMBER", NUMBER);
    v.field("NAME", NAME);
    v.field("LASTNAME", LASTNAME);
    v.field("FIRSTNAME", FIRSTNAME);
    v.field("ADDRESS1", ADDRESS1);
    v.field("ADDRESS2", ADDRESS2);
    v.field("CITY", CITY);
    v.field("STATE", STATE);
    v.field("ZIP", ZIP);
    v.field("HOMEPHONE", HOMEPHONE);
    v.field("WORKPHONE", WORKPHONE);
    v.field("HCPINDEX", HCPINDEX);
    v.field("TRENDINDEX", TRENDINDEX);
    v.field("COURSEHCP", COURSEHCP);
    v.field("TRENDCHCP", TRENDCHCP);
    v.field("HOMERESORT", HOMERESORT);
    v.field("HOMECOURSE", HOMECOURSE);
    v.field("REDUCED", REDUCED);
    v.field("SEX", SEX);
  }
};

}  // namespace data
