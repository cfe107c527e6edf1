// The ncurses terminal end to end: the demo program in a real terminal
// (tmux), its frame and colours as the terminal shows them, keys as tmux
// sends them, and the terminal given back on every way the program ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "e2e/tmux.h"

namespace e2e {
namespace {

// Runs the demo from a shell that reports afterwards how it ended and
// whether the terminal modes are as they were before, then stays, so that
// the terminal's state can be read.
const std::string kDemoCommand = std::string("b=$(stty -g); '") + FAIRWAY_TERM_DEMO_BIN +
                                 "'; s=$?; a=$(stty -g); "
                                 "[ \"$a\" = \"$b\" ] && t=same || t=changed; "
                                 "echo \"after: status $s, tty $t\"; sleep 60";

TEST(TmuxSession, RunsACommandOnAPinnedTerminalAndSeesItEnd) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("stty size; echo \"$TERM $LANG $TZ\"; pwd; read line; exit 7", "/");
  ASSERT_TRUE(session.waitFor("25 80\nxterm-256color C.UTF-8 UTC\n/\n")) << session.screen();
  EXPECT_FALSE(session.ended());
  EXPECT_EQ(session.exitStatus(), -1);
  session.keys({"Enter"});
  ASSERT_TRUE(session.waitForEnd());
  EXPECT_EQ(session.exitStatus(), 7);
}

class TerminalE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    session_ = std::make_unique<TmuxSession>(kDemoCommand, std::filesystem::temp_directory_path());
    ASSERT_TRUE(session_->waitFor("last key:")) << session_->screen();
  }

  TmuxSession& term() { return *session_; }

  std::string lastKey() { return term().lines()[12].substr(0, 60); }

  bool showsKey(const std::string& name) { return term().waitFor("last key: " + name + " ", 2000); }

  pid_t demoPid() {
    const std::string row = term().lines()[5];
    return static_cast<pid_t>(std::stol(row.substr(row.find("pid ") + 4)));
  }

 private:
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalE2E, DrawsCodePage437AsUnicodeInColour) {
  const auto rows = term().lines();
  EXPECT_EQ(rows[3], "          ╔═ Terminal demo ════════════════════════════════╗");
  EXPECT_EQ(rows[6], "          ║ glyphs ☼↕↑↓→←░▒▓█é£                            ║");
  EXPECT_EQ(rows[9], "          ║ │ single box       │                           ║");
  EXPECT_EQ(rows[14], "          ╚════════════════════════════════════════════════╝");
  const std::string styled = term().styledLines()[3];
  // White on blue for the frame, yellow for the title.
  EXPECT_NE(styled.find("44m\xe2\x95\x94"), std::string::npos) << styled;
  EXPECT_NE(styled.find("93m Terminal demo"), std::string::npos) << styled;
}

struct SentKey {
  const char* tmuxName;
  const char* decoded;
};

TEST_F(TerminalE2E, DecodesTheKeysTmuxSends) {
  const SentKey keys[] = {
      {"F1", "F1"},
      {"F5", "F5"},
      {"F10", "F10"},
      {"Up", "Up"},
      {"Home", "Home"},
      {"End", "End"},
      {"NPage", "PgDn"},
      {"IC", "Ins"},
      {"DC", "Del"},
      {"BTab", "Shift-Tab"},
      {"C-Left", "Ctrl-Left"},
      {"C-Home", "Ctrl-Home"},
      {"C-PgUp", "Ctrl-PgUp"},
      {"M-t", "Alt-T"},
      {"M-F6", "Alt-F6"},
      {"KP+", "Grey+"},
      {"KP*", "Grey*"},
      {"C-r", "Ctrl-R"},
      {"BSpace", "Backspace"},
      {"Enter", "Enter"},
      {"C-Space", "Ctrl-Space"},
      {"C-j", "Ctrl-J"},
      {"M-NPage", "Ctrl-PgDn"},
      {"M-Left", "Ctrl-Left"},
      {"S-F1", "Alt-F1"},
  };
  for (const SentKey& k : keys) {
    term().keys({k.tmuxName});
    EXPECT_TRUE(showsKey(k.decoded)) << k.tmuxName << " shows " << lastKey();
  }
  term().type("\xc3\xa9");
  EXPECT_TRUE(showsKey("'é'")) << lastKey();
  term().bytes("\x1b[13;5u");
  EXPECT_TRUE(showsKey("Ctrl-Enter")) << lastKey();
  term().bytes("\x1b[[B");
  EXPECT_TRUE(showsKey("F2")) << lastKey();
}

TEST_F(TerminalE2E, TooSmallATerminalShowsAMessageUntilEnlarged) {
  term().resize(60, 20);
  EXPECT_TRUE(term().waitFor("Fairway Scorebook needs a terminal of at least 80 x 25"))
      << term().screen();
  EXPECT_TRUE(term().waitFor("please enlarge the window"));
  term().keys({"F5"});
  term().resize(80, 25);
  ASSERT_TRUE(term().waitFor("╔═ Terminal demo")) << term().screen();
  EXPECT_EQ(term().screen().find("needs a terminal"), std::string::npos);
  EXPECT_NE(lastKey().find("last key:  "), std::string::npos)
      << "a key typed while the message showed came through: " << lastKey();
  term().keys({"F6"});
  EXPECT_TRUE(showsKey("F6")) << lastKey();
}

struct WayOut {
  const char* name;
  std::function<void(TmuxSession&, pid_t)> end;
  int status;
  const char* message;  // what the program says on the restored screen
};

class TerminalGivenBack : public TerminalE2E, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TerminalGivenBack, OnEveryWayOut) {
  const WayOut& way = GetParam();
  way.end(term(), demoPid());
  const std::string after = "after: status " + std::to_string(way.status) + ", tty same";
  ASSERT_TRUE(term().waitFor(after)) << term().screen();
  const std::string screen = term().screen();
  EXPECT_NE(screen.find(way.message), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Terminal demo"), std::string::npos) << "the demo's screen stayed:\n"
                                                             << screen;
  EXPECT_EQ(term().query("#{alternate_on}"), "0");
  EXPECT_EQ(term().query("#{cursor_flag}"), "1");
  EXPECT_EQ(term().query("#{keypad_flag}"), "0");
  EXPECT_EQ(term().query("#{keypad_cursor_flag}"), "0");
}

std::function<void(TmuxSession&, pid_t)> pressing(const char* name) {
  return [name](TmuxSession& session, pid_t) { session.keys({name}); };
}

std::function<void(TmuxSession&, pid_t)> signalling(int sig) {
  return [sig](TmuxSession&, pid_t pid) { kill(pid, sig); };
}

const WayOut kWaysOut[] = {
    {"Esc", pressing("Escape"), 0, "demo: done"},
    {"CtrlC", pressing("C-c"), 3, "demo: break"},
    {"SIGINT", signalling(SIGINT), 3, "demo: break"},
    {"SIGTERM", signalling(SIGTERM), 3, "demo: break"},
    {"SIGHUP", signalling(SIGHUP), 3, "demo: break"},
    {"SIGQUIT", signalling(SIGQUIT), 3, "demo: break"},
    {"UncaughtException", pressing("C-x"), 134, "an exception nobody catches"},
    {"Crash", pressing("C-v"), 139, "after:"},
};

void PrintTo(const WayOut& way, std::ostream* os) {
  *os << way.name;
}

std::string wayName(const ::testing::TestParamInfo<WayOut>& p) {
  return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalGivenBack, ::testing::ValuesIn(kWaysOut), wayName);

}  // namespace
}  // namespace e2e
