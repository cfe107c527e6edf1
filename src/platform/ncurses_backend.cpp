#include "platform/ncurses_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/cp437.h"
#include "platform/keys.h"

// Functions only: the curses macros (clear, erase, timeout, box...) would
// clash with ordinary member names.
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace platform {

namespace {

constexpr std::wstring_view kTooSmall =
    L"Fairway Scorebook needs a terminal of at least 80 x 25 \u2014 please enlarge the window";

// What the signal handlers use. Everything is in place before a handler can
// run, and the handlers only read it.
termios gSavedTermios;
char gReset[512];
volatile std::sig_atomic_t gResetLength = 0;
volatile std::sig_atomic_t gStopSignal = 0;
volatile std::sig_atomic_t gResized = 0;
int gWakeRead = -1;
int gWakeWrite = -1;

std::atomic<bool> gInUse{false};

// Every signal whose default ends the program quietly; SIGPIPE is ignored
// instead, so that a closed pipe or socket is a failed write, not an end.
constexpr int kStopSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL, SIGABRT,
                                 SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};
struct sigaction gPreviousStop[std::size(kStopSignals)];
struct sigaction gPreviousCrash[std::size(kCrashSignals)];
struct sigaction gPreviousWinch;
struct sigaction gPreviousPipe;
std::terminate_handler gPreviousTerminate = nullptr;

// A crash from a stack overflow still needs a stack to restore the terminal on.
alignas(16) char gCrashStack[64 * 1024];
stack_t gPreviousCrashStack;

void wake() {
  int saved = errno;
  [[maybe_unused]] ssize_t n = write(gWakeWrite, "", 1);
  errno = saved;
}

// Async-signal-safe: write() and tcsetattr() only. The sequences go out once:
// the end of the alternate screen puts the cursor back where the program
// started, and a second time would move it over what was written since (the
// message of an uncaught exception, say).
void restoreFromSignal() {
  std::size_t length = static_cast<std::size_t>(gResetLength);
  gResetLength = 0;
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = write(STDOUT_FILENO, gReset + done, length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedTermios);
}

void onStopSignal(int sig) {
  gStopSignal = sig;
  wake();
}

void onResize(int) {
  gResized = 1;
  wake();
}

// Installed with SA_RESETHAND and SA_NODEFER: raising again ends the program
// the way the signal would have.
void onCrash(int sig) {
  restoreFromSignal();
  raise(sig);
}

void onTerminate() {
  restoreFromSignal();
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

void installHandlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = onStopSignal;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &sa, &gPreviousStop[i]);
  }
  sa.sa_handler = onResize;
  sigaction(SIGWINCH, &sa, &gPreviousWinch);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &sa, &gPreviousPipe);

  stack_t stack{};
  stack.ss_sp = gCrashStack;
  stack.ss_size = sizeof gCrashStack;
  sigaltstack(&stack, &gPreviousCrashStack);
  sa.sa_handler = onCrash;
  sa.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &sa, &gPreviousCrash[i]);
  }
  gPreviousTerminate = std::set_terminate(onTerminate);
}

void removeHandlers() {
  std::set_terminate(gPreviousTerminate);
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &gPreviousCrash[i], nullptr);
  }
  sigaltstack(&gPreviousCrashStack, nullptr);
  sigaction(SIGPIPE, &gPreviousPipe, nullptr);
  sigaction(SIGWINCH, &gPreviousWinch, nullptr);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &gPreviousStop[i], nullptr);
  }
}

void closeWakePipe() {
  close(gWakeRead);
  close(gWakeWrite);
  gWakeRead = gWakeWrite = -1;
}

void drainWakePipe() {
  char buf[64];
  while (read(gWakeRead, buf, sizeof buf) > 0) {
  }
}

