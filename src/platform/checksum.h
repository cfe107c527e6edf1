// CKSUM: a LONG checksum of a record's bytes. Equal checksums tell a form
// that its record did not change while it was open.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

std::int32_t CKSUM(std::string_view bytes);

}  // namespace platform
