// Equitable Stroke Control on the score forms: the check they run when the
// hole scores are complete, and the notice that check brings up.
#pragma once

namespace data {
struct App;
}

namespace screens {

// From X_T.COURSEHCP and SCO.SCORE(1..18): sets X_T.ESCMAX and X_T.ESCCOUNT
// (holes strictly above the maximum) and shows ESCERROR when any hole is
// over. Changes no score.
void checkStrokeControl(data::App& app);

// The notice: the stroke control table, the course handicap and how many
// holes went over the maximum. Waits for Esc; the screen is left as it was.
void ESCERROR(data::App& app);

}  // namespace screens
