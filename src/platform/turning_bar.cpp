/*
 * Puts the current frame on the screen at every turn, but refreshes the console only when 50 ms or
 * more have passed since the last refresh.
 */
#include "platform/turning_bar.h"

namespace platform {

namespace {

constexpr std::int64_t ShowEveryMs = 50;

}  // namespace

TurningBar::TurningBar(Console& con, Attr a, std::vector<Spot> spots)
    : con_(con), attr_(a), spots_(std::move(spots)) {
  con_.screen().hideCursor();
  draw();
  con_.refresh();
  shownAt_ = con_.nowMs();
}

void TurningBar::draw() {
  // The remainder repeats the frames: step 5 shows frame 1.
  for (const Spot& s : spots_) con_.screen().put(s.row, s.col, s.frames[step_ % 4], attr_);
}

void TurningBar::turn() {
  ++step_;
  draw();
  const std::int64_t now = con_.nowMs();
  if (now - shownAt_ >= ShowEveryMs) {
    con_.refresh();
    shownAt_ = now;
  }
}

}  // namespace platform
