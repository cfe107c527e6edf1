#include "platform/keys.h"

#include <array>
#include <utility>

namespace platform::key {

int mapped(int k) {
  switch (k) {
    case F2:
      return CtrlEnter;
    case F7:
      return CtrlEsc;
    case F9:
      return CtrlHome;
    case F10:
      return CtrlEnd;
    case ShiftEnter:
      return Enter;
    case CtrlSpace:
      return Code255;
    default:
      return k;
  }
}

std::string name(int k) {
  static constexpr std::array<std::pair<int, const char*>, 30> names{{
      {None, "None"},
      {Enter, "Enter"},
      {Tab, "Tab"},
      {ShiftTab, "Shift-Tab"},
      {Esc, "Esc"},
      {Backspace, "Backspace"},
      {Ins, "Ins"},
      {Del, "Del"},
      {Home, "Home"},
      {End, "End"},
      {PgUp, "PgUp"},
      {PgDn, "PgDn"},
      {Up, "Up"},
      {Down, "Down"},
      {Left, "Left"},
      {Right, "Right"},
      {CtrlPgUp, "Ctrl-PgUp"},
      {CtrlPgDn, "Ctrl-PgDn"},
      {CtrlHome, "Ctrl-Home"},
      {CtrlEnd, "Ctrl-End"},
      {CtrlLeft, "Ctrl-Left"},
      {CtrlRight, "Ctrl-Right"},
      {CtrlEnter, "Ctrl-Enter"},
      {CtrlEsc, "Ctrl-Esc"},
      {ShiftEnter, "Shift-Enter"},
      {CtrlSpace, "Ctrl-Space"},
      {GreyPlus, "Grey+"},
      {GreyMinus, "Grey-"},
      {GreyStar, "Grey*"},
      {Foreign, "Foreign"},
  }};
  for (const auto& [code, text] : names) {
    if (code == k) return text;
  }
  if (k == Resize) return "Resize";
  if (k >= F1 && k <= F10) return "F" + std::to_string(k - F1 + 1);
  if (k >= AltF1 && k < AltF1 + 6) return "Alt-F" + std::to_string(k - AltF1 + 1);
  if (isAltLetter(k)) return std::string("Alt-") + altLetter(k);
  if (k >= CtrlA && k < CtrlA + 26)
    return std::string("Ctrl-") + static_cast<char>('A' + k - CtrlA);
  if (isChar(k)) return "'" + std::string(1, static_cast<char>(k)) + "'";
  return "key#" + std::to_string(k);
}

}  // namespace platform::key
