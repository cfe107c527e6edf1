#include "e2e/tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

struct Run {
  int status = -1;
  std::string out;
};

// The environment tmux itself runs in: a UTF-8 locale, a plain shell, and no
// trace of a tmux the tests may be running under.
std::vector<std::string> tmuxEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view v(*e);
    bool replaced = v.starts_with("TMUX=") || v.starts_with("TMUX_PANE=") ||
                    v.starts_with("LANG=") || v.starts_with("LC_") || v.starts_with("SHELL=");
    if (!replaced) env.emplace_back(v);
  }
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  env.emplace_back("SHELL=/bin/sh");
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

Run run(std::vector<std::string> argv) {
  Run result;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> env = tmuxEnvironment();
  auto args = pointers(argv);
  auto envp = pointers(env);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
      result.out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(out[0]);
  return result;
}

std::string uniqueSocket() {
  static std::atomic<int> counter{0};
  return "fairway-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

template <typename Done>
bool waitUntil(int timeoutMs, Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

constexpr const char* kSession = "e2e";

}  // namespace

bool TmuxSession::available() {
  return run({"tmux", "-V"}).status == 0;
}

TmuxSession::TmuxSession(const std::string& command, const std::filesystem::path& dir)
    : socket_(uniqueSocket()),
      statusFile_(std::filesystem::temp_directory_path() / (socket_ + ".status")) {
  // The shell notes the command's status itself: tmux's own note of it is
  // not always there when the pane has died.
  const std::string status = statusFile_.string();
  const std::string wrapped = "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC; (" +
                              command + "\n); echo $? > '" + status + ".new' && mv '" + status +
                              ".new' '" + status + "'";
  // No status line, so the pane is the whole 80 x 25; a dead pane stays
  // readable and adds no line of its own.
  tmux({"start-server",
        ";",
        "set-option",
        "-g",
        "status",
        "off",
        ";",
        "set-option",
        "-g",
        "remain-on-exit",
        "on",
        ";",
        "set-option",
        "-gq",
        "remain-on-exit-format",
        "",
        ";",
        "new-session",
        "-d",
        "-s",
        kSession,
        "-x",
        std::to_string(Cols),
        "-y",
        std::to_string(Rows),
        "-c",
        dir.string(),
        wrapped});
}

TmuxSession::~TmuxSession() {
  tmux({"kill-server"}, false);
  std::error_code ec;
  std::filesystem::remove(statusFile_, ec);
}

void TmuxSession::keys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> args{"send-keys", "-t", kSession};
  for (std::string_view n : names) args.emplace_back(n);
  tmux(std::move(args));
}

void TmuxSession::type(std::string_view text) {
  tmux({"send-keys", "-t", kSession, "-l", std::string(text)});
}

void TmuxSession::bytes(std::string_view raw) {
  std::vector<std::string> args{"send-keys", "-t", kSession, "-H"};
  for (char c : raw) {
    auto b = static_cast<unsigned char>(c);
    args.push_back({"0123456789abcdef"[b >> 4], "0123456789abcdef"[b & 15]});
  }
  tmux(std::move(args));
}

std::vector<std::string> TmuxSession::lines() const {
  return capture(false);
}

std::vector<std::string> TmuxSession::styledLines() const {
  return capture(true);
}

std::vector<std::string> TmuxSession::capture(bool styled) const {
  std::vector<std::string> args{"capture-pane", "-p", "-t", kSession};
  if (styled) args.emplace_back("-e");
  std::string text = tmux(std::move(args));
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < text.size() && rows.size() < Rows) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(std::move(row));
    start = end + 1;
  }
  rows.resize(Rows);
  return rows;
}

std::string TmuxSession::screen() const {
  std::string out;
  for (const std::string& row : lines()) out += row + "\n";
  return out;
}

void TmuxSession::resize(int cols, int rows) {
  tmux({"resize-window", "-t", kSession, "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

bool TmuxSession::waitFor(std::string_view text, int timeoutMs) const {
  return waitUntil(timeoutMs, [&] { return screen().find(text) != std::string::npos; });
}

bool TmuxSession::waitForEnd(int timeoutMs) const {
  return waitUntil(timeoutMs, [&] { return ended(); });
}

bool TmuxSession::ended() const {
  return exitStatus() >= 0;
}

int TmuxSession::exitStatus() const {
  std::ifstream in(statusFile_);
  int status = -1;
  in >> status;
  return in ? status : -1;
}

std::string TmuxSession::query(std::string_view format) const {
  std::string out = tmux({"display-message", "-p", "-t", kSession, std::string(format)});
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string TmuxSession::tmux(std::vector<std::string> args, bool mustSucceed) const {
  args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
  Run r = run(std::move(args));
  if (mustSucceed && r.status != 0) throw std::runtime_error("tmux failed on server " + socket_);
  return r.out;
}

}  // namespace e2e
