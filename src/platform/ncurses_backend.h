// The real terminal: ncursesw draws the screen on a UTF-8 terminal, and the
// keyboard's raw bytes go through the key decoder (ncurses' own key reading
// is not used, so every terminal is decoded by the one table).
//
// The terminal is given back as it was on every way out: the destructor or
// shutdown(), an uncaught exception, and the crash signals (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT and the other core-dumping ones), which restore it
// and then end the program as the signal would. SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and the other signals that would end the program only raise a flag:
// readKey returns key::Break so that the program runs its exit procedure and
// closes its files. SIGPIPE is ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/keydecoder.h"
#include "platform/screen.h"

namespace platform {

class NcursesBackend : public Backend {
 public:
  // Takes over the terminal on stdin and stdout. Throws std::runtime_error
  // when they are not a terminal or it cannot be set up, std::logic_error
  // when another NcursesBackend holds the terminal.
  NcursesBackend();
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  // Gives the terminal back; later calls do nothing.
  void shutdown();

  // Draws the cells that changed since the last call. On a terminal smaller
  // than 80 x 25 the screen is kept and shown once the terminal is enlarged.
  void present(const Screen& screen) override;
  // While the terminal is too small only key::Break comes through.
  int readKey(int timeoutMs) override;
  void beep() override;
  std::int64_t monotonicMs() override;

 private:
  struct Shown {
    Cell cell;
    bool valid = false;
  };

  void handleResize();
  void draw();
  void drawTooSmall();
  void placeCursor();
  // Reads what stdin holds into the decoder; false when the terminal is gone.
  bool readInput();
  short pairFor(int fg, int bg);

  bool active_ = false;
  void* screenHandle_ = nullptr;  // the ncurses SCREEN
  KeyDecoder decoder_;
  std::int64_t lastByteMs_ = 0;
  bool hungUp_ = false;
  bool tooSmall_ = false;
  Screen wanted_;
  std::vector<Shown> shown_;
  int cursorShown_ = -1;  // curs_set state last set
  int colourMode_ = 0;    // 0 none, 8 or 16 colours
  std::vector<short> pairs_;
  short nextPair_ = 1;
};

}  // namespace platform
