// The wallet-sized handicap cards of the tagged players, started from the
// player report table: a cover page, then a card of 19 lines per player,
// three cards to a page of 57 lines, never split.
#pragma once

#include "data/app.h"

namespace reports {

// The cover page and a card per tagged player, in the order of the players'
// record numbers, through the player report run.
void PLAHCARD(data::App& app);

}  // namespace reports
