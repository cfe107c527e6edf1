// Turns the bytes a terminal sends for keys into the key codes of keys.h.
//
// One table serves xterm and its relatives, tmux and screen, and the Linux
// console. Bytes may arrive split anywhere. A sequence that could still grow
// is held until more bytes come or the caller reports a pause (timeout()):
// that is how a lone Esc is told from the start of a sequence, and Alt-O from
// the start of an SS3 sequence. Sequences the table does not know are
// swallowed whole; none of their bytes comes out as a character.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

class KeyDecoder {
 public:
  // How long the bytes of one sequence may lag behind each other.
  static constexpr int SequenceTimeoutMs = 50;

  void feed(std::string_view bytes);
  void feed(std::uint8_t byte);
  // No byte came for SequenceTimeoutMs: resolves whatever is held.
  void timeout();
  // True while bytes are held that may begin a longer sequence.
  bool incomplete() const { return state_ != State::Ground; }

  bool hasKey() const { return !keys_.empty(); }
  // The oldest decoded key not yet taken, or key::None.
  int next();

 private:
  enum class State { Ground, Esc, EscEsc, Csi, Ss3, Utf8 };

  void ground(std::uint8_t b);
  void escape(std::uint8_t b);
  void doubleEscape(std::uint8_t b);
  void sequence(std::uint8_t b);
  // What a sequence cut short stands for: Esc O alone is Alt-O, the rest nothing.
  int unfinishedKey() const;
  void utf8(std::uint8_t b);
  void startSequence(State s, char introducer);
  void append(std::uint8_t b);
  void finishSequence();
  // Emits k, or what k becomes with Alt when an Esc came before it.
  void emit(int k);

  State state_ = State::Ground;
  bool alt_ = false;
  std::string seq_;  // the sequence after its Esc
  bool overlong_ = false;
  char32_t codePoint_ = 0;
  int utf8Left_ = 0;
  std::deque<int> keys_;
};

}  // namespace platform
