// The course handicaps kept in the player record: each of his two indexes on
// his home course. They follow the indexes wherever those change, and the
// home course's slope.
#pragma once

#include <cstdint>

#include "rules/course_handicap.h"

namespace data {
struct App;
struct PlayerRecord;
}  // namespace data

namespace handicap {

// PLA.COURSEHCP and PLA.TRENDCHCP of player p on a home course of this slope
// (0 without one), by courseHandicap.
void setCourseHandicaps(data::PlayerRecord& p, double slope);

// The slope of the home course of the player in PLA; 0 when he has none or
// it is not in COURSES.dat. The COU buffer, and the course last read for a
// rewrite, are left as they were.
double homeSlope(data::App& app);

// The course (resort, number) now has this slope (0: it is gone): every
// player whose home course it is gets his course handicaps afresh, written
// where they change.
void followHomeCourse(data::App& app, std::int16_t resort, std::int16_t number, double slope);

}  // namespace handicap
