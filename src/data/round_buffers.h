// The records a round refers to, read into their buffers by number. Each is
// true when the record exists; when it does not, its buffer is left blank.
#pragma once

#include <cstdint>

#include "data/app.h"

namespace data {

bool readPlayer(data::App& app, std::int16_t number);
bool readResort(data::App& app, std::int16_t number);
bool readCourse(data::App& app, std::int16_t resort, std::int16_t number);

}  // namespace data
