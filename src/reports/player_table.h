// The player report table SCORPMEM: every player by name, tagged for the
// player reports, and the six report keys that print the tagged players.
#pragma once

#include "data/app.h"

namespace reports {

// Until Esc: the table over PLAYER.dat in name order with the common table
// keys and the "Selector:" locator; the tag keys tag players in GLO.TAGLIST
// by record number; Alt-F1 .. Alt-F6 run a report on the tagged players,
// which empties the tag list. Changes no player.
void SCORPMEM(data::App& app);

}  // namespace reports
