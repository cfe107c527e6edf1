// The handicap picture: a window over the score table that shows how a
// player's USGA index comes out of his last twenty rounds.
#pragma once

#include "data/app.h"

namespace screens {

// The picture of the player in SCO.PLAYERNO: the differentials of his most
// recent rounds (at most 20, only those are read) as bars in play order,
// those the index counts drawn solid, tournament rounds marked "T", the index
// posted with each round as a line over them, the player's index, trend
// index and reduced mark, and the sentence that works the index out with the
// engine's own figures. Fewer than 5 rounds give a sentence instead of the
// chart. Esc closes it and puts back the screen and the SCO and PLA buffers
// (and the rounds file's position) as they were.
void SCOHPIC(data::App& app);

}  // namespace screens
