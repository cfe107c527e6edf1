// The one description of the score form that the single-page form SCOFE and
// the multi-page entry (SCOMP, SCOFEM, SCOFEMA) share: the round being
// entered with its form start, figures and checks, the header rows every
// score screen starts with, and page one, which is the score form without
// its drives, greens and putts lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/app.h"
#include "data/types.h"
#include "handicap/rule_set.h"
#include "platform/fields.h"
#include "platform/screen.h"
#include "ui/form.h"

namespace screens {

inline constexpr int Holes = 18;

// Where hole h's entries stand: the row of its strokes and their column; a
// one-character entry or a par stands one column further right.
inline int holeRow(int h) {
  return h <= 9 ? 13 : 17;
}
inline int holeCol(int h) {
  return 15 + 4 * ((h - 1) % 9);
}

// The round on the score screens from the form start to the write.
class RoundEntry {
 public:
  // For GLO.ACTION as it is now; a round being changed or deleted is the
  // record of SCORES.dat last read.
  explicit RoundEntry(data::App& app);

  std::uint8_t action() const { return action_; }
  // The club's rules, read once the entry starts.
  handicap::RuleSet rules() const { return rules_; }
  // The number of the round being changed; 0 for a new one.
  data::RecNo record() const { return own_; }
  // "Adding a new record" or "Editing an existing record".
  std::string actionMessage() const;
  double playDateIndex() const { return playDateIndex_; }

  // The form start: the player, resort and course of the round in their
  // buffers (blank when missing), the par-3 count, X_T.OLDTOTAL, and the
  // index the round is posted with.
  void start();
  // The figures that follow every field, stored into the round as shown:
  // the course handicap, the sums, the classic differential, and the World
  // figures (kept whichever rules the club keeps, so that it can change
  // them) with the holes net double bogey lowered.
  void refresh();
  const std::vector<int>& lowered() const { return lowered_; }
  // The net score as "Handicapped Total:" shows it.
  double net() const;
  void analyse();
  // True when another round of the player has this date, resort and course.
  bool duplicate();
  // The stroke control check with its notice, and whether it already ran
  // on these strokes for this course handicap. Under the World rules net
  // double bogey takes its place: no check, no notice.
  void checkStrokeControl();
  bool strokeControlChecked() const;
  // In the save's transaction, before anything is written: why the round
  // cannot be stored (another station deleted its player), nothing when it
  // can. A round is never stored without its player.
  std::vector<std::string> refusal();
  // Right before the write: checks along the way read other rounds, so the
  // round is read back where it came from, with figures and counters that
  // match its strokes.
  void prepareWrite();

 private:
  data::App& app_;
  std::uint8_t action_;
  data::RecNo own_ = 0;  // the round being changed
  double playDateIndex_ = 0;
  handicap::RuleSet rules_ = handicap::RuleSet::Classic;
  std::vector<int> lowered_;
  // The playing conditions of the day and course last looked up.
  struct Conditions {
    std::int32_t date;
    std::int16_t resort;
    std::string course;
    int pcc;
  };
  std::optional<Conditions> conditions_;
  std::optional<std::pair<data::Run<std::uint8_t, Holes>, std::int16_t>> checkedStrokes_;
};

// Rows 2 to 9 of every score screen: the title, the player, the play date,
// resort and course with their names, tees, rating and slope, the course
// handicap, both indexes and the tournament mark. The values are displays of
// `f`; with `numbers` the play date and the resort and course numbers too,
// for a screen where no field edits them.
void drawHeaderLabels(platform::Window& win);
void headerValues(platform::FieldEngine& f, data::App& app, bool numbers);

// A value a score screen shows, in the colour of fields.
void showValue(platform::FieldEngine& f, int row, int col, std::function<std::string()> text);
// The hole numbers above the rows of the two nines, at rows `front` and `back`.
void drawHoleNumbers(platform::Window& win, int front, int back);
// The pars of the course's holes at rows `front` and `back`, par out and par
// in beside them, and the total par at `totalCol` of the back row.
void parValues(platform::FieldEngine& f, const data::CourseRecord& c, int front, int back,
               int totalCol);

// The key line of the score forms.
inline constexpr const char* FormKeyLine =
    "F1=Help\xB3\x12=select\xB3"
    "F2=save\xB3"
    "F5=lookup/calendar\xB3"
    "F7=cancel\xB3"
    "ALT-Y=Toggle Tournament";

// Alt-Y on a score screen: the round is a tournament round or no longer one.
void toggleTournament(data::App& app);

// Page one of the multi-page entry on `round`, for the action in GLO.ACTION:
// the score form's fields and rules on the buffer only. With `checkFirst`
// its fields are checked before any key, and the page opens only when one
// of them is refused.
ui::Form::Left SCOFEM(data::App& app, RoundEntry& round, bool checkFirst);
// Page one as a form that deletes the round (GLO.ACTION 3), every field shown.
void deleteOnPageOne(data::App& app, RoundEntry& round);

}  // namespace screens
