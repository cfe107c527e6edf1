// The playing conditions: the table PCCTU of the PCC published for a day on
// a course, and its form PCCFE. Whatever the form saves or deletes, the
// rounds of that day on every set of tees of that course get their World
// figures afresh, and their players are recalculated, in the same save.
#pragma once

namespace data {
struct App;
}

namespace screens {

// The table, in day, resort and course name order: Ins adds, Enter changes,
// Del deletes through PCCFE.
void PCCTU(data::App& app);

// The form on the PLC buffer for GLO.ACTION 1, 2 or 3: the day (F5 the
// calendar; none after today), the resort and the course (F5, or a number not
// on file, the quick lookups), whose name it keeps, and the PCC, -1 to +3.
void PCCFE(data::App& app);

inline constexpr const char* PccRange = "The PCC is -1 to +3";

}  // namespace screens
