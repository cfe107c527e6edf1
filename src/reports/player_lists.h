// The two rosters of the tagged players, started from the player report
// table: the one-line "Summary Player Listing" and the four-line "Player
// Listing" with addresses. Both print in tag-list order through the player
// report run, on pages of a 52-line body that the report writer breaks.
#pragma once

#include "data/app.h"

namespace reports {

// "Summary Player Listing": number, name, both indexes and both phones.
void PLALST(data::App& app);
// "Player Listing" (Print Player Demographics): number, name, address,
// phones and indexes in a block of four lines.
void PLAYRLST(data::App& app);

}  // namespace reports
