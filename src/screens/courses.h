// The courses of the resorts: the course table COUTU (one resort at a time),
// the course form COUFE, the course report tag table, and the course
// pop-up POPCRSE that picks one course for the scorecards.
#pragma once

#include <functional>

#include "data/app.h"

namespace screens {

// Update mode only: the user names a resort, then browses, adds, changes and
// deletes its courses. Sets GLO.SELRESORT to each resort chosen.
void COUTU(data::App& app);
// Adds, changes or deletes the course in the buffer for GLO.ACTION 1, 2, 3;
// GLO.ACTION is 0 on return when the course was written or deleted.
void COUFE(data::App& app);
// The course report tag table: tags the courses of one resort after another
// in GLO.COURSETAGS (record positions), changes no record, and runs `report`
// on Alt-P (the reports' COUSEL gives it the course handicap table).
void courseTagTable(data::App& app, std::function<void(data::App&)> report);
// A resort and one of its courses into GLO.SELRESORT and GLO.SELCOURSE.
// True when the user went on from the last stop, false when he left with Esc
// (the two globals then hold the values last completed).
bool POPCRSE(data::App& app);

// Completes a course record after it was written: a hole handicap of 0
// becomes the hole's number; a set that then does not add up to 171 becomes
// 1 to 18 in hole order (true is returned: the user is to be told); HCPHOLE
// and PARS are filled from the handicaps and the pars. A rank above 18 fills
// no element of HCPHOLE, and an element that no hole's rank names keeps its
// value.
bool completeCourse(data::CourseRecord& c);

}  // namespace screens
