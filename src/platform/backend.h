// What the screen needs from a terminal: draw the grid, read a key, beep,
// and a monotonic clock for key timeouts. Only the backends know how.
#pragma once

#include <cstdint>

namespace platform {

class Screen;

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen's cells and cursor.
  virtual void present(const Screen& screen) = 0;
  // The next key (before the key map), or key::None when timeoutMs (>= 0)
  // passed without one; a negative timeout waits for ever.
  virtual int readKey(int timeoutMs) = 0;
  virtual void beep() = 0;
  // Milliseconds of a monotonic clock.
  virtual std::int64_t monotonicMs() = 0;
};

}  // namespace platform
