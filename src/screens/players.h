// The club's players: the player table PLATU (also the player lookup of the
// score tables), the player form PLAFE, and PLARIRP, which deletes a deleted
// player's rounds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/app.h"

namespace screens {

void PLATU(data::App& app);
void PLAFE(data::App& app);
// Deletes every round of player SCO.PLAYERNO; false when Esc or Ctrl-Esc
// between two rounds gave the deletion up (the player's delete then keeps
// everything, as it is one transaction).
bool PLARIRP(data::App& app);

// The player form's message when the sex field holds neither "M" nor "F".
inline constexpr const char* SexRequired = "Sex must be M or F";

// The player form's name rule: "Last, First" as typed becomes the stored name
// and its two parts, each word capitalised and the rest in lower case (a word
// also starts after an apostrophe or a hyphen); nothing when the name is
// refused.
struct PlayerName {
  std::string name, last, first;
};
std::optional<PlayerName> playerNameRule(std::string_view typed);

}  // namespace screens
