// The tournament-score reduction: a player whose tournament rounds of the
// last 365 days clearly beat his index gets a lower one.
#pragma once

namespace data {
struct App;
}

namespace handicap {

// For the player in SCO.PLAYERNO, run right after CALC_HCP and LG_HCP. When
// the second-best eligible tournament differential is more than 3.0 below the
// index and the reduced index differs from it by 1.0 or more: stores the new
// index, sets PLA.REDUCED, saves the player with his course handicaps,
// copies the index to GLO.NEWINDEX and sets X_T.NOTE. Otherwise nothing but X_T.NOTE (cleared)
// changes.
void CALCHRED(data::App& app);

// The note line the score table shows after a reduction.
inline constexpr const char* ReducedNote = "Note: HCP Red by Tourney Play";

}  // namespace handicap
