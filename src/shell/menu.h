// The menu engine: the menu bar and every pull-down run on it, each from its
// own table of items. An item carries its hot letter, colours, place, width,
// text and its neighbours in cyclic order; the engine paints the table, moves
// the highlight, finds hot letters and runs the chosen item.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/app.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace shell {

struct MenuItem {
  char hot = ' ';  // upper-case letter that chooses the item
  // Four (foreground, background) pairs: the hot letter, the text, the hot
  // letter while highlighted, the text while highlighted.
  std::array<std::uint8_t, 8> colours{};
  int row = 0, col = 0;        // screen position of the first character
  int width = 0;               // of the highlight bar
  std::string text;            // code page 437, starting with a blank
  int previous = 0, next = 0;  // 1-based neighbours in cyclic order
};

// Where the hot letter stands in the item's text: its first upper-case
// occurrence (the A of " Game Analysis").
std::size_t hotIndex(const MenuItem& item);

// SHOWOPTIONS: paints every item, the highlighted one (1-based) in the
// highlight colours; 0 highlights none. Every hot letter is drawn apart from
// its text, even where the item's colours give both the same pair.
void SHOWOPTIONS(platform::Screen& screen, const std::vector<MenuItem>& items, int highlighted);

// Row 1 and the bar box of the menu screen, where the clock and date stand.
inline constexpr platform::Attr BarColours = platform::attr(platform::White, platform::Blue);

// The menu clock: " 1:48pm", hours without a leading zero, 7 characters.
std::string clockText(int minuteOfDay);
// VOR_IDLE as the menus install it while they wait for a key: the time of day
// at row 1, column 1 and today's date (mm/dd/yy) at row 1, column 73.
platform::Console::Idle VOR_IDLE(data::App& app);

class Menu {
 public:
  enum class Kind {
    Bar,       // Left and Right move, Enter or Down chooses, Esc leaves
    PullDown,  // Up and Down move; Left, Right and the bar's Alt-letters go back to the bar
  };
  using Action = std::function<void(data::App&)>;
  struct Entry {
    MenuItem item;
    Action action;
  };

  // `name` is the menu's procedure name: its help window and file-manager context.
  Menu(data::App& app, std::string name, Kind kind, std::vector<Entry> entries);

  const std::vector<MenuItem>& items() const { return items_; }

  // Letters that a pull-down hands back to the bar as Alt-letters.
  void setBarLetters(std::string letters) { barLetters_ = std::move(letters); }

  // Runs until the user leaves the menu. A pull-down left with Left, Right,
  // Tab, Shift-Tab or a bar Alt-letter puts that key back for the bar.
  void run();

 private:
  enum class Command { None, Ignore, Previous, Next, First, Last, Choose, Leave, PassOn, Help };

  Command command(int k) const;
  // The item after the highlighted one whose hot letter is `letter`, going
  // round; 0 when there is none.
  int find(char letter) const;
  void choose();

  data::App& app_;
  std::string name_;
  Kind kind_;
  std::vector<MenuItem> items_;
  std::vector<Action> actions_;
  std::string barLetters_;
  int highlighted_ = 1;
  bool chooseNow_ = false;
  bool pullDownMode_ = false;
};

}  // namespace shell
