// The control defaults form CONFE_H: the club's settings of the trend
// handicap (rounds looked at, lowest scores averaged, percentage applied)
// and its choice of handicap rules, kept as record number 1 of CONTROL.dat.
#pragma once

#include "platform/keys.h"

namespace data {
struct App;
}

namespace screens {

// Edits record 1 of CONTROL.dat: adds it when the file has none yet, else
// rewrites it. The record is never deleted: called with GLO.ACTION 3, or on
// DeleteKey in a field, the form says "No Deletion Allowed" and goes on
// editing. Leaving the scores field with more scores than rounds beeps, keeps
// the cursor there and puts ScoresOverRounds in X_T.NOTE (cleared otherwise).
// The last field takes the rules, C (classic, the default) or W (World
// Handicap System); a save that changes them asks RecalculateQuestion, and
// Yes recalculates every player (recalculateEveryPlayer).
void CONFE_H(data::App& app);

// Every player recalculated by the club's rules, his rounds' World figures
// worked out first (handicap::recalculateWithRounds), each in a transaction
// of his own, in a window that counts them. Esc between two players, or
// Cancel on a busy file, stops: those done stay done, the others are as they
// were. True when every player was done.
bool recalculateEveryPlayer(data::App& app);

inline constexpr const char* RecalculateQuestion = "Recalculate every player now?";

// The key that asks the form to delete the record.
inline constexpr int DeleteKey = platform::key::alt('d');

inline constexpr const char* ScoresOverRounds = "Scores must be < or = to Rounds";
inline constexpr const char* NoDeletion = "No Deletion Allowed";

}  // namespace screens
