// The turning bar a long run shows to say it is still at work: a vertical
// line, a slash, a horizontal line and a backslash in turn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace platform {

class TurningBar {
 public:
  using Frames = std::array<std::uint8_t, 4>;
  static constexpr Frames Bar = {cp437::VLine, '/', 196, '\\'};

  // Where the bar turns (screen row and column) and the four frames it shows there.
  struct Spot {
    int row, col;
    Frames frames = Bar;
  };

  // Draws the first frame at every spot in the colours `a`.
  TurningBar(Console& con, Attr a, std::vector<Spot> spots);

  // The next frame at every spot. A run turns the bar thousands of times a
  // second, so the terminal is brought up to date only now and then.
  void turn();

 private:
  void draw();

  Console& con_;
  Attr attr_;
  std::vector<Spot> spots_;
  std::size_t step_ = 0;
  std::int64_t shownAt_ = 0;
};

}  // namespace platform
