#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/case_names.h"
#include "support/key_names.h"

namespace platform {
namespace {

std::vector<int> drain(KeyDecoder& d) {
  std::vector<int> keys;
  while (d.hasKey()) keys.push_back(d.next());
  return keys;
}

std::vector<int> decodeWhole(std::string_view bytes) {
  KeyDecoder d;
  d.feed(bytes);
  return drain(d);
}

std::vector<int> decodeByteByByte(std::string_view bytes) {
  KeyDecoder d;
  std::vector<int> keys;
  for (char c : bytes) {
    d.feed(static_cast<std::uint8_t>(c));
    for (int k : drain(d)) keys.push_back(k);
  }
  return keys;
}

std::string names(const std::vector<int>& keys) {
  std::string out;
  for (int k : keys) out += (out.empty() ? "" : " ") + test::keyName(k);
  return out;
}

struct Case {
  std::string_view bytes;
  std::vector<int> keys;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << test::escaped(c.bytes) << " -> " << test::escaped(names(c.keys));
}

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
  return test::caseName(p.index, p.param.bytes);
}

// Complete input: every key comes out without waiting for a pause.
const std::vector<Case> kComplete = {
    {"a", {'a'}},
    {"Z9 ~", {'Z', '9', ' ', '~'}},
    {"\xc3\xa9", {130}},               // é
    {"\xc2\xbd\xc3\x91", {171, 165}},  // ½ Ñ
    {"\xe2\x95\x94", {201}},           // ╔ typed is the code page's box corner
    {"\xe2\x82\xac"
     "x",
     {key::Foreign, 'x'}},  // € has no code page 437 form
    {"\xf0\x9f\x98\x80"
     "y",
     {key::Foreign, 'y'}},             // neither has an emoji
    {"\xe2\x98\xba", {key::Foreign}},  // ☺ is the glyph of a control code
    {"\r", {key::Enter}},
    {"\n", {key::ctrl('j')}},
    {"\t", {key::Tab}},
    {"\x7f", {key::Backspace}},
    {"\x08", {key::Backspace}},
    {std::string_view("\0", 1), {key::CtrlSpace}},
    {"\x03", {key::Break}},
    {"\x01\x1a\x12", {key::ctrl('a'), key::ctrl('z'), key::ctrl('r')}},
    {"\x1c\x1d\x1e\x1f", {}},
    {"\x1b[A\x1b[B\x1b[C\x1b[D", {key::Up, key::Down, key::Right, key::Left}},
    {"\x1bOA\x1bOB\x1bOC\x1bOD", {key::Up, key::Down, key::Right, key::Left}},
    {"\x1b[H\x1b[F\x1bOH\x1bOF", {key::Home, key::End, key::Home, key::End}},
    {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {key::Home, key::End, key::Home, key::End}},
    {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {key::Ins, key::Del, key::PgUp, key::PgDn}},
    {"\x1b[Z", {key::ShiftTab}},
    {"\x1b[1;5C\x1b[1;5D\x1b[1;5H\x1b[1;5F",
     {key::CtrlRight, key::CtrlLeft, key::CtrlHome, key::CtrlEnd}},
    {"\x1b[5;5~\x1b[6;5~\x1b[1;5~\x1b[4;5~",
     {key::CtrlPgUp, key::CtrlPgDn, key::CtrlHome, key::CtrlEnd}},
    {"\x1bOc\x1bOd\x1b[5^\x1b[6^\x1b[7^\x1b[8^",
     {key::CtrlRight, key::CtrlLeft, key::CtrlPgUp, key::CtrlPgDn, key::CtrlHome, key::CtrlEnd}},
    {"\x1bOP\x1bOQ\x1bOR\x1bOS", {key::F1, key::F2, key::F3, key::F4}},
    {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {key::F1, key::F2, key::F3, key::F4, key::F5}},
    {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {key::F6, key::F7, key::F8, key::F9, key::F10}},
    {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {key::F1, key::F2, key::F3, key::F4, key::F5}},
    {"\x1b[1;3P\x1b[1;3Q\x1b[1;3R\x1b[1;3S\x1b[15;3~\x1b[17;3~",
     {key::altF(1), key::altF(2), key::altF(3), key::altF(4), key::altF(5), key::altF(6)}},
    {"\x1b\x1b[11~\x1b\x1b[17~", {key::altF(1), key::altF(6)}},  // rxvt
    {"\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[17;2~",
     {key::altF(1), key::altF(4), key::altF(5), key::altF(6)}},
    {"\x1b[23~\x1b[24~\x1b[25~\x1b[26~\x1b[28~\x1b[29~",
     {key::altF(1), key::altF(2), key::altF(3), key::altF(4), key::altF(5), key::altF(6)}},
    {"\x1b\t", {key::ShiftTab}},
    {"\x1b[5;3~\x1b[6;3~\x1b[1;3H\x1b[1;3F\x1b[1;3D\x1b[1;3C",
     {key::CtrlPgUp, key::CtrlPgDn, key::CtrlHome, key::CtrlEnd, key::CtrlLeft, key::CtrlRight}},
    {"\x1b\x1b[5~\x1b\x1b[6~\x1b\x1b[D", {key::CtrlPgUp, key::CtrlPgDn, key::CtrlLeft}},
    {"\x1bx\x1bT", {key::alt('x'), key::alt('t')}},
    {"\x1b+\x1b-\x1b*", {key::GreyPlus, key::GreyMinus, key::GreyStar}},
    {"\x1bOk\x1bOm\x1bOj", {key::GreyPlus, key::GreyMinus, key::GreyStar}},
    {"\x1bOl", {key::GreyPlus}},
    {"\x1bOM\x1bOp\x1bOy\x1bOn\x1bOo", {key::Enter, '0', '9', '.', '/'}},
    {"\x1b[13;5u\x1b[27;5;13~", {key::CtrlEnter, key::CtrlEnter}},
    {"\x1b[13;2u\x1b[27;2;13~", {key::ShiftEnter, key::ShiftEnter}},
    {"\x1b[32;5u", {key::CtrlSpace}},
    {"\x1b\x1b"
     "a",
     {key::Esc, key::alt('a')}},
    {"\x1b\x1b\x1bx", {key::Esc, key::Esc, key::alt('x')}},
};

class KeyDecoderComplete : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderComplete, DecodesWholeAndSplitInput) {
  const Case& c = GetParam();
  EXPECT_EQ(names(decodeWhole(c.bytes)), names(c.keys));
  EXPECT_EQ(names(decodeByteByByte(c.bytes)), names(c.keys));
  KeyDecoder d;
  d.feed(c.bytes);
  EXPECT_FALSE(d.incomplete());
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderComplete, ::testing::ValuesIn(kComplete), caseName);

