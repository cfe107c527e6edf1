// The one step that follows a change to a player's rounds: it reads what the
// club's handicap rules need, works his figures out with them and writes
// them. The club's choice of rules is made here and nowhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "handicap/rule_set.h"
#include "rules/world.h"

namespace data {
struct App;
struct ControlRecord;
}  // namespace data

namespace handicap {

// The rules the club keeps: CON.RULES of record 1 of CONTROL.dat, the classic
// rules without one. The CON buffer is left as it was.
RuleSet clubRules(data::App& app);

// The highest index of a player of this sex, in tenths (364): the classic
// rules' for "M" or "F" (none for any other sex), 54.0 for everyone under
// the World rules.
std::optional<std::int64_t> maximumIndex(RuleSet rules, std::string_view sex);

// Player p's figures worked out afresh by the club's rules from the rounds
// they read, the control record and his record, and written into his record
// with his course handicaps on his home course: in one write, only when a
// figure changed, inside one transaction (a level of the caller's when one is
// open, so that the caller's commit or rollback takes it along).
//
// The classic rules (rules::classic::figures): his index, trend index and
// tournament reduction, from the latest rounds and the year's tournament
// rounds. The World rules (rules::world::indexFigures): his index and low
// index from the latest 20 rounds and those of the low index's year, the
// trend index as the classic rules give it, no reduction; a round among
// those whose World figures were never worked out gets them first, written
// with it.
//
// GLO.NEWINDEX and GLO.NEWTRENDINDEX hold the figures as stored (the index
// 0.0 when p is not on file), X_T.NOTE the rules' note, right-justified,
// or blanks; CON holds the control record (blank without one). The buffers
// the step works through (SCO, PLA, COU, PLC, X_T) are given back as they
// were, with the rounds file standing on the record it stood on (when that
// record still exists), so that a screen that asked for it goes on
// undisturbed; only the score table's note line X_T.NOTE keeps what the
// calculation said. Files that are not open are opened for the step and
// closed again afterwards.
void recalculatePlayer(data::App& app, std::int16_t p);

// True when player p's record holds the figures recalculatePlayer would
// write now (or he is not on file): the same step, worked out in memory,
// with nothing written, no write lock taken and every buffer and global
// given back as it was.
bool figuresCurrent(data::App& app, std::int16_t p);
// The same with the control record as a run over many players reads it,
// once for all of them (clubControl).
bool figuresCurrent(data::App& app, std::int16_t p, const data::ControlRecord& control);

// Record 1 of CONTROL.dat, blank without one; CON holds it afterwards.
data::ControlRecord clubControl(data::App& app);

// The step after the club changed its rules: under the World rules every
// round of p whose World figures were never worked out gets them, then p is
// recalculated as above, all in the one transaction.
void recalculateWithRounds(data::App& app, std::int16_t p);

// How the World rules work player p's index out, from the rounds the
// recalculation reads, newest first, as they stand (nothing is written),
// with each round's tournament mark: for the handicap picture.
struct WorldWorking {
  rules::world::Figures figures;
  std::vector<rules::world::Round> rounds;
  std::vector<bool> tournament;
};
WorldWorking worldWorking(data::App& app, std::int16_t p);

}  // namespace handicap
