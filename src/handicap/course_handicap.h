// The course handicaps of the club's rules, and those kept in the player
// record: each of his two indexes on his home course. They follow the
// indexes wherever those change, and the home course's ratings.
#pragma once

#include <cstdint>

#include "handicap/rule_set.h"
#include "rules/course_handicap.h"

namespace data {
struct App;
struct CourseRecord;
struct PlayerRecord;
}  // namespace data

namespace handicap {

// The course handicap of a stored index on course c, in the stored sign:
// the index x slope / 113 by the classic rules, plus (course rating - par)
// by the World rules (Rule 6.1). A blank course record gives 0.
std::int16_t courseHandicap(RuleSet rules, double storedIndex, const data::CourseRecord& c);

// PLA.COURSEHCP and PLA.TRENDCHCP of player p on his home course `home`
// (blank without one).
void setCourseHandicaps(RuleSet rules, data::PlayerRecord& p, const data::CourseRecord& home);

// The home course of the player in PLA; blank when he has none or it is not
// in COURSES.dat. The COU buffer, and the course last read for a rewrite,
// are left as they were.
data::CourseRecord homeCourse(data::App& app);

// Course c (RESORTNO, NUMBER) now has these ratings; blank beyond its numbers:
// it is gone. Every player whose home course it is gets his course handicaps
// afresh, by the club's rules, written where they change.
void followHomeCourse(data::App& app, const data::CourseRecord& c);

}  // namespace handicap
