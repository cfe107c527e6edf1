// Equitable Stroke Control of the classic rules: the most strokes a hole may
// count for the course handicap of the round, and how many holes of a round
// went over it.
#pragma once

#include <cstdint>
#include <span>

namespace rules::classic {

struct StrokeControl {
  // The maximum strokes per hole for the course handicap (either sign).
  std::uint8_t maximum = 0;
  std::uint8_t over = 0;  // holes strictly above the maximum
  bool operator==(const StrokeControl&) const = default;
};

// The check of a round's hole scores; a hole of 0 (total-only entry) is never over.
StrokeControl strokeControl(int courseHandicap, std::span<const std::uint8_t> holes);

}  // namespace rules::classic
