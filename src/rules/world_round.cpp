#include "rules/world_round.h"

#include <cmath>

namespace rules::world {

Tees teesOf(const data::CourseRecord& c) {
  return {c.RATING.units(), c.SLOPE.units(), c.TOTALPAR};
}

Layout layoutOf(const data::CourseRecord& c) {
  Layout l;
  for (int h = 1; h <= HoleCount; ++h) {
    l.par[static_cast<std::size_t>(h - 1)] = c.PAR(h);
    l.strokeIndex[static_cast<std::size_t>(h - 1)] = c.HCP(h);
  }
  return l;
}

std::optional<Tenths> heldIndex(const data::Dec<3, 1>& stored) {
  if (stored.units() == 0) return std::nullopt;
  return -stored.units();
}

int storedCourseHandicap(double storedIndex, const data::CourseRecord& c) {
  const auto tenths = static_cast<Tenths>(std::llround(storedIndex * 10));
  return -courseHandicap(-tenths, teesOf(c));
}

RoundFigures roundFigures(const data::ScoreRecord& s, const data::CourseRecord& c, int pcc) {
  Card card;
  for (int h = 1; h <= HoleCount; ++h) card.strokes[static_cast<std::size_t>(h - 1)] = s.SCORE(h);
  card.total = s.TOTAL;
  const std::optional<Tenths> index = heldIndex(s.HCPINDEX);
  std::optional<int> handicap;
  if (index) handicap = courseHandicap(*index, teesOf(c));
  RoundFigures f;
  f.adjusted = adjustedGross(card, layoutOf(c), handicap);
  f.differential = scoreDifferential(f.adjusted.gross, teesOf(c), pcc);
  return f;
}

void keepFigures(data::ScoreRecord& s, const RoundFigures& f, int pcc) {
  s.ADJGROSS = data::toInt<std::uint8_t>(f.adjusted.gross);
  s.PCC = static_cast<std::int16_t>(pcc);
  s.WHSDIFF = data::Dec<3, 1>::fromUnits(f.differential.rounded);
}

const char* noteOf(const Figures& f) {
  if (f.cap == Cap::Hard) return HardCapNote;
  if (f.cap == Cap::Soft) return SoftCapNote;
  if (f.atMaximum) return MaximumNote;
  if (!f.exceptional.empty()) return ExceptionalNote;
  return "";
}

}  // namespace rules::world
