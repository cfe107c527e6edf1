#include "handicap/rounds.h"

#include "handicap/course_handicap.h"

namespace handicap {

PlayerUpdate::PlayerUpdate(data::App& app, std::int16_t p) : app_(app) {
  app.PLA.NUMBER = p;
  found_ = app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  if (found_) {
    asRead_ = app.PLAYER.image();
  } else {
    app.PLAYER.clear();
  }
}

void PlayerUpdate::save() {
  if (!found_) return;
  setCourseHandicaps(app_.PLA, homeSlope(app_));
  if (app_.PLAYER.image() != asRead_) app_.PLAYER.put();
}

}  // namespace handicap
