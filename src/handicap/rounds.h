// Walking one player's rounds in the order of a key, the way every handicap
// procedure reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "data/app.h"

namespace handicap {

// Reads at most `limit` rounds of player p through SCO.DATEKEY, newest
// first, calling visit(SCO) for each; reading stops there, at another
// player's round or at the end of the file. SCO.PLAYERNO holds p again
// afterwards.
template <class Visit>
void forLatestRounds(data::App& app, std::int16_t p, std::size_t limit, Visit&& visit) {
  app.SCO.PLAYERNO = p;
  data::clearField(app.SCO.NEGDATE, data::Clear::Lowest);
  app.SCO.RESORTNO = 0;
  app.SCO.COURSENO = 0;
  app.SCORES.set(data::ScoreRecord::DATEKEY);
  for (std::size_t n = 0; n < limit && app.SCORES.next() && app.SCO.PLAYERNO == p; ++n)
    visit(static_cast<const data::ScoreRecord&>(app.SCO));
  app.SCO.PLAYERNO = p;
}

// Every round of player p, newest first, as forLatestRounds.
template <class Visit>
void forEachRound(data::App& app, std::int16_t p, Visit&& visit) {
  forLatestRounds(app, p, std::numeric_limits<std::size_t>::max(), std::forward<Visit>(visit));
}

// Puts text into the score table's note line X_T.NOTE, right-justified as
// the line shows it.
void setNote(data::App& app, std::string_view text);

}  // namespace handicap
