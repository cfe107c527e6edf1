// The real program on a real terminal: build/teeup in a club directory made by
// build/teeup-setup, under tmux.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include "e2e/program.h"
#include "e2e/tmux.h"
#include "platform/cp437.h"

namespace {

using e2e::TmuxSession;

// A fresh club and the program started in it, which writes its process id.
struct ShellEndToEnd : e2e::ProgramEndToEnd {
  // The inner shell writes its process id, which the program keeps by exec.
  std::string command() const override {
    return std::string("sh -c 'echo $$ > ../teeup.pid; exec \"$0\"' '") + FAIRWAY_TEEUP_BIN + "'";
  }

  // Row r of the pane, one code page 437 character per column.
  std::string row(int r) const {
    const auto lines = term->lines();
    std::string s = r <= static_cast<int>(lines.size())
                        ? platform::cp437::fromUtf8(lines[static_cast<std::size_t>(r - 1)])
                        : "";
    s.resize(TmuxSession::Cols, ' ');
    return s;
  }
  std::string at(int r, int c, std::size_t width) const {
    return row(r).substr(static_cast<std::size_t>(c - 1), width);
  }
  struct Placed {
    int row, col;
    std::string text;
  };
  void expectTexts(std::initializer_list<Placed> texts) const {
    for (const Placed& t : texts) EXPECT_EQ(at(t.row, t.col, t.text.size()), t.text) << t.text;
  }
  bool waitGone(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (term->screen().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The program's process id.
  pid_t pid() const {
    std::ifstream in(parent.path / "teeup.pid");
    pid_t p = 0;
    in >> p;
    return p;
  }
  void expectTerminalGivenBack() const {
    EXPECT_EQ(term->query("#{alternate_on}"), "0");
    EXPECT_EQ(term->query("#{cursor_flag}"), "1");
    EXPECT_EQ(term->screen().find("Handicapping"), std::string::npos) << term->screen();
  }
};

TEST_F(ShellEndToEnd, BarAboutExitBoxAndYesGiveTheTerminalBackClean) {
  EXPECT_TRUE(std::regex_match(at(1, 1, 7), std::regex("[ 1][0-9]:[0-5][0-9][ap]m"))) << row(1);
  EXPECT_TRUE(std::regex_match(at(1, 73, 8), std::regex("[01][0-9]/[0-3][0-9]/[0-9]{2}")))
      << row(1);
  expectTexts({{3, 6, "Handicapping"},
               {3, 22, "Reports"},
               {3, 33, "Setup/Utilities"},
               {3, 52, "About"},
               {22, 1, "F1=Help\xB3"},
               {25, 35, "Version 1.00"}});

  term->keys({"a"});
  ASSERT_TRUE(term->waitFor("Fairway Scorebook")) << term->screen();
  expectTexts({{4, 32, "Fairway Scorebook"},
               {7, 27, "C:" + std::filesystem::canonical(club).string()},
               {12, 34, "C,"},
               {19, 28, "Press Enter to Continue..."}});
  term->keys({"Enter"});
  ASSERT_TRUE(waitGone("Fairway Scorebook")) << term->screen();

  term->keys({"Escape"});
  ASSERT_TRUE(term->waitFor("You have selected to exit")) << term->screen();
  expectTexts({{10, 24, "You have selected to exit"},
               {10, 50, "TEEUP"},
               {11, 20, "Are you certain that you want to do this?"},
               {14, 23, "Yes.  I'm ready to exit the program."},
               {16, 27, "No.  I'm not finished yet."}});
  term->keys({"Enter"});
  ASSERT_TRUE(term->waitFor("teeup ended with 0")) << term->screen();
  expectTerminalGivenBack();
}

TEST_F(ShellEndToEnd, CtrlCEndsTheProgramThroughItsExitAndGivesTheTerminalBack) {
  term->keys({"h"});
  ASSERT_TRUE(term->waitFor("Multi-Form Scoring")) << term->screen();
  term->keys({"C-c"});
  ASSERT_TRUE(term->waitFor("teeup ended with 0")) << term->screen();
  expectTerminalGivenBack();
}

struct ShellSignals : ShellEndToEnd, ::testing::WithParamInterface<int> {};

TEST_P(ShellSignals, ATerminatingSignalEndsTheProgramThroughItsExit) {
  const pid_t p = pid();
  ASSERT_GT(p, 0);
  ASSERT_EQ(kill(p, GetParam()), 0);
  ASSERT_TRUE(term->waitFor("teeup ended with 0")) << term->screen();
  expectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(TermHupAndQuit, ShellSignals,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGUSR1),
                         [](const auto& p) { return std::string("SIG") + sigabbrev_np(p.param); });

}  // namespace
