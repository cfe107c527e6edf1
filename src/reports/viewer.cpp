// The viewer fills the screen: rows 1 to 24 the text, row 25
//
//   col  what
//    2   "F1 Help"
//   12   the message (20 positions)
//   36   "Line:" and the top line's number at 42
//   52   "Col:" and the first column shown at 57
//   72   "ESC Quit"
#include "reports/viewer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/report_file.h"
#include "reports/mapped_file.h"
#include "ui/bind.h"

namespace reports {

namespace key = platform::key;
using platform::Outcome;

namespace {

constexpr int TextRows = 24;
constexpr int Cols = platform::Screen::Cols;
constexpr int SideStep = 40;  // columns of Ctrl-Left and Ctrl-Right
constexpr platform::Attr TextColours = platform::palette::Window;
constexpr platform::Attr Boundary = platform::palette::Band;
constexpr std::uint8_t HLine = 196;
constexpr const char* NotFound = "Not Found";

bool isToken(char c) {
  return c == platform::report::Bel;
}

// Where every line shown starts: line k is text[starts[k], starts[k + 1]),
// cut at its line feed. A form feed makes a line of its own, but only a line
// feed ends a line of the file: the lines a form feed starts (the boundary
// when it stands inside a line, and the line after it) are kept apart, so
// that the file's own line numbers can be told.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) : text_(text) {
    const std::size_t n = text.size();
    std::size_t start = 0;
    int width = 0;
    starts_.push_back(0);
    for (std::size_t i = 0; i < n; ++i) {
      const char c = text[i];
      if (isToken(c)) {
        ++i;
      } else if (c == '\n' || c == '\f') {
        if (c == '\f' && i != start) fedLine(i);
        widest_ = std::max(widest_, width);
        width = 0;
        start = i + 1;
        if (c == '\f') {
          fedLine(start);
        } else {
          starts_.push_back(start);
        }
      } else if (c != '\r') {
        ++width;
      }
    }
    widest_ = std::max(widest_, width);
    if (starts_.back() >= n) {
      starts_.pop_back();
      if (!fed_.empty() && fed_.back() == count()) fed_.pop_back();
    }
  }

  std::int64_t count() const { return static_cast<std::int64_t>(starts_.size()); }
  int widest() const { return widest_; }

  // The line of the file (from 1) that line k stands on.
  std::int64_t fileLine(std::int64_t k) const {
    return k + 1 - (std::upper_bound(fed_.begin(), fed_.end(), k) - fed_.begin());
  }

  // The first line shown of the file's line n (from 1), the text past a
  // boundary that begins it; count() when the file has no line n.
  std::int64_t lineOfFile(std::int64_t n) const {
    std::int64_t lo = 0, hi = count();
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (fileLine(mid) < n) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (lo + 1 < count() && boundary(lo) && fileLine(lo + 1) == fileLine(lo)) ++lo;
    return lo;
  }

  bool boundary(std::int64_t k) const {
    return text_[starts_[static_cast<std::size_t>(k)]] == '\f';
  }

  // What line k shows: its characters without tokens and carriage returns.
  void shown(std::int64_t k, std::string& out) const {
    out.clear();
    const std::size_t from = starts_[static_cast<std::size_t>(k)];
    for (std::size_t i = from; i < text_.size(); ++i) {
      const char c = text_[i];
      if (isToken(c)) {
        ++i;
      } else if (c == '\n' || c == '\f') {
        break;
      } else if (c != '\r') {
        out += c;
      }
    }
  }

 private:
  void fedLine(std::size_t start) {
    fed_.push_back(count());
    starts_.push_back(start);
  }

  std::string_view text_;
  std::vector<std::size_t> starts_;
  std::vector<std::int64_t> fed_;  // the lines a form feed starts, ascending
  int widest_ = 0;
};

char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The column (from 0) of the first match of `what` in `line`, or -1.
int findIn(const std::string& line, const std::string& what, bool caseSensitive) {
  if (what.empty() || what.size() > line.size()) return -1;
  auto it = caseSensitive ? std::search(line.begin(), line.end(), what.begin(), what.end())
                          : std::search(line.begin(), line.end(), what.begin(), what.end(),
                                        [](char a, char b) { return fold(a) == fold(b); });
  return it == line.end() ? -1 : static_cast<int>(it - line.begin());
}

