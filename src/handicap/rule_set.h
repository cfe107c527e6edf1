// The two sets of handicap rules a club may keep, as CON.RULES holds them.
#pragma once

#include <cstdint>

#include "data/records.h"

namespace handicap {

enum class RuleSet : std::uint8_t {
  Classic = data::ControlRecord::ClassicRules,
  World = data::ControlRecord::WorldRules,
};

}  // namespace handicap
