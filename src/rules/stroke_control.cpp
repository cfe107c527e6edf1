#include "rules/stroke_control.h"

#include <cstdlib>

namespace rules::classic {

namespace {

std::uint8_t maximumFor(int courseHandicap) {
  const int h = std::abs(courseHandicap);
  std::uint8_t maximum = 11;
  if (h < 50) maximum = 10;
  if (h < 40) maximum = 9;
  if (h < 30) maximum = 8;
  if (h < 20) maximum = 7;
  if (h < 10) maximum = 6;
  return maximum;
}

}  // namespace

StrokeControl strokeControl(int courseHandicap, std::span<const std::uint8_t> holes) {
  StrokeControl c{maximumFor(courseHandicap), 0};
  for (std::uint8_t strokes : holes) {
    if (strokes > c.maximum) ++c.over;
  }
  return c;
}

}  // namespace rules::classic
