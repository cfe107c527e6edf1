// Revise Handicaps: every player's figures worked out afresh at once, by
// the one recalculation step the score table uses, and the revision list of
// what changed.
//
// A player's index, trend index, reduced mark and course handicaps are
// otherwise worked out only when his score table is opened, so a reduction
// whose rounds passed a year, a new control record or a new slope leaves the
// stored figures behind. The run brings them all up to date: the players'
// figures are checked (handicap::figuresCurrent) in batches of reads, and
// each player whose figures are out of date is saved on his own, so another
// copy of the program works on between batches and saves; Esc, looked for
// there, stops it between two players, each one then revised whole or not
// at all. The revision list then goes to the routing menu.
//
// Revision list, on pages like the player listings' (a header, a body of 52
// lines, the footer with the date, the product name and the page number):
//
//   header  "Handicap Revision List" at 30; "Run of" and the date at 33;
//           blank; "USGA Index" (29), "Trend Index" (42), "Home HCP" (55),
//           "Trend HCP" (64), "Reduced" (74); "Num", "Player" and Old and
//           New over each figure; rules under them
//   detail  number (1, 4), name (6, 22), USGA index old (29) and new (35),
//           trend index old (42) and new (48), course handicap old (55) and
//           new (59), trend course handicap old (64) and new (68), reduced
//           old (73) and new (77), "Yes" or "No"
//   closing blank; the players revised of all (1), the figures changed
//           (36), and "Stopped before the end" (60) after Esc
#pragma once

#include <cstdint>
#include <vector>

#include "data/app.h"

namespace reports {

// A player whose figures the run changed, as stored before and after.
struct Revised {
  data::PlayerRecord before, after;
};

struct Revision {
  int players = 0;  // on file when the run began
  int revised = 0;  // worked out afresh, in file order
  bool stopped = false;
  std::vector<Revised> changed;
};

// The run with its progress window: "Player n of m" and a bar, and at the
// end how many were revised, until a key is pressed. Esc or Ctrl-Esc stops it
// after the player in hand; so does Cancel in the File In Use box.
Revision reviseHandicaps(data::App& app);

// The revision list of a run, through the report writer to ROUTE_FILE.
void printRevisionList(data::App& app, const Revision& run);

// The Setup/Utilities item: the run, then its list.
void REVISE(data::App& app);

// Before the handicap cards and the summary listing: when the stored figures
// of a tagged player are out of date, one question, Yes first, whether to
// revise the handicaps first; Yes runs REVISE.
void offerRevision(data::App& app);

}  // namespace reports
