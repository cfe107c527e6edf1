// A program on a real terminal for end-to-end tests: a detached tmux session
// of exactly 80 x 25 with the terminal type, locale and time zone pinned,
// keys sent in, the screen read back as text.
//
// Each session runs its own tmux server, so tests neither see nor disturb any
// other tmux; the server ends with the session object.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class TmuxSession {
 public:
  static constexpr int Rows = 25;
  static constexpr int Cols = 80;
  static constexpr int DefaultWaitMs = 5000;

  // True when tmux can be run here.
  static bool available();

  // Runs `command` (shell command lines) in `dir` with TERM=xterm-256color,
  // LANG and LC_ALL C.UTF-8 and TZ=UTC. The pane stays readable after the
  // command ends. Throws std::runtime_error when tmux does not start it.
  TmuxSession(const std::string& command, const std::filesystem::path& dir);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux names: "Enter", "Escape", "F2", "C-c", "C-Left", "NPage", "M-x".
  void keys(std::initializer_list<std::string_view> names);
  // Text typed as it stands (UTF-8).
  void type(std::string_view text);
  // Bytes exactly as a terminal would send them.
  void bytes(std::string_view raw);

  // The pane's rows as UTF-8 text, trailing blanks removed.
  std::vector<std::string> lines() const;
  // The rows joined by newlines.
  std::string screen() const;
  // The rows with their colours and attributes as terminal escape sequences.
  std::vector<std::string> styledLines() const;

  // Gives the terminal another size, as when the user resizes the window.
  void resize(int cols, int rows);

  // Waits until `text` shows on the pane; false when it did not in time.
  bool waitFor(std::string_view text, int timeoutMs = DefaultWaitMs) const;
  // Waits until the command has ended; false when it did not in time.
  bool waitForEnd(int timeoutMs = DefaultWaitMs) const;
  bool ended() const;
  // The command's exit status once it has ended (128 + n after signal n, as
  // the shell gives it), else -1.
  int exitStatus() const;

  // A tmux format of the pane ("#{alternate_on}", "#{cursor_flag}", ...).
  std::string query(std::string_view format) const;

 private:
  // Runs tmux on this session's server and returns what it printed.
  std::string tmux(std::vector<std::string> args, bool mustSucceed = true) const;
  std::vector<std::string> capture(bool styled) const;

  std::string socket_;
  std::filesystem::path statusFile_;
};

}  // namespace e2e
