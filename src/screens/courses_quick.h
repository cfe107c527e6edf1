// The quick course lookup COUTUQK: a read-only list of one resort's courses
// in which a caller picks a course.
#pragma once

#include "data/app.h"

namespace screens {

// Lists the courses of the resort COU.RESORTNO, opened on the course
// COU.NUMBER. GLO.ACTION 0 with the chosen course in the buffer, else 4.
void COUTUQK(data::App& app);

}  // namespace screens