const char* capability(const char* name) {
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// The strings that give the terminal back, written raw by the signal
// handlers; padding marks ($<5>) are left out.
void prepareResetSequence() {
  std::string reset;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    const char* s = capability(name);
    for (; s != nullptr && *s != '\0'; ++s) {
      const char* end = s[0] == '$' && s[1] == '<' ? std::strchr(s, '>') : nullptr;
      if (end != nullptr) {
        s = end;
      } else {
        reset += *s;
      }
    }
  }
  std::size_t length = std::min(reset.size(), sizeof gReset);
  std::memcpy(gReset, reset.data(), length);
  gResetLength = static_cast<std::sig_atomic_t>(length);
}

// The keyboard's bytes exactly as typed: all eight bits, no signals from
// Ctrl-C or Ctrl-Z, no flow control on Ctrl-S and Ctrl-Q, no CR to LF. (Not
// curses' meta(): it asks xterm to send Alt as the eighth bit, not as Esc.)
void rawInput() {
  termios t{};
  tcgetattr(STDIN_FILENO, &t);
  t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

// Wide characters need a UTF-8 character type; numbers keep the "C" locale.
void useUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

short cursesColour(int c) {
  static constexpr short base[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(base[c & 7] + (c >= 8 ? 8 : 0));
}

std::runtime_error unusableTerminal() {
  const char* term = std::getenv("TERM");
  return std::runtime_error(std::string("cannot drive the terminal type \"") +
                            (term != nullptr ? term : "") + "\"");
}

std::vector<std::wstring_view> wrap(std::wstring_view text, std::size_t width) {
  std::vector<std::wstring_view> lines;
  while (!text.empty()) {
    std::size_t cut = text.size();
    if (cut > width) {
      cut = text.rfind(L' ', width);
      if (cut == std::wstring_view::npos || cut == 0) cut = width;
    }
    lines.push_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  }
  return lines;
}

}  // namespace

NcursesBackend::NcursesBackend() {
  if (gInUse.exchange(true)) throw std::logic_error("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    gInUse = false;
    throw std::runtime_error("Fairway Scorebook must be started in a terminal");
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    gInUse = false;
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
  tcgetattr(STDIN_FILENO, &gSavedTermios);
  useUtf8();
  // Installed first, so that ncurses keeps its own hands off these signals.
  installHandlers();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    removeHandlers();
    closeWakePipe();
    gInUse = false;
    throw unusableTerminal();
  }
  screenHandle_ = screen;
  active_ = true;
  // A terminal that cannot place the cursor (dumb, a printer) cannot show a screen.
  if (capability("cup") == nullptr) {
    shutdown();
    throw unusableTerminal();
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  rawInput();
  def_prog_mode();
  if (has_colors()) {
    start_color();
    colourMode_ = COLORS >= 16 ? 16 : 8;
    pairs_.assign(16 * 8, 0);
  }
  // Application keypad mode, for the grey keypad keys; ncurses sends it in
  // turn with its own output and takes it back in endwin().
  keypad(stdscr, TRUE);
  prepareResetSequence();
  shown_.assign(Screen::Rows * Screen::Cols, Shown{});
  handleResize();
}

NcursesBackend::~NcursesBackend() {
  shutdown();
}

void NcursesBackend::shutdown() {
  if (!active_) return;
  active_ = false;
  removeHandlers();
  gResetLength = 0;
  curs_set(1);
  endwin();
  delscreen(static_cast<SCREEN*>(screenHandle_));
  screenHandle_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedTermios);
  closeWakePipe();
  gStopSignal = 0;
  gInUse = false;
}

void NcursesBackend::present(const Screen& screen) {
  if (!active_ || hungUp_) return;
  wanted_ = screen;
  if (gResized) {
    handleResize();
  } else if (!tooSmall_) {
    draw();
  }
}

int NcursesBackend::readKey(int timeoutMs) {
  const std::int64_t start = monotonicMs();
  for (;;) {
    if (std::sig_atomic_t sig = gStopSignal; sig != 0 || hungUp_) {
      // Ctrl-C by signal breaks once; a terminate or a hang-up stays.
      if (sig == SIGINT) gStopSignal = 0;
      return key::Break;
    }
    if (gResized) handleResize();
    while (decoder_.hasKey()) {
      int k = decoder_.next();
      if (!tooSmall_ || k == key::Break) return k;
    }

    std::int64_t now = monotonicMs();
    std::int64_t wait = timeoutMs < 0 ? -1 : std::max<std::int64_t>(0, timeoutMs - (now - start));
    if (decoder_.incomplete()) {
      std::int64_t left =
          std::max<std::int64_t>(0, lastByteMs_ + KeyDecoder::SequenceTimeoutMs - now);
      wait = wait < 0 ? left : std::min(wait, left);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakeRead, POLLIN, 0}};
    int ready = poll(fds, 2, static_cast<int>(wait));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if ((fds[1].revents & POLLIN) != 0) drainWakePipe();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (!readInput()) hungUp_ = true;
      continue;
    }
    now = monotonicMs();
    if (decoder_.incomplete() && now - lastByteMs_ >= KeyDecoder::SequenceTimeoutMs) {
      decoder_.timeout();
      continue;
    }
    if (timeoutMs >= 0 && now - start >= timeoutMs) return key::None;
  }
}