// A message window of the viewer's own errors.
void viewerError(data::App& app, const std::string& text) {
  const int width = std::max(static_cast<int>(text.size()) + 6, 34);
  platform::Window win(app.con.screen(), 10, (Cols - width) / 2 + 1, 7, width,
                       platform::Frame::Double, platform::palette::Notice);
  win.put(2, (width - 11) / 2 + 1, "** Error **");
  win.put(4, (width - static_cast<int>(text.size())) / 2 + 1, text);
  win.put(6, (width - 28) / 2 + 1, "Press any key to continue...");
  app.con.screen().hideCursor();
  app.con.getKey();
}

class Viewer {
 public:
  Viewer(data::App& app, std::string_view text)
      : app_(app),
        screen_(app.con.screen(), 1, 1, platform::Screen::Rows, Cols, platform::Frame::None,
                TextColours) {
    status("Reading File");
    app.con.refresh();
    index_.emplace(text);
    status("");
  }

  void run() {
    for (;;) {
      draw();
      const int k = app_.con.getKey();
      message_.clear();
      if (k == key::Esc) return;
      if (!handle(k)) app_.con.beep();
    }
  }

 private:
  std::int64_t lastTop() const { return std::max<std::int64_t>(index_->count() - TextRows, 0); }
  int lastCol() const { return std::max(index_->widest() - Cols + 1, 1); }

  void moveTo(std::int64_t top) { top_ = std::clamp<std::int64_t>(top, 0, lastTop()); }
  void scrollTo(int col) { col_ = std::clamp(col, 1, lastCol()); }

  bool handle(int k) {
    switch (k) {
      case key::Up:
        moveTo(top_ - 1);
        return true;
      case key::Down:
        moveTo(top_ + 1);
        return true;
      case key::PgUp:
        moveTo(top_ - TextRows);
        return true;
      case key::PgDn:
        moveTo(top_ + TextRows);
        return true;
      case key::Home:
      case key::CtrlPgUp:
        moveTo(0);
        return true;
      case key::End:
      case key::CtrlPgDn:
        moveTo(lastTop());
        return true;
      case key::Left:
        scrollTo(col_ - 1);
        return true;
      case key::Right:
        scrollTo(col_ + 1);
        return true;
      case key::CtrlLeft:
        scrollTo(col_ - SideStep);
        return true;
      case key::CtrlRight:
        scrollTo(col_ + SideStep);
        return true;
      case key::F1:
        app_.GLO.HELPWINDOW = "SHOW_FILE";
        app_.showHelp("Viewer");
        return true;
      default:
        break;
    }
    if (k == key::ctrl('s')) {
      if (!GET_SEARCH(app_, what_, caseSensitive_)) return true;
      return search(0, +1, "Searching File");
    }
    if (k == key::ctrl('n')) return search(anchor() + 1, +1, "Searching Forward");
    if (k == key::ctrl('p')) return search(anchor() - 1, -1, "Searching Backward");
    if (k == key::ctrl('j')) {
      std::int32_t line = static_cast<std::int32_t>(
          std::min<std::int64_t>(index_->fileLine(top_), std::numeric_limits<std::int32_t>::max()));
      if (GET_JUMP(app_, line)) moveTo(index_->lineOfFile(line));
      return true;
    }
    return false;
  }

  // Where the next search starts from: the line last found while it is in
  // sight, else the top line.
  std::int64_t anchor() const { return found_ >= top_ && found_ < top_ + TextRows ? found_ : top_; }

  // Looks for the search text from line `from` on in `dir`; a line found is
  // shown at the top with its match lit and in sight. When there is none,
  // nothing stays lit and the message says so; false (a beep).
  bool search(std::int64_t from, int dir, const char* message) {
    found_ = -1;
    foundCol_ = -1;
    if (!what_.empty()) {
      status(message);
      app_.con.refresh();
      std::string line;
      for (std::int64_t k = from; k >= 0 && k < index_->count(); k += dir) {
        index_->shown(k, line);
        const int at = findIn(line, what_, caseSensitive_);
        if (at < 0) continue;
        found_ = k;
        foundCol_ = at;
        moveTo(k);
        const int w = static_cast<int>(what_.size());
        if (at + 1 < col_ || at + w > col_ + Cols - 1) scrollTo(at + 1);
        return true;
      }
    }
    message_ = NotFound;
    return false;
  }

