/*
 * Checks the conversions between code page 437 and Unicode, first character by character and then
 * for whole UTF-8 strings. The glyph table pins individual mappings, while the round trips show
 * that no two codes from 1 to 255 share a character. Malformed or unmappable input must come out
 * as question marks.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Glyph {
  std::uint8_t code;
  char32_t unicode;
};

// The characters the screens draw with, and a few letters of each range.
const std::vector<Glyph> kGlyphs = {
    {201, U'╔'}, {205, U'═'}, {187, U'╗'}, {186, U'║'}, {200, U'╚'}, {188, U'╝'},      {204, U'╠'},
    {185, U'╣'}, {218, U'┌'}, {196, U'─'}, {191, U'┐'}, {179, U'│'}, {192, U'└'},      {217, U'┘'},
    {195, U'├'}, {180, U'┤'}, {197, U'┼'}, {176, U'░'}, {177, U'▒'}, {178, U'▓'},      {219, U'█'},
    {220, U'▄'}, {223, U'▀'}, {15, U'☼'},  {24, U'↑'},  {25, U'↓'},  {26, U'→'},       {27, U'←'},
    {18, U'↕'},  {17, U'◄'},  {16, U'►'},  {1, U'☺'},   {3, U'♥'},   {127, U'⌂'},      {130, U'é'},
    {156, U'£'}, {225, U'ß'}, {248, U'°'}, {253, U'²'}, {254, U'■'}, {255, U'\u00A0'}, {'A', U'A'},
};

TEST(Cp437, GlyphsMapToTheirUnicodeCharacters) {
  for (const Glyph& g : kGlyphs) {
    // The cast makes a failure print the code as a number, since a std::uint8_t streams as a
    // character.
    EXPECT_EQ(cp437::toUnicode(g.code), g.unicode) << int(g.code);
    EXPECT_EQ(cp437::fromUnicode(g.unicode), g.code) << int(g.code);
  }
}

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
  // Starts at 1 because code 0 is shown as a blank, and a blank maps back to code 32.
  for (int c = 1; c < 256; ++c) {
    auto code = static_cast<std::uint8_t>(c);
    EXPECT_EQ(cp437::fromUnicode(cp437::toUnicode(code)), code) << c;
  }
  EXPECT_EQ(cp437::toUnicode(0), U' ');
  EXPECT_EQ(cp437::fromUnicode(U'€'), std::nullopt);
  // The control character itself maps to code 27 as well, besides the arrow glyph that toUnicode
  // gives for it.
  EXPECT_EQ(cp437::fromUnicode(U'\x1b'), 0x1b);
}

// Leaves out code 0, which would not survive the trip through glyphs.
std::string allCodes() {
  std::string s;
  for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

TEST(Cp437, TextRoundTripsThroughUtf8EitherWay) {
  const std::string text = allCodes();
  for (auto controls : {cp437::Controls::Keep, cp437::Controls::Glyphs}) {
    EXPECT_EQ(cp437::fromUtf8(cp437::toUtf8(text, controls)), text);
  }
}

TEST(Cp437, ControlsAreKeptOrShownAsGlyphs) {
  // The bytes after "(s" are codes 15, 201 and 205. The default keeps the two control codes as
  // bytes, while Glyphs draws them as the arrow and the sun.
  const std::string text = "\x1b(s\x0f\xc9\xcd";
  EXPECT_EQ(cp437::toUtf8(text), "\x1b(s\x0f╔═");
  EXPECT_EQ(cp437::toUtf8(text, cp437::Controls::Glyphs), "←(s☼╔═");
  EXPECT_EQ(cp437::toUtf8("plain ascii"), "plain ascii");
}

TEST(Cp437, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
  // The literal is split because the 5 would otherwise be read as part of the hex escape before
  // it.
  EXPECT_EQ(cp437::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"
                            "5"),
            "Caf\x82 ?5");
  EXPECT_EQ(cp437::fromUtf8("\xf0\x9f\x98\x80!"), "?!");
  EXPECT_EQ(cp437::fromUtf8("a\xc3"
                            "b"),
            "a?b");
  // A stray continuation byte gives one mark, and a three-byte sequence cut after two bytes gives
  // one for each.
  EXPECT_EQ(cp437::fromUtf8("\x80x\xe2\x95"), "?x??");
}

}  // namespace
}  // namespace platform
