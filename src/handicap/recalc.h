// The one step that follows a change to a player's rounds: it reads what the
// handicap rules need, works his figures out with them and writes them.
#pragma once

#include <cstdint>

namespace data {
struct App;
}

namespace handicap {

// Player p's index, trend index and tournament reduction worked out afresh
// by the classic rules (rules::classic::figures) from the rounds they read,
// the control record and his record, and written into his record with his
// course handicaps on his home course: in one write, only when a figure
// changed, inside one transaction (a level of the caller's when one is open,
// so that the caller's commit or rollback takes it along).
//
// GLO.NEWINDEX and GLO.NEWTRENDINDEX hold the figures as stored (the index
// 0.0 when p is not on file), X_T.NOTE the reduction's note, right-justified,
// or blanks; CON holds the control record (blank without one). The rounds
// are read into records of their own, so the SCO buffer and the rounds file
// stay as they were, and PLA is given back as it was, so that a screen that
// asked for the step goes on undisturbed; only the score table's note line
// X_T.NOTE keeps what the calculation said. Files that are not open are
// opened for the step and closed again afterwards.
void recalculatePlayer(data::App& app, std::int16_t p);

}  // namespace handicap
