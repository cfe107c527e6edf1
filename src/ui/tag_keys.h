// The tag keys of the report tag tables: the course report table tags in
// GLO.COURSETAGS, the player report table in GLO.TAGLIST. Each table tags
// records of its file by record number in a list of its own and changes no
// record.
#pragma once

#include "data/app.h"
#include "data/store.h"
#include "ui/browse.h"

namespace ui {

// The marker a row shows in front of its text: the sun (code page 437
// character 15) when record r is in the list, else a blank.
char tagMarker(const data::TagList& tags, data::RecNo r);

// One key of a tag table over its list. Grey +, grey * and
// grey - tag, reverse and untag the highlighted record, then move down one
// row; Alt-T untags everything and tags every record of the list, Alt-F
// reverses the tag of every record of the list, both under the "Working!"
// box; Alt-U untags everything. The page is repainted with the new markers.
// False for any other key.
bool tagKey(data::App& app, data::TagList& tags, Browse& list, int k);

}  // namespace ui
