// Readable names of keys for the tests' messages and expected texts ("F5",
// "Alt-T", "'a'").
#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/keys.h"

namespace test {

inline std::string keyName(int k) {
  namespace key = platform::key;
  static constexpr std::array<std::pair<int, const char*>, 30> names{{
      {key::None, "None"},
      {key::Enter, "Enter"},
      {key::Tab, "Tab"},
      {key::ShiftTab, "Shift-Tab"},
      {key::Esc, "Esc"},
      {key::Backspace, "Backspace"},
      {key::Ins, "Ins"},
      {key::Del, "Del"},
      {key::Home, "Home"},
      {key::End, "End"},
      {key::PgUp, "PgUp"},
      {key::PgDn, "PgDn"},
      {key::Up, "Up"},
      {key::Down, "Down"},
      {key::Left, "Left"},
      {key::Right, "Right"},
      {key::CtrlPgUp, "Ctrl-PgUp"},
      {key::CtrlPgDn, "Ctrl-PgDn"},
      {key::CtrlHome, "Ctrl-Home"},
      {key::CtrlEnd, "Ctrl-End"},
      {key::CtrlLeft, "Ctrl-Left"},
      {key::CtrlRight, "Ctrl-Right"},
      {key::CtrlEnter, "Ctrl-Enter"},
      {key::CtrlEsc, "Ctrl-Esc"},
      {key::ShiftEnter, "Shift-Enter"},
      {key::CtrlSpace, "Ctrl-Space"},
      {key::GreyPlus, "Grey+"},
      {key::GreyMinus, "Grey-"},
      {key::GreyStar, "Grey*"},
      {key::Foreign, "Foreign"},
  }};
  for (const auto& [code, text] : names) {
    if (code == k) return text;
  }
  if (k == key::Resize) return "Resize";
  if (k >= key::F1 && k <= key::F10) return "F" + std::to_string(k - key::F1 + 1);
  if (k >= key::AltF1 && k < key::AltF1 + 6) return "Alt-F" + std::to_string(k - key::AltF1 + 1);
  if (key::isAltLetter(k)) return std::string("Alt-") + key::altLetter(k);
  if (k >= key::CtrlA && k < key::CtrlA + 26)
    return std::string("Ctrl-") + static_cast<char>('A' + k - key::CtrlA);
  if (key::isChar(k)) return "'" + std::string(1, static_cast<char>(k)) + "'";
  return "key#" + std::to_string(k);
}

}  // namespace test
