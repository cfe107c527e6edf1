// The player game analysis: page 1 FINDSCOR (averages hole by hole) and page
// 2 FINDSC_B (averages round by round, best and worst rounds), both from one
// reading of the player's rounds.
#pragma once

#include <cstdint>

#include "rules/game_analysis.h"

namespace data {
struct App;
}

namespace screens {

// Reads the rounds of player p once, newest first, and works out both pages.
rules::GameAnalysis analyseGame(data::App& app, std::int16_t p);

// Page 1, full screen: the player number (GLO.ANALYSEPLAYER, kept for the
// run) is typed or picked with F5; PgDn shows page 2, Esc leaves.
void FINDSCOR(data::App& app);

// Page 2 over page 1, for the analysis page 1 shows; returns at once when it
// holds no rounds, else waits for a key.
void FINDSC_B(data::App& app, const rules::GameAnalysis& analysis);

}  // namespace screens
