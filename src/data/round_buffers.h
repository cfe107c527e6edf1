// A player, a resort or a course read into its buffer by number, the one way
// every screen and report looks one up. Each is true when the record exists;
// when it does not, its buffer is left blank, so that no other record's
// fields are shown or saved under the number asked for.
#pragma once

#include <cstdint>

#include "data/app.h"

namespace data {

bool readPlayer(data::App& app, std::int16_t number);
bool readResort(data::App& app, std::int16_t number);
bool readCourse(data::App& app, std::int16_t resort, std::int16_t number);

}  // namespace data
