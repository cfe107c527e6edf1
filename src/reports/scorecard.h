// The players' scorecard: a blank scorecard of one course in condensed print,
// 126 columns wide, with two lines for each tagged player showing his course
// handicaps and the strokes he gets on each hole.
#pragma once

#include <array>

#include "data/app.h"

namespace reports {

// Strokes of holes 1 to 18 for a course handicap (stored sign): a negative
// handicap takes one stroke from each hole in turn from hole handicap 1 up, a
// plus handicap gives one back from hole handicap 18 down, round again as
// often as the handicap asks. A rank the course names no hole for (0, or a
// hole beyond 18) passes its stroke by.
std::array<int, 18> strokesPerHole(const data::CourseRecord& course, int courseHandicap);

// PLASCARD: the scorecard of the course GLO.SELRESORT, GLO.SELCOURSE for
// the players in GLO.TAGLIST, through the player report run; a course that
// cannot be read prints what the course buffer holds.
void PLASCARD(data::App& app);

}  // namespace reports
