#include "platform/fields.h"

#include <algorithm>

#include "platform/keys.h"

namespace platform {

namespace {
// The keys that edit a marked field's content in place instead of replacing it.
bool dropsMark(int k) {
  switch (k) {
    case key::Left:
    case key::Right:
    case key::Home:
    case key::End:
    case key::Backspace:
    case key::Del:
      return true;
    default:
      return false;
  }
}

// A mask's punctuation with blanks in its digit positions.
std::string blankMask(const std::string& mask) {
  std::string s = mask;
  for (char& c : s) {
    if (c == '#') c = ' ';
  }
  return s;
}
}  // namespace

FieldEngine::FieldEngine(Console& con, Window& win)
    : con_(con), win_(win), normal_(win.colours()), active_(attr(Black, Cyan)) {}

int FieldEngine::entry(int row, int col, Binding binding, Rule onComplete) {
  Field f;
  f.kind = Kind::Entry;
  f.row = row;
  f.col = col;
  if (!binding.editText) binding.editText = binding.show;
  if (!binding.accepts) binding.accepts = [](int k) { return key::isPrintable(k); };
  f.binding = std::move(binding);
  f.rule = std::move(onComplete);
  fields_.push_back(std::move(f));
  return count() - 1;
}

int FieldEngine::option(std::vector<Choice> choices, int& value, Rule onComplete) {
  Field f;
  f.kind = Kind::Option;
  f.choices = std::move(choices);
  f.value = &value;
  f.rule = std::move(onComplete);
  fields_.push_back(std::move(f));
  return count() - 1;
}

int FieldEngine::button(int row, int col, std::string text, Rule onComplete) {
  Field f;
  f.kind = Kind::Button;
  f.row = row;
  f.col = col;
  f.text = std::move(text);
  f.rule = std::move(onComplete);
  fields_.push_back(std::move(f));
  return count() - 1;
}

void FieldEngine::display(int row, int col, std::function<std::string()> text,
                          std::optional<Attr> a) {
  displays_.push_back({row, col, std::move(text), a});
}

void FieldEngine::alert(std::initializer_list<int> keys) {
  alerts_.insert(keys);
}

void FieldEngine::onFieldKey(int field, FieldKeys f) {
  fields_.at(field).keys = std::move(f);
}

bool FieldEngine::isEntry(int field) const {
  return field >= 0 && field < count() && fields_[field].kind == Kind::Entry;
}

void FieldEngine::setSkipped(int field, bool skipped) {
  fields_.at(field).skipped = skipped;
}

int FieldEngine::step(int from, int dir) const {
  for (int i = from + dir; i >= 0 && i < count(); i += dir) {
    if (!fields_[i].skipped) return i;
  }
  return -1;
}

void FieldEngine::begin(int field) {
  current_ = std::clamp(field, 0, std::max(count() - 1, 0));
  if (fields_.empty()) return;
  Field& f = fields_[current_];
  if (f.kind == Kind::Entry) {
    edit_ = f.binding.editText();
    edit_.resize(static_cast<std::size_t>(f.binding.width * f.binding.lines), ' ');
    cursor_ = 0;
    atLineEnd_ = false;
    if (!f.binding.mask.empty()) {
      if (edit_.find_first_not_of(' ') == std::string::npos) edit_ = blankMask(f.binding.mask);
      cursor_ = static_cast<int>(f.binding.mask.find('#'));
    }
    original_ = edit_;
    scroll_ = 0;
    marked_ = true;
  }
  if (enter_) enter_(current_);
}

Outcome FieldEngine::check(int field) {
  const Field& f = fields_.at(field);
  return f.rule ? f.rule() : Outcome::next();
}

bool FieldEngine::changed() const {
  return isEntry(current_) && edit_ != original_;
}

bool FieldEngine::editBlank() const {
  const std::string& mask = fields_[current_].binding.mask;
  return mask.empty() ? edit_.find_first_not_of(' ') == std::string::npos
                      : edit_ == blankMask(mask);
}

bool FieldEngine::commitCurrent() {
  if (!isEntry(current_)) return true;
  Field& f = fields_[current_];
  if (!f.binding.store(edit_)) {
    con_.beep();
    return false;
  }
  return true;
}

void FieldEngine::draw(int field, bool active) {
  const Field& f = fields_[field];
  switch (f.kind) {
    case Kind::Entry: {
      const Attr look = !active ? normal_ : marked_ && !editBlank() ? palette::Marked : active_;
      const int shown = f.binding.shown;
      if (shown > 0 && shown < f.binding.width) {
        std::string text = active ? edit_ : f.binding.show();
        if (active) {
          scroll_ = std::clamp(scroll_, std::max(cursor_ - shown + 1, 0), cursor_);
          text = text.substr(static_cast<std::size_t>(scroll_), static_cast<std::size_t>(shown));
        } else {
          text.resize(static_cast<std::size_t>(shown), ' ');
        }
        win_.put(f.row, f.col, text, look);
      } else {
        putField(win_, f.row, f.col, f.binding, active ? edit_ : f.binding.show(), look);
      }
      break;
    }
    case Kind::Option:
      for (std::size_t i = 0; i < f.choices.size(); ++i) {
        const Choice& c = f.choices[i];
        bool lit = static_cast<int>(i) == *f.value;
        win_.put(c.row, c.col, c.text, lit && active ? active_ : normal_);
      }
      break;
    case Kind::Button:
      win_.put(f.row, f.col, f.text, active ? active_ : normal_);
      break;
  }
}

void FieldEngine::redraw() {
  if (refresh_) refresh_();
  for (const Display& d : displays_) {
    std::string text = d.text();
    if (d.attr) {
      win_.put(d.row, d.col, text, *d.attr);
    } else {
      win_.put(d.row, d.col, text);
    }
  }
  for (int i = 0; i < count(); ++i) draw(i, i == current_);
}

void FieldEngine::placeCursor() {
  if (isEntry(current_)) {
    const Field& f = fields_[current_];
    const int w = f.binding.width;
    if (f.binding.shown > 0 && f.binding.shown < w) {
      win_.setCursor(f.row, f.col + std::min(cursor_ - scroll_, f.binding.shown - 1));
    } else {
      const int at = std::min(cursor_, w * f.binding.lines - 1);
      win_.setCursor(f.row + at / w, f.col + at % w);
    }
  } else {
    con_.screen().hideCursor();
  }
}

std::optional<Outcome> FieldEngine::complete() {
  Field& f = fields_[current_];
  if (f.kind == Kind::Entry && !f.binding.store(edit_)) {
    con_.beep();  // the typed text stays for the user to mend
    return std::nullopt;
  }
  return f.rule ? f.rule() : Outcome::next();
}

// Follows an Outcome; true when the screen is finished, with its result.
bool FieldEngine::follow(Outcome o, int& result) {
  switch (o.kind) {
    case Outcome::Finish:
      result = o.value;
      deselect();  // the screen may stay up
      redraw();
      return true;
    case Outcome::Stay:
      begin(current_);
      return false;
    case Outcome::Resume:
      return false;
    case Outcome::Goto:
      begin(o.value);
      return false;
    case Outcome::Back: {
      int prev = step(current_, -1);
      begin(prev >= 0 ? prev : current_);
      return false;
    }
    case Outcome::Next: {
      int next = step(current_, +1);
      if (next >= 0) {
        begin(next);
        return false;
      }
      if (last_) return follow(last_(), result);
      int first = step(-1, +1);
      begin(first >= 0 ? first : 0);
      return false;
    }
  }
  return false;
}

// Editing keys of a field typed into a mask: characters go only into its
// '#' positions and the cursor steps over the punctuation.
bool FieldEngine::maskKey(int k) {
  const Field& f = fields_[current_];
  const std::string& mask = f.binding.mask;
  const int width = static_cast<int>(mask.size());
  auto slot = [&](int i) {
    return i >= 0 && i < width && mask[static_cast<std::size_t>(i)] == '#';
  };
  auto nextSlot = [&](int i) {
    while (i < width && !slot(i)) ++i;
    return i;
  };
  auto prevSlot = [&](int i) {
    for (--i; i >= 0 && !slot(i); --i) {
    }
    return i;
  };
  auto at = [&](int i) -> char& { return edit_[static_cast<std::size_t>(i)]; };
  if (key::isChar(k)) {
    if (!f.binding.accepts(k)) {
      con_.beep();
      return true;
    }
    if (marked_) {
      edit_ = blankMask(mask);
      cursor_ = nextSlot(0);
    }
    marked_ = false;
    cursor_ = nextSlot(cursor_);
    if (cursor_ >= width) {
      con_.beep();
      return true;
    }
    at(cursor_) = static_cast<char>(k);
    cursor_ = nextSlot(cursor_ + 1);
    return true;
  }
  if (dropsMark(k)) marked_ = false;
  switch (k) {
    case key::Backspace:
      if (int p = prevSlot(cursor_); p >= 0) {
        at(p) = ' ';
        cursor_ = p;
      }
      return true;
    case key::Del:
      if (slot(cursor_)) at(cursor_) = ' ';
      return true;
    case key::Left:
      if (int p = prevSlot(cursor_); p >= 0) cursor_ = p;
      return true;
    case key::Right:
      cursor_ = nextSlot(cursor_ + 1);
      return true;
    case key::Home:
      cursor_ = nextSlot(0);
      return true;
    case key::End: {
      int last = -1;
      for (int i = 0; i < width; ++i) {
        if (slot(i) && at(i) != ' ') last = i;
      }
      cursor_ = nextSlot(last + 1);
      return true;
    }
    default:
      return false;
  }
}

// The line of a text area that the cursor at `at` stands in: past the end of
// a line it stands at the start of the next one, past the last line in it.
int FieldEngine::lineOf(int at) const {
  const Binding& b = fields_[current_].binding;
  return std::min(at / b.width, b.lines - 1);
}

// Typing on at the start of a line, just after the line above was filled:
// the word that ran past its end moves down whole, when the line above has a
// blank before it and this line room for it.
void FieldEngine::wrapWord() {
  const int w = fields_[current_].binding.width;
  auto& s = edit_;
  const auto here = static_cast<std::size_t>(cursor_);
  const std::size_t above = here - static_cast<std::size_t>(w);
  if (s[here - 1] == ' ') return;
  const std::size_t blank = s.rfind(' ', here - 1);
  if (blank == std::string::npos || blank < above) return;  // one word fills the line
  const std::size_t len = here - 1 - blank;
  const std::size_t end = here + static_cast<std::size_t>(w);
  const std::size_t room = len + (insert_ ? 1 : 0);
  if (s.find_first_not_of(' ', end - room) < end) return;
  const std::string word = s.substr(blank + 1, len);
  s.replace(blank + 1, len, len, ' ');
  s.erase(end - len, len);
  s.insert(here, word);
  cursor_ += static_cast<int>(len);
}

// Editing keys of an entry field; false when the key is not one of them.
// Deleting and inserting move only the rest of the line the cursor is in.
bool FieldEngine::editKey(int k) {
  const Field& f = fields_[current_];
  if (!f.binding.mask.empty()) return maskKey(k);
  const int w = f.binding.width;
  const int n = w * f.binding.lines;
  auto& s = edit_;
  const bool wrap = atLineEnd_;
  atLineEnd_ = false;
  // Takes out the character at p, and a blank comes in at its line's end.
  auto erase = [&](int p) {
    s.erase(s.begin() + p);
    s.insert(s.begin() + (p / w + 1) * w - 1, ' ');
  };
  if (key::isChar(k)) {
    if (!f.binding.accepts(k)) {
      con_.beep();
      return true;
    }
    if (marked_) {
      s.assign(static_cast<std::size_t>(n), ' ');
      cursor_ = 0;
    }
    marked_ = false;
    if (cursor_ >= n) {
      con_.beep();
      return true;
    }
    if (wrap) {
      if (k == ' ') return true;  // the line's end already parts the words
      wrapWord();
    }
    if (insert_) {
      const int last = (cursor_ / w + 1) * w - 1;
      if (s[static_cast<std::size_t>(last)] != ' ') {
        con_.beep();
        return true;
      }
      s.erase(s.begin() + last);
      s.insert(s.begin() + cursor_, static_cast<char>(k));
    } else {
      s[static_cast<std::size_t>(cursor_)] = static_cast<char>(k);
    }
    ++cursor_;
    atLineEnd_ = cursor_ % w == 0 && cursor_ < n;
    return true;
  }
  if (dropsMark(k)) marked_ = false;
  const int start = lineOf(cursor_) * w;
  switch (k) {
    case key::Backspace:
      if (cursor_ > 0) erase(--cursor_);
      return true;
    case key::Del:
      if (cursor_ < n) erase(cursor_);
      return true;
    case key::Left:
      cursor_ = std::max(cursor_ - 1, 0);
      return true;
    case key::Right:
      cursor_ = std::min(cursor_ + 1, n);
      return true;
    case key::Home:
      cursor_ = start;
      return true;
    case key::End: {
      const auto last = s.find_last_not_of(' ', static_cast<std::size_t>(start + w - 1));
      cursor_ = last == std::string::npos || static_cast<int>(last) < start
                    ? start
                    : static_cast<int>(last) + 1;
      return true;
    }
    case key::Ins:
      insert_ = !insert_;
      return true;
    default:
      return false;
  }
}

// Enter and Down go to the next line of a text area, Up to the line above;
// false where there is no such line and the key moves between fields.
bool FieldEngine::areaMove(int k) {
  const Binding& b = fields_[current_].binding;
  if (b.lines < 2 || !b.mask.empty()) return false;
  const int w = b.width;
  const int line = lineOf(cursor_);
  const int col = std::min(cursor_ - line * w, w - 1);
  if ((k == key::Enter || k == key::Down) && line + 1 < b.lines) {
    cursor_ = (line + 1) * w + (k == key::Enter ? 0 : col);
  } else if (k == key::Up && line > 0) {
    cursor_ = (line - 1) * w + col;
  } else {
    return false;
  }
  marked_ = false;
  atLineEnd_ = false;
  return true;
}

int FieldEngine::run(int first) {
  int firstLive = step(first - 1, +1);
  begin(firstLive >= 0 ? firstLive : first);
  int result = 0;
  for (;;) {
    redraw();
    placeCursor();
    const int k = con_.getKey();
    if (fields_.empty()) {
      if (alertHandler_ && follow(alertHandler_(k), result)) return result;
      continue;
    }
    Field& f = fields_[current_];

    if (alerts_.count(k) != 0) {
      const std::string typed = edit_;
      if (changed() && !f.binding.store(edit_)) {
        if (k == key::CtrlEnter) {
          con_.beep();
          continue;
        }
        edit_ = original_;
      }
      if (!alertHandler_) continue;
      const Outcome o = alertHandler_(k);
      if (o.kind == Outcome::Resume) {
        edit_ = typed;
        continue;
      }
      if (follow(o, result)) return result;
      continue;
    }

    if (f.keys) {
      if (auto o = f.keys(k)) {
        if (follow(*o, result)) return result;
        continue;
      }
    }

    if (f.kind == Kind::Entry && areaMove(k)) continue;

    const bool atFirst = step(current_, -1) < 0;
    if ((k == key::Up || k == key::ShiftTab) && atFirst) {
      if (f.kind == Kind::Option && k == key::Up) {
        // Up moves the highlight of an option field.
      } else {
        if (!alertHandler_) continue;
        // What was typed counts as it does for Esc: kept when it fits.
        if (changed() && !f.binding.store(edit_)) edit_ = original_;
        if (follow(alertHandler_(key::Up), result)) return result;
        continue;
      }
    }

    if (f.kind == Kind::Option) {
      const int n = static_cast<int>(f.choices.size());
      switch (k) {
        case key::Up:
        case key::Left:
          *f.value = (*f.value + n - 1) % n;
          continue;
        case key::Down:
        case key::Right:
          *f.value = (*f.value + 1) % n;
          continue;
        case key::Home:
          *f.value = 0;
          continue;
        case key::End:
          *f.value = n - 1;
          continue;
        case key::Enter:
          if (follow(*complete(), result)) return result;
          continue;
        case key::Tab:
          if (follow(Outcome::next(), result)) return result;
          continue;
        case key::ShiftTab:
          if (follow(Outcome::back(), result)) return result;
          continue;
        default:
          con_.beep();
          continue;
      }
    }

    switch (k) {
      case key::Enter:
      case key::Tab:
      case key::Down:
        if (k == key::Down && f.kind == Kind::Button) {
          if (follow(Outcome::next(), result)) return result;
        } else if (auto o = complete(); o && follow(*o, result)) {
          return result;
        }
        continue;
      case key::Up:
      case key::ShiftTab:
        if (changed() && !commitCurrent()) continue;
        if (follow(Outcome::back(), result)) return result;
        continue;
      default:
        break;
    }
    if (f.kind == Kind::Entry && editKey(k)) continue;
    con_.beep();
  }
}

void putField(Window& win, int row, int col, const Binding& b, std::string_view text,
              std::optional<Attr> a) {
  const auto w = static_cast<std::size_t>(b.width);
  for (int i = 0; i < b.lines; ++i) {
    const std::string_view line =
        text.substr(std::min(text.size(), static_cast<std::size_t>(i) * w), w);
    if (a) {
      win.put(row + i, col, line, *a);
    } else {
      win.put(row + i, col, line);
    }
  }
}

void messageBox(Console& con, const std::vector<std::string>& lines, const std::string& title) {
  std::size_t width = title.size() + 4;
  for (const auto& l : lines) width = std::max(width, l.size() + 4);
  width = std::min<std::size_t>(width, Screen::Cols);
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(lines.size()) + 2;
  const int row = std::max(1, (Screen::Rows - h) / 2 + 1);
  const int col = std::max(1, (Screen::Cols - w) / 2 + 1);
  Window win(con.screen(), row, col, h, w, Frame::Double, attr(White, Red));
  if (!title.empty()) win.put(1, (w - static_cast<int>(title.size())) / 2 + 1, title);
  for (std::size_t i = 0; i < lines.size(); ++i) win.put(static_cast<int>(i) + 2, 3, lines[i]);
  con.screen().hideCursor();
  con.getKey();
}

}  // namespace platform
