// The pictures the screens and reports share.
#pragma once

#include "platform/picture.h"

namespace platform {

// Pictures the screens share: record numbers, ZIP codes, phones, indexes
// (one decimal with sign), course handicaps, slopes, ratings, totals and yards.
namespace pictures {
inline const Picture Number2 = Picture::number(2, 0, false);
inline const Picture Number3 = Picture::number(3, 0, false);
// Player numbers are the highest + 1, so a club reaches four digits; where a
// layout gives a player number three positions, the fourth takes the blank
// column before them.
inline const Picture PlayerNumber = Picture::number(4, 0, false);
inline const Picture Zip = Picture::pattern("#####-####");
inline const Picture Phone = Picture::pattern("(###)###-####");
inline const Picture Index = Picture::number(5, 1, true);
inline const Picture CourseHcp = Picture::number(3, 0, true);
inline const Picture Slope = Picture::number(5, 1, false);   // ##9.9
inline const Picture Rating = Picture::number(4, 1, false);  // #9.9
inline const Picture Total = Picture::number(3, 0, false);
inline const Picture Yards = Picture::number(4, 0, false);  // ###9
}  // namespace pictures

}  // namespace platform
