// The two reports that break their own pages: the player course handicaps
// (PLAHR_CH, each tagged player's course handicap on every course on file)
// and the player scoring analysis (SCORP_A, each tagged player's rounds
// course by course, with the course's averages).
//
// Each is an outer procedure that prints the title and a block per tagged
// player, and an inner one that prints the player's variable part (PLASR_CH,
// SCORP). Both count lines in GLO.LINENO and end a page after a block when
// the next detail and the footer would no longer fit in GLO.PAGELINES; the
// inner one prints through the outer one's writer, so both go on with the
// same counters. Pages are numbered from 1.
#pragma once

#include "data/app.h"

namespace reports {

// Pages of 59 lines. The courses are read once, in COU:NAMEKEY order (resort,
// name, tee, number), with the name of each resort; GLO.NEWINDEX carries
// each player's index to the course lines.
void PLAHR_CH(data::App& app);

// Pages of 58 lines, every player after the first on a new page. A player's
// rounds are read through SCO:COURSEKEY, grouped by resort and course; each
// course and resort is read once for the whole report.
void SCORP_A(data::App& app);

}  // namespace reports
