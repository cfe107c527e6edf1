#include "platform/checksum.h"

#include <array>

namespace platform {

namespace {
// CRC-32 (IEEE): any changed byte, and most changed runs, change the sum.
constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kTable = makeTable();
}  // namespace

std::int32_t CKSUM(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return static_cast<std::int32_t>(c ^ 0xFFFFFFFFu);
}

}  // namespace platform
