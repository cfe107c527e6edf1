// The temporary slope calculator SLOPER: an estimate of a men's slope rating
// from a course rating and a yardage, for a course that has a rating but no
// slope yet. It stores nothing; the user copies the figure into the course.
#pragma once

namespace data {
struct App;
}

namespace screens {

// The calculator window. The sex and the last slope shown are kept in GLO for
// the next use; the rating and the yardage start at 0 each time.
void SLOPER(data::App& app);

}  // namespace screens
