#include "handicap/rounds.h"

namespace handicap {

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
  if (found_ && app_.PLAYER.image() != asRead_) app_.PLAYER.put(recno_);
}

}  // namespace handicap
