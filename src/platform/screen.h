// The 80 x 25 text screen: a grid of code page 437 cells with colour
// attributes, and windows that save and restore the cells they cover.
//
// Rows and columns are 1-based everywhere, as on the text display the screens
// are laid out for. Inside a window, (1, 1) is the window's top-left cell,
// where its frame is drawn.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Colours of a colour text display: 16 foreground, 8 background.
enum Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

// A cell attribute: foreground in the low nibble, background in bits 4 to 6.
using Attr = std::uint8_t;
constexpr Attr attr(int fg, int bg) {
  return static_cast<Attr>((fg & 0x0F) | ((bg & 0x07) << 4));
}
constexpr int fgOf(Attr a) {
  return a & 0x0F;
}
constexpr int bgOf(Attr a) {
  return (a >> 4) & 0x07;
}

struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = platform::attr(LightGrey, Black);
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int Rows = 25;
  static constexpr int Cols = 80;

  Screen();

  // Writes code page 437 text from (row, col); what falls off the screen is dropped.
  void put(int row, int col, std::string_view text, Attr a);
  void put(int row, int col, std::uint8_t ch, Attr a);
  // Changes the attribute of `width` cells, keeping their characters.
  void paint(int row, int col, int width, Attr a);
  void fill(int row, int col, int height, int width, std::uint8_t ch, Attr a);

  const Cell& at(int row, int col) const;
  Cell& at(int row, int col);
  // The characters of one row (code page 437), or part of it.
  std::string text(int row, int col = 1, int width = Cols) const;

  void setCursor(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
    cursorVisible_ = true;
  }
  void hideCursor() { cursorVisible_ = false; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }

  static bool inside(int row, int col) {
    return row >= 1 && row <= Rows && col >= 1 && col <= Cols;
  }

 private:
  std::vector<Cell> cells_;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool cursorVisible_ = false;
};

// The cursor hidden for a scope (a notice, a window that only shows), and
// shown again where it stood when the scope ends, if it was shown before.
class CursorHidden {
 public:
  explicit CursorHidden(Screen& screen) : screen_(screen), shown_(screen.cursorVisible()) {
    screen.hideCursor();
  }
  ~CursorHidden() {
    if (shown_) screen_.setCursor(screen_.cursorRow(), screen_.cursorCol());
  }
  CursorHidden(const CursorHidden&) = delete;
  CursorHidden& operator=(const CursorHidden&) = delete;

 private:
  Screen& screen_;
  bool shown_;
};

enum class Frame { None, Single, Double, Block };

// A window over the screen. Opening paints its frame and background; closing
// (or destruction) puts back exactly the cells it covered, so windows opened in
// a nested, modal order restore the screen as it was.
class Window {
 public:
  Window(Screen& screen, int row, int col, int height, int width, Frame frame, Attr a);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void close();
  // Ends the window but leaves what it shows on screen: nothing is restored
  // (a home screen that the next screen opens over).
  void keep() { open_ = false; }

  int row() const { return row_; }
  int col() const { return col_; }
  int width() const { return width_; }
  Attr colours() const { return attr_; }

  // Text at a position relative to the window (1-based); clipped at the window's edge.
  void put(int r, int c, std::string_view text);
  void put(int r, int c, std::string_view text, Attr a);
  void clear(int r, int c, int width);
  void setCursor(int r, int c) { screen_.setCursor(row_ + r - 1, col_ + c - 1); }
  // The window's text at a relative position.
  std::string text(int r, int c, int width) const;
  // A horizontal line across the window at row r, joined to the frame.
  void separator(int r);
  // Draws a box of the given frame inside the window.
  void box(int r, int c, int height, int width, Frame frame);

 private:
  Screen& screen_;
  int row_, col_, height_, width_;
  Attr attr_;
  std::vector<Cell> saved_;
  bool open_ = true;
};

// The colours the screens share.
namespace palette {
inline constexpr Attr Window = attr(White, Blue);
inline constexpr Attr Title = attr(Yellow, Blue);
inline constexpr Attr Field = attr(LightCyan, Blue);
inline constexpr Attr Active = attr(Black, Cyan);
inline constexpr Attr Marked = attr(White, Magenta);  // a field's content that typing replaces
inline constexpr Attr Band = attr(Black, LightGrey);
inline constexpr Attr Notice = attr(White, Red);
inline constexpr Attr Desktop = attr(LightGrey, Black);
}  // namespace palette

// Text in `width` positions: padded with blanks on the right, or cut.
std::string padOrCut(std::string_view text, std::size_t width);
// Text centred in `width` positions (an odd blank goes to the right), or cut.
std::string centreOrCut(std::string_view text, std::size_t width);

// A fixed text of a screen at its row and column inside the window.
struct Label {
  int row, col;
  std::string_view text;
};
void drawLabels(Window& win, std::initializer_list<Label> labels);

// Code page 437 characters the screens use by name.
namespace cp437 {
inline constexpr std::uint8_t ArrowUp = 24;
inline constexpr std::uint8_t ArrowDown = 25;
inline constexpr std::uint8_t ArrowLeft = 27;
inline constexpr std::uint8_t ArrowRight = 26;
inline constexpr std::uint8_t Sun = 15;
inline constexpr std::uint8_t VLine = 179;
inline constexpr std::uint8_t FullBlock = 219;
}  // namespace cp437

}  // namespace platform
