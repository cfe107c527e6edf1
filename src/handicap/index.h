// The handicap figures of the classic rules as the screens and reports ask
// for them, and the two small companions other screens call.
//
// FIND20SC reads the player's number from SCO.PLAYERNO and leaves the SCO
// buffer and the rounds file as they were. Files that are not open are opened
// for the call and closed again afterwards.
#pragma once

#include "handicap/rule_set.h"

namespace data {
struct App;
}

namespace handicap {

// After the recalculation, for the player in PLA: when the classic rules
// left his index as stored for his sex, X_T.NOTE says why (IndexLeftNote).
void noteIndexLeft(data::App& app);

// The last-20 summary of the handicap card into X_R, most recent first.
void FIND20SC(data::App& app);
// FIND20SC with the club's rules already known, for a report that gives the
// summary of many players.
void lastTwentySummary(data::App& app, RuleSet rules);

// SCO.PAR3HOLES: the par-3 holes of the course in the COU buffer.
void COUNTPAR(data::App& app);

}  // namespace handicap
