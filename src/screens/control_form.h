// The control defaults form CONFE_H: the club's settings of the trend
// handicap (rounds looked at, lowest scores averaged, percentage applied),
// kept as record number 1 of CONTROL.dat.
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
void CONFE_H(data::App& app);

// The key that asks the form to delete the record.
inline constexpr int DeleteKey = platform::key::alt('d');

inline constexpr const char* ScoresOverRounds = "Scores must be < or = to Rounds";
inline constexpr const char* NoDeletion = "No Deletion Allowed";

}  // namespace screens
