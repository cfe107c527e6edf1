#include "handicap/rounds.h"

#include "handicap/course_handicap.h"

namespace handicap {

void setNote(data::App& app, std::string_view text) {
  const std::size_t width = decltype(app.X_T.NOTE)::size;
  app.X_T.NOTE = text.size() < width ? std::string(width - text.size(), ' ') + std::string(text)
                                     : std::string(text);
}

PlayerUpdate::PlayerUpdate(data::App& app, std::int16_t p) : app_(app) {
  app.PLA.NUMBER = p;
  found_ = app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
  if (found_) {
    recno_ = app.PLAYER.pointer();
    asRead_ = app.PLAYER.image();
  } else {
    app.PLAYER.clear();
  }
}

void PlayerUpdate::save() {
  if (!found_) return;
  setCourseHandicaps(app_.PLA, homeSlope(app_));
  if (app_.PLAYER.image() != asRead_) app_.PLAYER.put(recno_);
}

}  // namespace handicap
