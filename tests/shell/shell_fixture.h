// The shell under test: an empty club directory, a clock fixed on March 14,
// 2026 at 1:48 pm, and a headless terminal that keeps the screen as it stood
// when each scripted key was read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/club_dir.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace shelltest {

class RecordingTerminal : public platform::HeadlessBackend {
 public:
  void present(const platform::Screen& screen) override {
    HeadlessBackend::present(screen);
    last_ = screen;
  }
  int readKey(int timeoutMs) override {
    const int k = HeadlessBackend::readKey(timeoutMs);
    if (k != platform::key::None) shown_.push_back(last_);
    if (afterRead) afterRead();
    return k;
  }

  // The screen as it stood when the nth key (from 0) was read.
  const platform::Screen& atKey(std::size_t n) const { return shown_.at(n); }
  std::size_t keysRead() const { return shown_.size(); }
  // The screen last shown.
  const platform::Screen& last() const { return last_; }

  // Runs after every read, key or not (to move the clock on, say).
  std::function<void()> afterRead;

 private:
  platform::Screen last_;
  std::vector<platform::Screen> shown_;
};

struct ShellTest : ::testing::Test {
  ShellTest() {
    clock.fixToday(platform::date::fromYmd(2026, 3, 14));
    clock.fixTime(13 * 60 + 48);
  }

  // Row r of a screen, from column c, w characters.
  static std::string text(const platform::Screen& s, int r, int c = 1,
                          int w = platform::Screen::Cols) {
    return s.text(r, c, w);
  }
  bool fileExists(const std::string& name) const { return std::filesystem::exists(club / name); }

  testing_data::ClubDir club;
  RecordingTerminal term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app{con, club.path};
};

}  // namespace shelltest