  void status(const std::string& message) {
    platform::Screen& s = app_.con.screen();
    const int row = platform::Screen::Rows;
    s.fill(row, 1, 1, Cols, ' ', platform::palette::Band);
    s.put(row, 2, "F1 Help", platform::palette::Band);
    s.put(row, 12, platform::padOrCut(message, 20), platform::palette::Band);
    s.put(row, 36, "Line:", platform::palette::Band);
    s.put(row, 42, std::to_string(index_ ? index_->fileLine(top_) : 1), platform::palette::Band);
    s.put(row, 52, "Col:", platform::palette::Band);
    s.put(row, 57, std::to_string(col_), platform::palette::Band);
    s.put(row, 72, "ESC Quit", platform::palette::Band);
  }

  void draw() {
    platform::Screen& s = app_.con.screen();
    std::string line;
    for (int r = 0; r < TextRows; ++r) {
      const std::int64_t k = top_ + r;
      if (k < index_->count() && index_->boundary(k)) {
        s.fill(r + 1, 1, 1, Cols, HLine, Boundary);
        continue;
      }
      line.clear();
      if (k < index_->count()) index_->shown(k, line);
      const std::size_t from = static_cast<std::size_t>(col_ - 1);
      const std::string_view part = from < line.size() ? std::string_view(line).substr(from) : "";
      s.put(r + 1, 1, platform::padOrCut(part, Cols), TextColours);
      if (k == found_ && foundCol_ >= 0) {
        const int c = foundCol_ - col_ + 2;
        const int w = static_cast<int>(what_.size());
        const int left = std::max(c, 1);
        const int right = std::min(c + w - 1, Cols);
        if (right >= left) s.paint(r + 1, left, right - left + 1, platform::palette::Active);
      }
    }
    status(message_);
    s.hideCursor();
  }

  data::App& app_;
  platform::Window screen_;
  std::optional<LineIndex> index_;
  std::int64_t top_ = 0;
  int col_ = 1;
  std::string what_;
  bool caseSensitive_ = false;
  std::string message_;  // until the next key
  std::int64_t found_ = -1;
  int foundCol_ = -1;
};

}  // namespace

bool GET_SEARCH(data::App& app, std::string& text, bool& caseSensitive) {
  platform::Window win(app.con.screen(), 9, 7, 7, 67, platform::Frame::Double,
                       platform::palette::Window);
  platform::drawLabels(win, {{2, 3, "Search for:"}, {4, 3, "Case Sensitive:"}});
  data::Str<50> typed = text;
  int choice = caseSensitive ? 0 : 1;
  platform::FieldEngine fields(app.con, win);
  fields.setColours(platform::palette::Field, platform::palette::Active);
  fields.entry(2, 15, ui::bind(typed));
  fields.option({{4, 19, "Yes"}, {4, 24, "No"}}, choice, [] { return Outcome::finish(1); });
  fields.alert({key::Esc, key::CtrlEsc});
  fields.onAlert([](int) { return Outcome::finish(0); });
  if (fields.run() != 1) return false;
  text = typed.str();
  caseSensitive = choice == 0;
  return true;
}

bool GET_JUMP(data::App& app, std::int32_t& line) {
  platform::Window win(app.con.screen(), 10, 27, 5, 27, platform::Frame::Double,
                       platform::palette::Window);
  win.put(3, 3, "Jump to:");
  std::int32_t typed = line;
  platform::FieldEngine fields(app.con, win);
  fields.setColours(platform::palette::Field, platform::palette::Active);
  fields.entry(3, 13, ui::bind(typed, platform::Picture::number(9, 0, false)),
               [] { return Outcome::finish(1); });
  fields.alert({key::Esc, key::CtrlEsc});
  fields.onAlert([](int) { return Outcome::finish(0); });
  if (fields.run() != 1) return false;
  line = typed;
  return true;
}

void SHOW_FILE(data::App& app, const std::string& path) {
  MappedFile file;
  if (!file.open(path)) {
    viewerError(app, file.error());
    return;
  }
  Viewer viewer(app, file.bytes());
  viewer.run();
}

}  // namespace reports
