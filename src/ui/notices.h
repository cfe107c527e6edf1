// The notices behind three entry checks: drives in the fairway and greens in
// regulation (score forms) and a course without a slope rating (course form).
// Each is shown over the form and closed again at once: it waits for no key,
// and the form's beep is what asks for attention.
#pragma once

namespace data {
struct App;
}

namespace ui {

// More drives in the fairway than par-4 and par-5 holes.
void DIFWINDW(data::App& app);
// More greens in regulation than the 18 greens played.
void GIRWINDW(data::App& app);
// A course slope of 0: the form puts 113.0 in its place.
void MEMSOSW(data::App& app);

}  // namespace ui
