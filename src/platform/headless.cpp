#include "platform/headless.h"

#include "platform/keys.h"

namespace platform {

HeadlessBackend& HeadlessBackend::keys(std::initializer_list<int> ks) {
  for (int k : ks) key(k);
  return *this;
}

HeadlessBackend& HeadlessBackend::key(int k) {
  script_.push_back({k, 0, {}});
  return *this;
}

HeadlessBackend& HeadlessBackend::type(std::string_view text) {
  for (char c : text) key(static_cast<unsigned char>(c));
  return *this;
}

HeadlessBackend& HeadlessBackend::pause(int ms) {
  script_.push_back({key::None, ms, {}});
  return *this;
}

HeadlessBackend& HeadlessBackend::then(std::function<void()> f) {
  script_.push_back({key::None, 0, std::move(f)});
  return *this;
}

std::size_t HeadlessBackend::pending() const {
  std::size_t n = 0;
  for (const Step& s : script_) n += s.key != key::None ? 1 : 0;
  return n;
}

void HeadlessBackend::present(const Screen& screen) {
  ++presents_;
  if (onPresent_) onPresent_(screen);
}

int HeadlessBackend::readKey(int timeoutMs) {
  std::int64_t budget = timeoutMs;
  while (!script_.empty()) {
    Step& s = script_.front();
    if (s.key != key::None) {
      int k = s.key;
      script_.pop_front();
      return k;
    }
    if (s.action) {
      auto f = std::move(s.action);
      script_.pop_front();
      f();
      continue;
    }
    if (timeoutMs >= 0 && s.waitMs > budget) {
      s.waitMs -= static_cast<int>(budget);
      now_ += budget;
      return key::None;
    }
    now_ += s.waitMs;
    budget -= s.waitMs;
    script_.pop_front();
  }
  if (timeoutMs == 0) return key::None;
  throw ScriptExhausted();
}

}  // namespace platform
