// The World Handicap System on the club's records: a course record as the
// rules' tees and holes, a posted round's adjusted gross score and score
// differential, and the note the score table shows. Pure functions over
// records: no store, no screen, no clock.
#pragma once

#include <optional>

#include "data/records.h"
#include "rules/world.h"

namespace rules::world {

// The tees of a course record: its rating, slope and total par.
Tees teesOf(const data::CourseRecord& c);
// Its holes' pars and stroke indexes.
Layout layoutOf(const data::CourseRecord& c);

// An index kept in a record (stored negated) in the rules' sign. The files
// have always kept 0.0 for a player without an index, so 0.0 reads as none.
std::optional<Tenths> heldIndex(const data::Dec<3, 1>& stored);

// The course handicap of a stored index on course c (Rule 6.1), in the
// stored sign: negative for strokes received.
int storedCourseHandicap(double storedIndex, const data::CourseRecord& c);

// What round s counts for on course c, posted with the play-date index in
// s.HCPINDEX, on a day of this PCC: net double bogey on the course handicap
// of that index (par + 5 on every hole without one), then the differential.
// A total-only round (hole 1 at 0) counts its TOTAL as typed.
struct RoundFigures {
  Adjusted adjusted;
  Differential differential;
};
RoundFigures roundFigures(const data::ScoreRecord& s, const data::CourseRecord& c, int pcc);

// The round's figures into its World fields: ADJGROSS, PCC and WHSDIFF.
void keepFigures(data::ScoreRecord& s, const RoundFigures& f, int pcc);

// The note line of the score table after the index was worked out: what held
// it down or lowered it, the caps first; empty when nothing did.
inline constexpr const char* HardCapNote = "Note: Index Held by the Hard Cap";
inline constexpr const char* SoftCapNote = "Note: Index Held by the Soft Cap";
inline constexpr const char* MaximumNote = "Note: Index Held at 54.0";
inline constexpr const char* ExceptionalNote = "Note: Exceptional Score Reduction";
const char* noteOf(const Figures& f);

}  // namespace rules::world
