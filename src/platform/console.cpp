#include "platform/console.h"

#include <algorithm>

#include "platform/keys.h"

namespace platform {

Console::Idle Console::setIdle(Idle idle) {
  Idle old = std::move(idle_);
  idle_ = std::move(idle);
  return old;
}

int Console::getKey(int timeoutMs) {
  if (!pushed_.empty()) {
    lastKey_ = pushed_.front();
    pushed_.pop_front();
    return lastKey_;
  }
  if (beforeWait_) beforeWait_();
  const std::int64_t start = nowMs();
  for (;;) {
    if (idle_) idle_();
    refresh();
    int wait = IdlePeriodMs;
    if (timeoutMs >= 0) {
      std::int64_t left = timeoutMs - (nowMs() - start);
      if (left <= 0) return lastKey_ = key::None;
      wait = static_cast<int>(std::min<std::int64_t>(left, IdlePeriodMs));
    }
    int k = backend_.readKey(idle_ || timeoutMs >= 0 ? wait : -1);
    if (k == key::None) {
      if (timeoutMs >= 0 && nowMs() - start >= timeoutMs) return lastKey_ = key::None;
      continue;
    }
    if (k == key::Break) throw BreakRequested();
    return lastKey_ = key::mapped(k);
  }
}

bool Console::keyWaiting() {
  if (!pushed_.empty()) return true;
  int k = backend_.readKey(0);
  if (k == key::None) return false;
  if (k == key::Break) throw BreakRequested();
  pushed_.push_back(key::mapped(k));
  return true;
}

}  // namespace platform
