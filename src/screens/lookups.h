// The lookups that forms open on F5 or on a number that does not exist. Each
// returns the number of the record chosen, or nothing when the user left the
// lookup without a choice.
#pragma once

#include <cstdint>
#include <optional>

#include "data/app.h"

namespace screens {

// The resort table in lookup mode, opened on the resort `current`.
std::optional<std::int16_t> lookupResort(data::App& app, std::int16_t current);
// The quick resort lookup, opened on the resort `current`.
std::optional<std::int16_t> lookupResortQuick(data::App& app, std::int16_t current);
// The quick course lookup of one resort, opened on the course `current`.
std::optional<std::int16_t> lookupCourse(data::App& app, std::int16_t resort, std::int16_t current);
// The player table in lookup mode, opened on the player `current`.
std::optional<std::int16_t> lookupPlayer(data::App& app, std::int16_t current);

}  // namespace screens
