// A small program on the real terminal, driven by the end-to-end tests: a
// double frame in colour with code page 437 glyphs, the name of each key it
// reads, and the ways out the tests try: Esc ends normally, a break (Ctrl-C,
// SIGINT, SIGTERM, SIGHUP) ends with status 3, Ctrl-X throws an exception
// nobody catches and Ctrl-V crashes.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/keys.h"
#include "platform/ncurses_backend.h"
#include "platform/screen.h"
#include "support/key_names.h"

using namespace platform;

int main() {
  NcursesBackend term;
  Screen screen;
  Window win(screen, 4, 11, 12, 50, Frame::Double, palette::Window);
  win.put(1, 3, " Terminal demo ", palette::Title);
  win.put(3, 3, "pid " + std::to_string(getpid()));
  win.put(4, 3, "glyphs \x0f\x12\x18\x19\x1a\x1b\xb0\xb1\xb2\xdb\x82\x9c");
  win.box(6, 3, 3, 20, Frame::Single);
  win.put(7, 5, "single box", palette::Field);
  win.put(10, 3, "last key:");
  for (;;) {
    term.present(screen);
    const int k = term.readKey(-1);
    if (k == key::Esc) break;
    if (k == key::Break) {
      term.shutdown();
      std::puts("demo: break");
      return 3;
    }
    if (k == key::ctrl('x')) throw std::runtime_error("demo: an exception nobody catches");
    if (k == key::ctrl('v')) std::raise(SIGSEGV);
    win.clear(10, 13, 36);
    win.put(10, 13, test::keyName(k), palette::Active);
  }
  term.shutdown();
  std::puts("demo: done");
  return 0;
}
