#include "platform/clock.h"

#include <ctime>

#include "platform/date.h"

namespace platform {

namespace {
std::tm localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

std::int32_t Clock::today() const {
  if (today_) return *today_;
  std::tm tm = localNow();
  return date::fromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int Clock::minuteOfDay() const {
  if (minute_) return *minute_;
  std::tm tm = localNow();
  return tm.tm_hour * 60 + tm.tm_min;
}

int Clock::year() const {
  return date::toYmd(today()).year;
}

}  // namespace platform
