// The running terminal as every screen sees it: the screen grid, keys read
// through the program's key map, the idle procedure, the beep and the clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/screen.h"

namespace platform {

// Thrown by getKey when the user breaks off the program (Ctrl-C, or a
// terminating signal): it unwinds every screen to the exit procedure.
struct BreakRequested : std::runtime_error {
  BreakRequested() : std::runtime_error("break requested") {}
};

class Console {
 public:
  Console(Backend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

  Screen& screen() { return screen_; }
  Clock& clock() { return clock_; }

  // Shows the screen, then waits for a key and returns it through the key
  // map. The idle procedure runs before the wait and at least every half
  // second during it. With timeoutMs >= 0 the wait ends with key::None when no
  // key came in time. A break key throws BreakRequested.
  int getKey(int timeoutMs = -1);
  // True when a key is waiting; the key stays for the next getKey.
  bool keyWaiting();
  // Puts a key back so that the next getKey returns it first.
  void pushKey(int k) { pushed_.push_front(k); }
  // The key getKey returned last.
  int lastKey() const { return lastKey_; }

  void beep() { backend_.beep(); }
  void refresh() { backend_.present(screen_); }

  using Idle = std::function<void()>;
  // Installs the idle procedure and returns the one it replaces.
  Idle setIdle(Idle idle);
  // Runs each time getKey is about to wait for a key from the terminal, so
  // that nothing (a file's read lock) is held while the user thinks.
  void beforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }

  std::int64_t nowMs() { return backend_.monotonicMs(); }

  static constexpr int IdlePeriodMs = 500;

 private:
  Backend& backend_;
  Clock& clock_;
  Screen screen_;
  Idle idle_;
  std::function<void()> beforeWait_;
  std::deque<int> pushed_;
  int lastKey_ = -1;
};

// Installs an idle procedure for a scope and puts the previous one back.
class IdleScope {
 public:
  IdleScope(Console& con, Console::Idle idle) : con_(con), old_(con.setIdle(std::move(idle))) {}
  ~IdleScope() { con_.setIdle(std::move(old_)); }
  IdleScope(const IdleScope&) = delete;
  IdleScope& operator=(const IdleScope&) = delete;

 private:
  Console& con_;
  Console::Idle old_;
};

}  // namespace platform