// Sequences the program has no key for vanish whole, and what follows is intact.
const std::vector<std::string_view> kUnknown = {
    "\x1b[1;5A",   // Ctrl-Up
    "\x1b[3;5~",   // Ctrl-Del
    "\x1b[200~",   // paste start
    "\x1b[?1;2c",  // a device attribute report
    "\x1b[2$",     // rxvt Shift-Ins
    "\x1b[[Z",     // not a console function key
    "\x1bO5Z",     // unknown SS3 with a modifier
    "\x1b[E",      // keypad 5
    "\x1b[1;2A",   // Shift-Up
    "\x1b[24;3~",  // Alt-F12
    "\x1b[1;5P",   // Ctrl-F1
    "\x1b"
    "5",             // Alt-5
    "\x1b\r",        // Alt-Enter
    "\x1b\xc3\xa9",  // Alt-é
    "\x1b\x1b[A",    // Alt-Up on rxvt
    "\x1b[99999999999999999999999999999999999999;5~",
};

class KeyDecoderUnknown : public ::testing::TestWithParam<std::string_view> {};

TEST_P(KeyDecoderUnknown, IsSwallowedWhole) {
  std::string bytes = std::string(GetParam()) + "q";
  EXPECT_EQ(names(decodeWhole(bytes)), "'q'");
  EXPECT_EQ(names(decodeByteByByte(bytes)), "'q'");
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderUnknown, ::testing::ValuesIn(kUnknown),
                         [](const auto& p) { return test::caseName(p.index, p.param); });

// Input that could still grow: held until the pause, then resolved.
const std::vector<Case> kHeld = {
    {"\x1b", {key::Esc}},       {"\x1b\x1b", {key::Esc, key::Esc}},
    {"\x1bO", {key::alt('o')}}, {"\x1b[", {}},
    {"\x1b[1;5", {}},           {"\xc3", {}},
    {"\x1b\x1bO", {}},
};

class KeyDecoderHeld : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderHeld, WaitsForThePause) {
  const Case& c = GetParam();
  KeyDecoder d;
  d.feed(c.bytes);
  EXPECT_TRUE(d.incomplete());
  EXPECT_FALSE(d.hasKey());
  d.timeout();
  EXPECT_FALSE(d.incomplete());
  EXPECT_EQ(names(drain(d)), names(c.keys));
  d.feed("w");
  EXPECT_EQ(names(drain(d)), "'w'");
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderHeld, ::testing::ValuesIn(kHeld), caseName);

TEST(KeyDecoder, EscThenALetterAfterThePauseIsTwoKeys) {
  KeyDecoder d;
  d.feed("\x1b");
  d.timeout();
  d.feed("t");
  EXPECT_EQ(names(drain(d)), "Esc 't'");

  d.feed("\x1bt");
  EXPECT_EQ(names(drain(d)), "Alt-T");
}

TEST(KeyDecoder, ASequenceInterruptedByAControlByteKeepsTheByte) {
  EXPECT_EQ(names(decodeWhole("\x1b[1\r")), "Enter");
  EXPECT_EQ(names(decodeWhole("\x1bO\t")), "Alt-O Tab");
  EXPECT_EQ(names(decodeWhole("\xc3"
                              "a")),
            "'a'");
  EXPECT_EQ(names(decodeWhole("\x1b[1\x1b[B")), "Down");
}

TEST(KeyDecoder, PauseWithNothingHeldChangesNothing) {
  KeyDecoder d;
  d.feed("\x1b[A");
  d.timeout();
  EXPECT_EQ(names(drain(d)), "Up");
  EXPECT_EQ(d.next(), key::None);
}

}  // namespace
}  // namespace platform
