// The real program in a fresh club under tmux, for end-to-end tests: the club
// is made by build/teeup-setup, prepare() may add records before the program
// starts, and the shell reports how the program ended and stays a while, so
// that the terminal can be read as the program left it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "data/club_dir.h"
#include "e2e/tmux.h"

namespace e2e {

// The key-help line of the menus.
inline const std::string PullDownKeys = "Home End to select then Enter";

struct ProgramEndToEnd : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    club = parent.path / "club";
    const std::string setup =
        std::string("'") + FAIRWAY_SETUP_BIN + "' '" + club.string() + "' > /dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    prepare();
    if (HasFatalFailure()) return;
    term = std::make_unique<TmuxSession>(start(std::string("'") + FAIRWAY_TEEUP_BIN + "'") +
                                             "; echo \"teeup ended with $?\"; sleep 30",
                                         club);
    ASSERT_TRUE(term->waitFor("Version 1.00")) << term->screen();
  }
  // Records written into the club before the program starts.
  virtual void prepare() {}
  // The shell command that starts the program, quoted as `program`.
  virtual std::string start(const std::string& program) { return program; }

  // Waits for a text, failing the test with the screen when it does not come.
  void expect(const std::string& text) const {
    ASSERT_TRUE(term->waitFor(text)) << "no \"" << text << "\" on\n" << term->screen();
  }
  // Waits until a text has gone from the screen.
  void expectGone(const std::string& text) const {
    for (int i = 0; i < 100 && term->screen().find(text) != std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(term->screen().find(text), std::string::npos) << term->screen();
  }
  // Esc alone, then what it brings up: a key that follows it too closely
  // would make an Alt key of it.
  void esc(const std::string& then) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    term->keys({"Escape"});
    expect(then);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  testing_data::ClubDir parent;
  std::filesystem::path club;
  std::unique_ptr<TmuxSession> term;
};

}  // namespace e2e
