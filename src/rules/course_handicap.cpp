#include "rules/course_handicap.h"

#include "data/types.h"
#include "platform/pictures.h"

namespace rules {

std::int16_t courseHandicap(double storedIndex, double slope) {
  return data::toInt<std::int16_t>(
      platform::pictures::CourseHcp.round(storedIndex * slope / StandardSlope));
}

}  // namespace rules
