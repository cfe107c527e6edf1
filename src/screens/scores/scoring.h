// Score posting: the score tables SCOTU and SCOTUMF (one player's rounds,
// newest first, with their averages and the player's freshly computed
// handicaps), the single-page score form SCOFE with its total-only pop-up
// POPSCORE, and the multi-page score entry SCOMP.
#pragma once

#include <cstdint>

#include "data/app.h"

namespace screens {

// The score table. Opens on the player last chosen in a score table
// (app.scoringPlayer), recalculating him; the header's player number
// (typed, or F5 for the player lookup) chooses another. Choosing a player
// and every return from the form run CALC_HCP, LG_HCP and CALCHRED for him.
// Esc in the list goes back to the player number, Esc there or Ctrl-Esc
// anywhere leaves.
void SCOTU(data::App& app);
// The same table, whose Ins, Enter and Del open the multi-page entry.
void SCOTUMF(data::App& app);

// The score form on the SCO buffer for GLO.ACTION 1 (add: SCO.PLAYERNO set,
// the rest blank), 2 (change) or 3 (delete). GLO.ACTION is 0 on return when
// the round was written or deleted, else the action it was called with.
void SCOFE(data::App& app);

// The multi-page entry, with the contract of SCOFE: the round's header and
// the page menu, whose pages (the strokes; drives, greens and putts hole by
// hole) edit the buffer. The round is written once, when the menu is left
// after a page was left with Ctrl-Enter and the round differs from what it
// was; Ctrl-Esc leaves without writing.
void SCOMP(data::App& app);

// The total-only entry: edits X_T.OLDTOTAL, the gross 18-hole total of the
// round on the form (course in the COU buffer). A total of 0, or one whose
// differential the round cannot hold, is refused. Esc leaves it unchanged.
void POPSCORE(data::App& app);

}  // namespace screens
