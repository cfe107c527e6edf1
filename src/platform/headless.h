// The terminal used by tests: keys come from a script, with simulated time
// between them, and the screen is read back cell by cell.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "platform/backend.h"

namespace platform {

// Thrown when a screen waits for a key after the script has run out, so that a
// test that forgot a key fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless terminal: no more scripted keys") {}
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend& keys(std::initializer_list<int> ks);
  HeadlessBackend& key(int k);
  // Each character of code page 437 text as a key.
  HeadlessBackend& type(std::string_view text);
  // Simulated time that passes before the next scripted key.
  HeadlessBackend& pause(int ms);
  // Runs f when the screen waits for the next key, with everything drawn so
  // far on the screen: a test looks at the screen in the middle of a run.
  HeadlessBackend& then(std::function<void()> f);
  // Runs f with every screen shown on the terminal, also one that is closed
  // again before the next key is read (a notice).
  void onPresent(std::function<void(const Screen&)> f) { onPresent_ = std::move(f); }

  std::size_t pending() const;
  int beeps() const { return beeps_; }
  // How many times a screen was shown on the terminal.
  int presents() const { return presents_; }

  void present(const Screen& screen) override;
  int readKey(int timeoutMs) override;
  void beep() override { ++beeps_; }
  std::int64_t monotonicMs() override { return now_; }

 private:
  struct Step {
    int key;     // key::None for a pause or an action
    int waitMs;  // for a pause: time left
    std::function<void()> action;
  };
  std::deque<Step> script_;
  std::function<void(const Screen&)> onPresent_;
  std::int64_t now_ = 0;
  int beeps_ = 0;
  int presents_ = 0;
};

}  // namespace platform
