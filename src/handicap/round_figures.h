// A round's figures under the World rules on the club's files: the playing
// conditions of its day, its adjusted gross and its differential; and the
// differential each set of rules reads.
#pragma once

#include <cstdint>
#include <string>

#include "data/types.h"
#include "handicap/rule_set.h"
#include "rules/world_round.h"

namespace data {
struct App;
struct CourseRecord;
struct ScoreRecord;
}  // namespace data

namespace handicap {

// The PCC of a day at a resort on the course of this name, as PLAYCOND.dat
// holds it: 0 without a record, or without the file. The PLC buffer is left
// as it was.
int conditionsOf(data::App& app, std::int32_t date, std::int16_t resort,
                 const std::string& courseName);

// The World figures of round s on course c, on the conditions of its day,
// kept in s (ADJGROSS, PCC, WHSDIFF) and given back with the holes net
// double bogey lowered.
rules::world::RoundFigures figureRound(data::App& app, data::ScoreRecord& s,
                                       const data::CourseRecord& c);

// The differential of a round that the rules read and show: WHSDIFF under
// the World rules, DIFFERENTIAL under the classic ones.
using DifferentialField = data::Dec<3, 1> data::ScoreRecord::*;
DifferentialField differentialField(RuleSet rules);
data::Dec<3, 1> differentialOf(RuleSet rules, const data::ScoreRecord& s);

// Course names compare as the keys do: without regard to the case of a to z.
bool sameCourseName(const std::string& a, const std::string& b);

// The conditions of a day on a course changed: every round played that day
// at the resort on a set of tees of that name gets its World figures afresh,
// and under the World rules its player is recalculated, inside one
// transaction (a level of the caller's when one is open). Returns how many
// rounds it worked out again.
int followConditions(data::App& app, std::int32_t date, std::int16_t resort,
                     const std::string& courseName);

}  // namespace handicap
