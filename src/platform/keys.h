// Key codes seen by every screen of the program.
//
// Codes 0 to 255 are characters of code page 437 (what a field stores); 255 is
// also what Ctrl-Space becomes under the key map, a code no screen handles.
// Everything else is a named key at 0x100 and above.
#pragma once

namespace platform {

namespace key {

inline constexpr int None = -1;  // a wait that ended without a key

inline constexpr int Code255 = 255;

inline constexpr int Enter = 0x100;
inline constexpr int Tab = 0x101;
inline constexpr int ShiftTab = 0x102;
inline constexpr int Esc = 0x103;
inline constexpr int Backspace = 0x104;
inline constexpr int Ins = 0x105;
inline constexpr int Del = 0x106;
inline constexpr int Home = 0x107;
inline constexpr int End = 0x108;
inline constexpr int PgUp = 0x109;
inline constexpr int PgDn = 0x10A;
inline constexpr int Up = 0x10B;
inline constexpr int Down = 0x10C;
inline constexpr int Left = 0x10D;
inline constexpr int Right = 0x10E;
inline constexpr int CtrlPgUp = 0x10F;
inline constexpr int CtrlPgDn = 0x110;
inline constexpr int CtrlHome = 0x111;
inline constexpr int CtrlEnd = 0x112;
inline constexpr int CtrlLeft = 0x113;
inline constexpr int CtrlRight = 0x114;
inline constexpr int CtrlEnter = 0x115;
inline constexpr int CtrlEsc = 0x116;
inline constexpr int ShiftEnter = 0x117;
inline constexpr int CtrlSpace = 0x118;
inline constexpr int GreyPlus = 0x119;
inline constexpr int GreyMinus = 0x11A;
inline constexpr int GreyStar = 0x11B;
inline constexpr int Resize = 0x11C;   // the terminal changed size
inline constexpr int Break = 0x11D;    // Ctrl-C, SIGINT, SIGTERM or SIGHUP: end the program
inline constexpr int Foreign = 0x11E;  // a character typed that code page 437 has no place for

inline constexpr int F1 = 0x120;  // F1 .. F10 are consecutive
inline constexpr int F2 = F1 + 1;
inline constexpr int F3 = F1 + 2;
inline constexpr int F4 = F1 + 3;
inline constexpr int F5 = F1 + 4;
inline constexpr int F6 = F1 + 5;
inline constexpr int F7 = F1 + 6;
inline constexpr int F8 = F1 + 7;
inline constexpr int F9 = F1 + 8;
inline constexpr int F10 = F1 + 9;
inline constexpr int AltF1 = 0x130;  // Alt-F1 .. Alt-F6 are consecutive
inline constexpr int AltA = 0x140;   // Alt-A .. Alt-Z are consecutive
inline constexpr int CtrlA = 0x160;  // Ctrl-A .. Ctrl-Z are consecutive

constexpr int f(int n) {
  return F1 + n - 1;
}
constexpr int altF(int n) {
  return AltF1 + n - 1;
}
constexpr int alt(char letter) {
  return AltA + (letter | 0x20) - 'a';
}
constexpr int ctrl(char letter) {
  return CtrlA + (letter | 0x20) - 'a';
}

constexpr bool isChar(int k) {
  return k >= 0 && k <= 255;
}
// A character a field or a locator accepts: blank up to code 254.
constexpr bool isPrintable(int k) {
  return k >= 32 && k <= 254;
}
constexpr bool isAltLetter(int k) {
  return k >= AltA && k < AltA + 26;
}
constexpr char altLetter(int k) {
  return static_cast<char>('A' + (k - AltA));
}

// The key map in force for the whole program: F2 acts as Ctrl-Enter, F7 as
// Ctrl-Esc, F9 as Ctrl-Home, F10 as Ctrl-End, Shift-Enter as Enter and
// Ctrl-Space as code 255. F1 is never remapped.
int mapped(int k);

}  // namespace key

}  // namespace platform
