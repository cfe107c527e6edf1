// Code page 437, the character set of the screen cells and of every text
// field, and its mapping to Unicode for everything outside the program (the
// terminal, the SQLite record files).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp437 {

// The character a code page 437 byte shows on a text display: codes 1 to 31
// and 127 are the graphic glyphs (smiley, arrows, house), code 0 a blank.
char32_t toUnicode(std::uint8_t c);
// The byte that shows u (glyphs, and the control characters U+0001..U+001F and
// U+007F for their own codes); nothing when the code page has no such character.
std::optional<std::uint8_t> fromUnicode(char32_t u);

// How toUtf8 writes codes 1 to 31 and 127: as the control characters they are
// (printer control strings and tokens stay exact for other programs), or as
// the glyphs a display shows for them.
enum class Controls { Keep, Glyphs };

std::string toUtf8(std::string_view text, Controls controls = Controls::Keep);
// UTF-8 to code page 437. A character the code page lacks, and a malformed
// UTF-8 sequence, become '?'.
std::string fromUtf8(std::string_view utf8);

}  // namespace platform::cp437
