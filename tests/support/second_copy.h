// A second copy of the program on a test club's directory, as another
// station of the club runs it: its own terminal, clock and App, its own
// connections to the same record files. A test runs its procedures in a
// step of the first copy's script, while the first waits for a key.
#pragma once

#include <filesystem>

#include "data/app.h"
#include "data/filemgr.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"

namespace testsupport {

struct SecondCopy {
  explicit SecondCopy(const std::filesystem::path& dir) : app(con, dir) {
    clock.fixToday(platform::date::fromYmd(2026, 12, 22));
    data::C_FILMGR(app, 0, 0);
  }
  ~SecondCopy() { app.filemgr.closeAll(); }
  SecondCopy(const SecondCopy&) = delete;
  SecondCopy& operator=(const SecondCopy&) = delete;

  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;
};

}  // namespace testsupport
