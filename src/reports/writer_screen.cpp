#include "reports/writer_screen.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace reports {

namespace key = platform::key;

namespace {

// Drawing the counters after every block would cost a report of thousands
// of pages its time.
constexpr std::int64_t ShowEveryMs = 100;

class BuildingReport {
 public:
  explicit BuildingReport(data::App& app)
      : win_(app.con.screen(), 9, 25, 8, 31, platform::Frame::Double, platform::palette::Window) {
    win_.put(2, 9, "Building report", platform::palette::Title);
    win_.put(4, 6, "Page");
    win_.put(4, 17, "Line");
    win_.put(6, 6, "(Press ESC to Cancel)");
    app.con.screen().hideCursor();
  }

  void show(int page, int line) {
    win_.put(4, 11, platform::padOrCut(std::to_string(page), 5));
    win_.put(4, 22, platform::padOrCut(std::to_string(line), 5));
  }

 private:
  platform::Window win_;
};

struct Shown {
  std::optional<BuildingReport> window;
  std::int64_t shownAt = 0;
  std::optional<std::int64_t> lookedAt;  // when the keyboard was read last
};

}  // namespace

WriterHooks writerScreen(data::App& app) {
  auto shown = std::make_shared<Shown>();
  WriterHooks hooks;
  hooks.progress = [&app, shown](int page, int line) {
    const std::int64_t now = app.con.nowMs();
    if (shown->window && now - shown->shownAt < ShowEveryMs) return;
    if (!shown->window) shown->window.emplace(app);
    shown->window->show(page, line);
    app.con.refresh();
    shown->shownAt = now;
  };
  hooks.stop = [&app, shown] {
    const std::int64_t now = app.con.nowMs();
    if (shown->lookedAt && now - *shown->lookedAt < app.keyCheckMs) return false;
    shown->lookedAt = now;
    while (app.con.keyWaiting()) {
      const int k = app.con.getKey();
      if (k == key::Esc || k == key::CtrlEsc) return true;
    }
    return false;
  };
  hooks.failed = [&app](const std::string& why) {
    reportFailure(app, "The report cannot be written:", why);
  };
  hooks.done = [shown] { shown->window.reset(); };
  return hooks;
}

void reportFailure(data::App& app, const std::string& what, const std::string& why) {
  platform::messageBox(app.con, {what, why, "", "Press any key to return."});
}

}  // namespace reports