void NcursesBackend::beep() {
  if (active_) ::beep();
}

std::int64_t NcursesBackend::monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool NcursesBackend::readInput() {
  char buf[256];
  ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) {
    decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
    lastByteMs_ = monotonicMs();
    return true;
  }
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

void NcursesBackend::handleResize() {
  gResized = 0;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  tooSmall_ = LINES < Screen::Rows || COLS < Screen::Cols;
  for (Shown& s : shown_) s.valid = false;
  cursorShown_ = -1;
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall_) {
    drawTooSmall();
  } else {
    draw();
  }
}

void NcursesBackend::draw() {
  for (int r = 1; r <= Screen::Rows; ++r) {
    for (int c = 1; c <= Screen::Cols; ++c) {
      const Cell& cell = wanted_.at(r, c);
      Shown& shown = shown_[static_cast<std::size_t>((r - 1) * Screen::Cols + (c - 1))];
      if (shown.valid && shown.cell == cell) continue;
      const int fg = fgOf(cell.attr);
      const int bg = bgOf(cell.attr);
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (colourMode_ == 16) {
        pair = pairFor(fg, bg);
      } else if (colourMode_ == 8) {
        pair = pairFor(fg & 7, bg);
        if (fg >= 8) attrs |= A_BOLD;
      } else {
        if (bg != Black) attrs |= A_REVERSE;
        if (fg >= 8) attrs |= A_BOLD;
      }
      const wchar_t text[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.ch)), L'\0'};
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvwadd_wch(stdscr, r - 1, c - 1, &cc);
      shown = {cell, true};
    }
  }
  placeCursor();
  wrefresh(stdscr);
}

void NcursesBackend::placeCursor() {
  const int visible = wanted_.cursorVisible() ? 1 : 0;
  if (visible != cursorShown_) {
    curs_set(visible);
    cursorShown_ = visible;
  }
  if (visible != 0) {
    wmove(stdscr, std::clamp(wanted_.cursorRow(), 1, Screen::Rows) - 1,
          std::clamp(wanted_.cursorCol(), 1, Screen::Cols) - 1);
  }
}

void NcursesBackend::drawTooSmall() {
  const auto lines = wrap(kTooSmall, static_cast<std::size_t>(std::max(COLS, 1)));
  const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = static_cast<int>(lines[i].size());
    mvwaddnwstr(stdscr, top + static_cast<int>(i), std::max(0, (COLS - width) / 2), lines[i].data(),
                width);
  }
  curs_set(0);
  cursorShown_ = 0;
  wrefresh(stdscr);
}

short NcursesBackend::pairFor(int fg, int bg) {
  short& pair = pairs_[static_cast<std::size_t>(fg + 16 * bg)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, cursesColour(fg), cursesColour(bg));
    pair = nextPair_++;
  }
  return pair;
}

}  // namespace platform
