// The test club with helpers that post players, rounds and the control
// record through the record files themselves, and read a player back the way
// another program would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_club.h"

namespace handicap::test {

// A DECIMAL(3,1) value, for comparing with the fields.
inline data::Dec<3, 1> tenths(double v) {
  return data::Dec<3, 1>(v);
}

class Club : public testsupport::TestClub {
 public:
  // Day numbers relative to the club's fixed today.
  std::int32_t today() const { return today_; }
  std::int32_t daysAgo(int n) const { return today_ - n; }

  void addPlayer(std::int16_t number, const std::string& sex, double storedIndex = 0,
                 std::uint8_t reduced = 0);
  // Rounds given newest first, one day apart from `firstDaysAgo` on.
  void addRounds(std::int16_t player, const std::vector<double>& differentials,
                 int firstDaysAgo = 0);
  void setControl(std::uint8_t roundsReq, std::uint8_t scoresUsed, double percent);

  // The player as the file holds it, read through a program of its own.
  data::PlayerRecord stored(std::int16_t number);

  // Closes every file the set-up opened, so that procedures start from files
  // that are not open.
  void closeFiles() { app.filemgr.closeAll(); }

 private:
  std::int32_t today_ = clock.today();
};

}  // namespace handicap::test
