#include "platform/keydecoder.h"

#include <algorithm>
#include <iterator>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace platform {

namespace {

constexpr std::uint8_t Esc = 0x1B;

// Longest sequence kept for the table; a longer one is swallowed unread.
constexpr std::size_t MaxSequence = 16;

struct Sequence {
  std::string_view bytes;  // what follows the Esc
  int key;
};

// Normal and application cursor modes, xterm modifier forms (1;5 Ctrl, 1;3
// Alt, 13;5u and 27;5;13~ for modified Enter), rxvt forms (^ for Ctrl, Oc Od),
// the Linux console's [[A..[[E, and the keypad in application mode. Alt with
// a cursor key stands in for its Ctrl form (see withAlt).
constexpr Sequence kSequences[] = {
    {"[A", key::Up},
    {"[B", key::Down},
    {"[C", key::Right},
    {"[D", key::Left},
    {"OA", key::Up},
    {"OB", key::Down},
    {"OC", key::Right},
    {"OD", key::Left},
    {"[H", key::Home},
    {"[F", key::End},
    {"OH", key::Home},
    {"OF", key::End},
    {"[1~", key::Home},
    {"[4~", key::End},
    {"[7~", key::Home},
    {"[8~", key::End},
    {"[2~", key::Ins},
    {"[3~", key::Del},
    {"[5~", key::PgUp},
    {"[6~", key::PgDn},
    {"[Z", key::ShiftTab},

    {"[1;5C", key::CtrlRight},
    {"[1;5D", key::CtrlLeft},
    {"[1;5H", key::CtrlHome},
    {"[1;5F", key::CtrlEnd},
    {"[1;5~", key::CtrlHome},
    {"[4;5~", key::CtrlEnd},
    {"[5;5~", key::CtrlPgUp},
    {"[6;5~", key::CtrlPgDn},
    {"O5C", key::CtrlRight},
    {"O5D", key::CtrlLeft},
    {"Oc", key::CtrlRight},
    {"Od", key::CtrlLeft},
    {"[5^", key::CtrlPgUp},
    {"[6^", key::CtrlPgDn},
    {"[7^", key::CtrlHome},
    {"[8^", key::CtrlEnd},
    {"[5;3~", key::CtrlPgUp},
    {"[6;3~", key::CtrlPgDn},
    {"[1;3H", key::CtrlHome},
    {"[1;3F", key::CtrlEnd},
    {"[1;3D", key::CtrlLeft},
    {"[1;3C", key::CtrlRight},

    {"OP", key::f(1)},
    {"OQ", key::f(2)},
    {"OR", key::f(3)},
    {"OS", key::f(4)},
    {"[11~", key::f(1)},
    {"[12~", key::f(2)},
    {"[13~", key::f(3)},
    {"[14~", key::f(4)},
    {"[15~", key::f(5)},
    {"[17~", key::f(6)},
    {"[18~", key::f(7)},
    {"[19~", key::f(8)},
    {"[20~", key::f(9)},
    {"[21~", key::f(10)},
    {"[[A", key::f(1)},
    {"[[B", key::f(2)},
    {"[[C", key::f(3)},
    {"[[D", key::f(4)},
    {"[[E", key::f(5)},

    {"[1;3P", key::altF(1)},
    {"[1;3Q", key::altF(2)},
    {"[1;3R", key::altF(3)},
    {"[1;3S", key::altF(4)},
    {"O3P", key::altF(1)},
    {"O3Q", key::altF(2)},
    {"O3R", key::altF(3)},
    {"O3S", key::altF(4)},
    {"[15;3~", key::altF(5)},
    {"[17;3~", key::altF(6)},

    // Shift-F1 .. Shift-F6 for Alt-F1 .. Alt-F6, which desktops and the Linux
    // console keep for themselves; rxvt and the console send them as F11 .. F16.
    {"[1;2P", key::altF(1)},
    {"[1;2Q", key::altF(2)},
    {"[1;2R", key::altF(3)},
    {"[1;2S", key::altF(4)},
    {"[15;2~", key::altF(5)},
    {"[17;2~", key::altF(6)},
    {"[23~", key::altF(1)},
    {"[24~", key::altF(2)},
    {"[25~", key::altF(3)},
    {"[26~", key::altF(4)},
    {"[28~", key::altF(5)},
    {"[29~", key::altF(6)},

    {"[13;5u", key::CtrlEnter},
    {"[27;5;13~", key::CtrlEnter},
    {"[13;2u", key::ShiftEnter},
    {"[27;2;13~", key::ShiftEnter},
    {"[32;5u", key::CtrlSpace},
    {"[27;5;32~", key::CtrlSpace},

    {"Ok", key::GreyPlus},
    {"Ol", key::GreyPlus},  // the keypad's comma key where + stands (VT220 layout)
    {"Om", key::GreyMinus},
    {"Oj", key::GreyStar},
    {"Oo", '/'},
    {"OM", key::Enter},
    {"On", '.'},
    {"Op", '0'},
    {"Oq", '1'},
    {"Or", '2'},
    {"Os", '3'},
    {"Ot", '4'},
    {"Ou", '5'},
    {"Ov", '6'},
    {"Ow", '7'},
    {"Ox", '8'},
    {"Oy", '9'},
};

int lookup(std::string_view seq) {
  auto it = std::find_if(std::begin(kSequences), std::end(kSequences),
                         [&](const Sequence& s) { return s.bytes == seq; });
  return it == std::end(kSequences) ? key::None : it->key;
}

// A control byte outside an escape sequence. Return sends CR; LF comes only
// from Ctrl-J, which the report viewer uses.
int controlKey(std::uint8_t b) {
  switch (b) {
    case 0x00:
      return key::CtrlSpace;
    case 0x03:
      return key::Break;
    case 0x08:
      return key::Backspace;
    case 0x09:
      return key::Tab;
    case 0x0D:
      return key::Enter;
    case 0x7F:
      return key::Backspace;
    default:
      break;
  }
  if (b >= 0x01 && b <= 0x1A) return key::ctrl(static_cast<char>('a' + b - 1));
  return key::None;
}

// What a key becomes when an Esc came just before it; key::None when the
// program has no such key.
int withAlt(int k) {
  if ((k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z')) return key::alt(static_cast<char>(k));
  if (k >= key::f(1) && k <= key::f(6)) return key::altF(k - key::F1 + 1);
  switch (k) {
    case '+':
      return key::GreyPlus;
    case '-':
      return key::GreyMinus;
    case '*':
      return key::GreyStar;
    case key::Tab:
      return key::ShiftTab;  // the Linux console's Shift-Tab
    // Alt with a cursor key stands in for Ctrl where a terminal has no Ctrl form.
    case key::PgUp:
      return key::CtrlPgUp;
    case key::PgDn:
      return key::CtrlPgDn;
    case key::Home:
      return key::CtrlHome;
    case key::End:
      return key::CtrlEnd;
    case key::Left:
      return key::CtrlLeft;
    case key::Right:
      return key::CtrlRight;
    default:
      return key::None;
  }
}

bool isFinal(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t b) {
  switch (state_) {
    case State::Ground:
      ground(b);
      break;
    case State::Esc:
      escape(b);
      break;
    case State::EscEsc:
      doubleEscape(b);
      break;
    case State::Csi:
    case State::Ss3:
      sequence(b);
      break;
    case State::Utf8:
      utf8(b);
      break;
  }
}

void KeyDecoder::timeout() {
  State held = state_;
  state_ = State::Ground;
  switch (held) {
    case State::Ground:
      break;
    case State::Esc:
      emit(key::Esc);
      break;
    case State::EscEsc:
      emit(key::Esc);
      emit(key::Esc);
      break;
    case State::Csi:
    case State::Ss3:
      emit(unfinishedKey());
      break;
    case State::Utf8:
      emit(key::None);
      break;
  }
}

int KeyDecoder::next() {
  if (keys_.empty()) return key::None;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::ground(std::uint8_t b) {
  if (b == Esc) {
    state_ = State::Esc;
  } else if (b < 0x20 || b == 0x7F) {
    emit(controlKey(b));
  } else if (b < 0x80) {
    emit(b);
  } else if (b >= 0xC2 && b <= 0xF4) {
    utf8Left_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    codePoint_ = b & (0x3Fu >> utf8Left_);
    state_ = State::Utf8;
  } else {
    emit(key::None);
  }
}

void KeyDecoder::escape(std::uint8_t b) {
  switch (b) {
    case '[':
      startSequence(State::Csi, '[');
      break;
    case 'O':
      startSequence(State::Ss3, 'O');
      break;
    case Esc:
      state_ = State::EscEsc;
      break;
    default:
      state_ = State::Ground;
      alt_ = true;
      ground(b);
  }
}

// Esc Esc is Alt before a sequence (rxvt sends Alt-F1 so) or two Esc keys.
void KeyDecoder::doubleEscape(std::uint8_t b) {
  switch (b) {
    case '[':
    case 'O':
      alt_ = true;
      startSequence(b == '[' ? State::Csi : State::Ss3, static_cast<char>(b));
      break;
    case Esc:
      emit(key::Esc);
      break;
    default:
      emit(key::Esc);
      state_ = State::Esc;
      escape(b);
  }
}

// The bytes after Esc [ or Esc O: parameters up to a final byte.
void KeyDecoder::sequence(std::uint8_t b) {
  const bool csi = state_ == State::Csi;
  if (csi && seq_ == "[" && b == '[') {
    append(b);  // the Linux console's function keys: Esc [ [ A
  } else if (isFinal(b) || (csi && b == '$')) {
    // rxvt ends shifted keys with '$'.
    append(b);
    finishSequence();
  } else if (b >= (csi ? 0x20 : 0x30) && b <= 0x3F) {
    append(b);
  } else {
    // Not part of a sequence: what came so far is resolved as at a pause,
    // and b starts afresh.
    state_ = State::Ground;
    emit(unfinishedKey());
    feed(b);
  }
}

int KeyDecoder::unfinishedKey() const {
  return seq_ == "O" ? key::alt('o') : key::None;
}

void KeyDecoder::utf8(std::uint8_t b) {
  if ((b & 0xC0) != 0x80) {
    state_ = State::Ground;
    emit(key::None);
    feed(b);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (b & 0x3Fu);
  if (--utf8Left_ > 0) return;
  state_ = State::Ground;
  if (codePoint_ < 0x80) {  // an overlong form: no character at all
    emit(key::None);
    return;
  }
  // A character without a code, or the glyph of a control code (those codes
  // are keys), is still a character typed: the screen beeps at it.
  auto c = cp437::fromUnicode(codePoint_);
  emit(c && *c >= 32 ? *c : key::Foreign);
}

void KeyDecoder::startSequence(State s, char introducer) {
  state_ = s;
  seq_.assign(1, introducer);
  overlong_ = false;
}

void KeyDecoder::append(std::uint8_t b) {
  if (seq_.size() < MaxSequence) {
    seq_ += static_cast<char>(b);
  } else {
    overlong_ = true;
  }
}

void KeyDecoder::finishSequence() {
  state_ = State::Ground;
  emit(overlong_ ? key::None : lookup(seq_));
}

void KeyDecoder::emit(int k) {
  if (alt_) {
    alt_ = false;
    k = withAlt(k);
  }
  if (k != key::None) keys_.push_back(k);
}

}  // namespace platform
