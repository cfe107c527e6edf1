// The one wall clock of the program: today's date and the time of day.
// Tests fix it so that date windows and the menu clock are reproducible.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class Clock {
 public:
  // Today as a day number (see date.h).
  std::int32_t today() const;
  // Minutes since midnight, local time.
  int minuteOfDay() const;
  // The current four-digit year, for reading two-digit years.
  int year() const;

  void fixToday(std::int32_t day) { today_ = day; }
  void fixTime(int minuteOfDay) { minute_ = minuteOfDay; }

 private:
  std::optional<std::int32_t> today_;
  std::optional<int> minute_;
};

}  // namespace platform
