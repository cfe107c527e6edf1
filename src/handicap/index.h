// The handicap figures kept in the player record, computed from the player's
// rounds, and the two small companions other screens call.
//
// Each works on the record buffers: the player is the one whose number is in
// SCO.PLAYERNO, and on return SCO.PLAYERNO holds that number again (the rest
// of the SCO buffer holds whatever record the reading stopped on). Files that
// are not open are opened for the call and closed again afterwards.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "handicap/tenths.h"

namespace data {
struct App;
}

namespace handicap {

// The rounds the USGA index looks at: the most recent ones.
inline constexpr std::size_t UsgaRecentRounds = 20;

// How the USGA index comes out of a player's most recent differentials.
struct UsgaWorking {
  int considered = 0;  // rounds looked at: at most UsgaRecentRounds
  // Positions in the list given (0 = most recent) of the lowest
  // differentials the count table averages, ascending; empty below 5 rounds.
  // Of equal differentials the more recent counts.
  std::vector<std::size_t> counting;
  std::int64_t percentHundredths = 0;  // the multiplier: 9600 is 0.96
  Tenths index = 0;                    // cut to a tenth, before the maximum
};

// The working for the differentials of a player's rounds, newest first; only
// the first UsgaRecentRounds are looked at.
UsgaWorking usgaWorking(std::span<const Tenths> newestFirst);

// The maximum index for PLA.SEX "M" (36.4) or "F" (40.4); none for any other
// sex, whose stored index the calculation leaves alone.
std::optional<Tenths> usgaMaximum(std::string_view sex);

// The USGA index: usgaWorking of the player's 20 most recent rounds, capped
// by usgaMaximum (any other sex leaves the index as it was). Stores it
// negated in PLA.HCPINDEX, clears PLA.REDUCED, saves the player with his
// course handicaps on his home course, copies the index to GLO.NEWINDEX.
void CALC_HCP(data::App& app);

// The sexes the USGA index has a maximum for, "M" and "F": the index of a
// player of any other is left as stored.
bool figuresIndex(std::string_view sex);

// After the recalculation, for the player in PLA: when his sex leaves his
// index as stored, X_T.NOTE says why (IndexLeftNote).
void noteIndexLeft(data::App& app);

inline constexpr const char* IndexLeftNote = "Sex not M or F: index left as stored";

// The trend index from the control record (rounds required, scores used,
// percent): stored negated in PLA.TRENDINDEX (with the course handicaps) and
// GLO.NEWTRENDINDEX. 0.0 with fewer rounds than required or without a
// control record.
void LG_HCP(data::App& app);

// The last-20 summary of the handicap card into X_R, most recent first.
void FIND20SC(data::App& app);

// SCO.PAR3HOLES: the par-3 holes of the course in the COU buffer.
void COUNTPAR(data::App& app);

}  // namespace handicap
