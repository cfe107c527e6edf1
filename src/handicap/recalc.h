// What a change to a player's rounds calls for: his index, trend index and
// tournament reduction worked out again.
#pragma once

#include <cstdint>

#include "data/app.h"

namespace handicap {

// CALC_HCP, LG_HCP and CALCHRED for player p, for what they store. The
// buffers they work through (SCO, PLA, X_T) are given back as they were, with
// the rounds file standing on the record it stood on (when that record still
// exists), so that a screen that asked for it goes on undisturbed; only the
// score table's note line X_T.NOTE keeps what the calculation said.
void recalculatePlayer(data::App& app, std::int16_t p);

}  // namespace handicap
