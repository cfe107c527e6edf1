#include "shell/menu.h"

#include <array>
#include <cstdio>
#include <utility>

#include "data/filemgr.h"
#include "platform/date.h"
#include "platform/keys.h"

namespace shell {

namespace key = platform::key;

std::size_t hotIndex(const MenuItem& item) {
  return item.text.find(item.hot);
}

void SHOWOPTIONS(platform::Screen& screen, const std::vector<MenuItem>& items, int highlighted) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& it = items[i];
    const auto& c = it.colours;
    const bool lit = static_cast<int>(i) + 1 == highlighted;
    platform::Attr hot = lit ? platform::attr(c[4], c[5]) : platform::attr(c[0], c[1]);
    const platform::Attr text = lit ? platform::attr(c[6], c[7]) : platform::attr(c[2], c[3]);
    // A hot letter always stands out: where its pair is the text's own, it
    // takes the foreground of the highlighted hot letter.
    if (hot == text) hot = platform::attr(c[4], platform::bgOf(text));
    std::string shown = it.text;
    if (shown.size() < static_cast<std::size_t>(it.width))
      shown.resize(static_cast<std::size_t>(it.width), ' ');
    screen.put(it.row, it.col, shown, text);
    if (const std::size_t h = hotIndex(it); h != std::string::npos) {
      screen.paint(it.row, it.col + static_cast<int>(h), 1, hot);
    }
  }
}

std::string clockText(int minuteOfDay) {
  const int hour = minuteOfDay / 60 % 24;
  const int minute = minuteOfDay % 60;
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  std::array<char, 16> buf{};
  std::snprintf(buf.data(), buf.size(), "%2d:%02d%s", shown, minute, hour < 12 ? "am" : "pm");
  return buf.data();
}

platform::Console::Idle VOR_IDLE(data::App& app) {
  return [&app] {
    platform::Screen& screen = app.con.screen();
    const platform::Clock& clock = app.con.clock();
    screen.put(1, 1, clockText(clock.minuteOfDay()), BarColours);
    screen.put(1, 73, platform::date::format(clock.today()), BarColours);
  };
}

Menu::Menu(data::App& app, std::string name, Kind kind, std::vector<Entry> entries)
    : app_(app), name_(std::move(name)), kind_(kind) {
  for (Entry& e : entries) {
    items_.push_back(std::move(e.item));
    actions_.push_back(std::move(e.action));
  }
}

Menu::Command Menu::command(int k) const {
  struct Binding {
    int key;
    Command command;
  };
  static constexpr std::array<Binding, 13> bar{{
      {key::Left, Command::Previous},
      {key::ShiftTab, Command::Previous},
      {key::Right, Command::Next},
      {key::Tab, Command::Next},
      {key::Home, Command::First},
      {key::End, Command::Last},
      {key::Enter, Command::Choose},
      {key::Down, Command::Choose},
      {key::Esc, Command::Leave},
      {key::CtrlEsc, Command::Leave},
      {key::Up, Command::Ignore},
      {key::F1, Command::Help},
      {key::Resize, Command::Ignore},
  }};
  static constexpr std::array<Binding, 13> pullDown{{
      {key::Up, Command::Previous},
      {key::Down, Command::Next},
      {key::Home, Command::First},
      {key::End, Command::Last},
      {key::Enter, Command::Choose},
      {key::Esc, Command::Leave},
      {key::CtrlEsc, Command::Leave},
      {key::Left, Command::PassOn},
      {key::ShiftTab, Command::PassOn},
      {key::Right, Command::PassOn},
      {key::Tab, Command::PassOn},
      {key::F1, Command::Help},
      {key::Resize, Command::Ignore},
  }};
  for (const Binding& b : kind_ == Kind::Bar ? bar : pullDown) {
    if (b.key == k) return b.command;
  }
  if (kind_ == Kind::PullDown && key::isAltLetter(k) &&
      barLetters_.find(key::altLetter(k)) != std::string::npos) {
    return Command::PassOn;
  }
  return Command::None;
}

int Menu::find(char letter) const {
  int i = items_[static_cast<std::size_t>(highlighted_ - 1)].next;
  for (std::size_t tries = 0; tries < items_.size(); ++tries) {
    const MenuItem& it = items_[static_cast<std::size_t>(i - 1)];
    if (it.hot == letter) return i;
    i = it.next;
  }
  return 0;
}

namespace {

// The letter a key stands for in a hot-letter search, upper-cased; 0 for none.
// On the bar an Alt-letter counts as its letter: a pull-down hands those back.
char letterOf(int k, bool bar) {
  if (bar && key::isAltLetter(k)) return key::altLetter(k);
  if (!key::isChar(k)) return 0;
  const char c = static_cast<char>(k);
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isLateral(int k) {
  return k == key::Left || k == key::Right || k == key::Tab || k == key::ShiftTab;
}

}  // namespace

void Menu::choose() {
  const MenuItem& item = items_[static_cast<std::size_t>(highlighted_ - 1)];
  platform::Screen& screen = app_.con.screen();
  if (kind_ == Kind::Bar) {
    // The output position tells a pull-down where its bar item stands.
    screen.setCursor(item.row, item.col);
    screen.hideCursor();
  }
  app_.GLO.HELPWINDOW = name_;
  app_.GLO.HELPKEYWORD = "PreLogixMenu";
  try {
    actions_[static_cast<std::size_t>(highlighted_ - 1)](app_);
  } catch (const data::BusyCancelled&) {
    // Given up on a busy file: back to the menu.
  }
  app_.GLO.HELPWINDOW = name_;
  app_.GLO.HELPKEYWORD = "PreLogixMenu";
  // A pull-down that handed back Left or Right keeps the bar opening pull-downs.
  if (kind_ == Kind::Bar) pullDownMode_ = isLateral(app_.con.lastKey());
}

void Menu::run() {
  data::FileScope files(app_, name_);
  platform::Screen& screen = app_.con.screen();
  const int last = static_cast<int>(items_.size());
  for (;;) {
    app_.GLO.HELPWINDOW = name_;
    app_.GLO.HELPKEYWORD = "LogixSAAMenu";
    SHOWOPTIONS(screen, items_, highlighted_);
    screen.hideCursor();
    if (chooseNow_) {
      chooseNow_ = false;
      choose();
      continue;
    }
    int k = key::None;
    {
      platform::IdleScope idle(app_.con, VOR_IDLE(app_));
      k = app_.con.getKey();
    }
    const MenuItem& current = items_[static_cast<std::size_t>(highlighted_ - 1)];
    switch (command(k)) {
      case Command::Previous:
        highlighted_ = current.previous;
        chooseNow_ = pullDownMode_;
        break;
      case Command::Next:
        highlighted_ = current.next;
        chooseNow_ = pullDownMode_;
        break;
      case Command::First:
        highlighted_ = 1;
        break;
      case Command::Last:
        highlighted_ = last;
        break;
      case Command::Choose:
        chooseNow_ = true;
        break;
      case Command::Leave:
        return;
      case Command::PassOn:
        app_.con.pushKey(k);
        return;
      case Command::Help:
        app_.showHelp("Choice" + std::to_string(highlighted_));
        break;
      case Command::Ignore:
        break;
      case Command::None:
        if (const char letter = letterOf(k, kind_ == Kind::Bar); letter != 0) {
          if (const int found = find(letter); found != 0) {
            highlighted_ = found;
            chooseNow_ = true;
            break;
          }
        }
        app_.con.beep();
        break;
    }
  }
}

}  // namespace shell
