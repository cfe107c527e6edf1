// teeup: Fairway Scorebook on the terminal, for the club whose directory is
// the current directory.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "data/app.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/ncurses_backend.h"
#include "shell/teeup.h"

int main() {
  std::string failure;
  int status = 1;
  try {
    platform::NcursesBackend terminal;
    platform::Clock clock;
    platform::Console console(terminal, clock);
    data::App app(console, std::filesystem::current_path());
    status = shell::TEEUP(app);
  } catch (const std::exception& e) {
    // TEEUP has run the exit procedure and the terminal is given back by now.
    failure = e.what();
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "teeup: %s\n", failure.c_str());
    return 1;
  }
  return status;
}
