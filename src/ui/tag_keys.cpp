#include "ui/tag_keys.h"

#include <functional>

#include "platform/keys.h"
#include "platform/turning_bar.h"

namespace ui {

namespace key = platform::key;

namespace {

// Works through every record of the list under the "Working!" box, with the
// turning bar at either side of the text turned at each record. The bar's
// right side shows a hyphen for its horizontal frame.
void working(data::App& app, Browse& list, const std::function<void(data::RecNo)>& f) {
  platform::Window box(app.con.screen(), 12, 35, 1, 12, platform::Frame::None,
                       platform::palette::Notice);
  box.put(1, 3, "Working!");
  platform::TurningBar bar(app.con, box.colours(),
                           {{12, 35}, {12, 46, {platform::cp437::VLine, '/', '-', '\\'}}});
  for (data::RecNo r : list.recordNumbers()) {
    bar.turn();
    f(r);
  }
}

}  // namespace

char tagMarker(const data::TagList& tags, data::RecNo r) {
  return tags.contains(r) ? static_cast<char>(platform::cp437::Sun) : ' ';
}

bool tagKey(data::App& app, data::TagList& tags, Browse& list, int k) {
  switch (k) {
    case key::GreyPlus:
    case key::GreyStar:
    case key::GreyMinus: {
      const data::RecNo r = list.highlighted();
      if (r == 0) return true;
      if (k == key::GreyPlus) tags.add(r);
      if (k == key::GreyStar) tags.toggle(r);
      if (k == key::GreyMinus) tags.remove(r);
      list.retext();
      list.down();
      return true;
    }
    case key::alt('T'):
      tags.clear();
      working(app, list, [&](data::RecNo r) { tags.add(r); });
      break;
    case key::alt('F'):
      working(app, list, [&](data::RecNo r) { tags.toggle(r); });
      break;
    case key::alt('U'):
      tags.clear();
      break;
    default:
      return false;
  }
  list.reload();
  return true;
}

}  // namespace ui
