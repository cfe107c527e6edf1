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

// The key values from which SCO.DATEKEY lists player p's rounds, newest
// first: the start of a range of his rounds.
inline data::ScoreRecord roundsOf(std::int16_t p) {
  data::ScoreRecord from;
  from.PLAYERNO = p;
  data::clearField(from.NEGDATE, data::Clear::Lowest);
  return from;
}

// Reads only the fields `only` of at most `limit` rounds of player p through
// SCO.DATEKEY, newest first, calling visit(round, recno) for each, into a
// record of their own: the SCO buffer and the rounds file's position are
// left as they were.
template <class Visit>
void readLatestRounds(data::App& app, std::int16_t p, std::size_t limit,
                      const data::Fields<data::ScoreRecord>& only, Visit&& visit) {
  const data::ScoreRecord from = roundsOf(p);
  data::ScoreRecord round;
  app.SCORES.read({data::ScoreRecord::DATEKEY, from, 1, static_cast<std::int64_t>(limit)}, only,
                  round, [&](data::RecNo recno) {
                    visit(static_cast<const data::ScoreRecord&>(round), recno);
                    return true;
                  });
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
