// The handicap figures kept in the player record, computed from the player's
// rounds, and the two small companions other screens call.
//
// Each works on the record buffers: the player is the one whose number is in
// SCO.PLAYERNO, and on return SCO.PLAYERNO holds that number again (the rest
// of the SCO buffer holds whatever record the reading stopped on). Files that
// are not open are opened for the call and closed again afterwards.
#pragma once

#include <string_view>

namespace data {
struct App;
}

namespace handicap {

// The USGA index: the lowest differentials of the 20 most recent rounds by
// the count table, times 0.96, cut to a tenth, capped at 36.4 for "M" and
// 40.4 for "F" (any other sex leaves the index as it was). Stores it negated
// in PLA.HCPINDEX, clears PLA.REDUCED, saves the player with his course
// handicaps on his home course, copies the index to GLO.NEWINDEX.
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
