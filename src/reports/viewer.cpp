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
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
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
constexpr const char* Stopped = "Search Stopped";
// A search looks at no more bytes than this between two looks at the clock,
// however long a line is.
constexpr std::size_t SearchChunk = std::size_t{4} << 20;
// A long pass gives back the pages behind it every so many bytes.
constexpr std::size_t ReleaseEvery = std::size_t{4} << 20;
constexpr std::size_t None = std::string_view::npos;

// What a byte is to the lines: shown text, the end of a line (a line feed or
// a form feed), the BEL of a printer token (it and the byte after it are not
// shown), or a carriage return (not shown).
enum class Kind : std::uint8_t { Text, End, Token, Return };
constexpr std::array<Kind, 256> Kinds = [] {
  std::array<Kind, 256> k{};
  k['\n'] = k['\f'] = Kind::End;
  k[static_cast<unsigned char>(platform::report::Bel)] = Kind::Token;
  k['\r'] = Kind::Return;
  return k;
}();

Kind kindOf(char c) {
  return Kinds[static_cast<unsigned char>(c)];
}

char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same(char a, char b, bool caseSensitive) {
  return caseSensitive ? a == b : fold(a) == fold(b);
}

// The lines are read eight bytes at a time where they can be: a report is
// mostly shown text, and every byte that is not lies below 14.
constexpr std::uint64_t Ones = 0x0101010101010101;
constexpr std::uint64_t Highs = 0x8080808080808080;

std::uint64_t wordAt(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}
// Whether one of the word's bytes is below n (n at most 128).
bool byteBelow(std::uint64_t word, unsigned n) {
  return ((word - Ones * n) & ~word & Highs) != 0;
}

// The first byte from `at` to `limit` that `stops` at, `limit` without one;
// a word that `passes` holds no such byte and is passed whole.
template <class Passes, class Stops>
std::size_t scan(const unsigned char* bytes, std::size_t at, std::size_t limit, Passes passes,
                 Stops stops) {
  for (;;) {
    while (at + 8 <= limit && passes(wordAt(bytes + at))) at += 8;
    const std::size_t stop = std::min(at + 8, limit);
    while (at < stop && !stops(bytes[at])) ++at;
    if (at < stop || at == limit) return at;
  }
}

// From `at` over shown text, to the first byte before `limit` that is not.
std::size_t skipText(const unsigned char* bytes, std::size_t at, std::size_t limit) {
  return scan(
      bytes, at, limit, [](std::uint64_t word) { return !byteBelow(word, 14); },
      [](unsigned char b) { return Kinds[b] != Kind::Text; });
}

// The first byte from `at` to `limit` that is the letter `lower` in either
// case (0x20 tells the two apart); `limit` without one.
std::size_t findLetter(const unsigned char* bytes, std::size_t at, std::size_t limit,
                       unsigned char lower) {
  return scan(
      bytes, at, limit,
      [lower](std::uint64_t word) { return !byteBelow((word | Ones * 0x20) ^ (Ones * lower), 1); },
      [lower](unsigned char b) { return (b | 0x20) == lower; });
}

// Where a line shown starts (k from 0) and the line of the file it stands on.
struct Place {
  std::size_t at = 0;
  std::int64_t k = 0;
  std::int64_t fileLine = 1;
};

// The lines of the file, found as they are first reached. A line ends at a
// line feed or a form feed; a form feed makes a line of its own, the
// boundary, but only a line feed ends a line of the file: the lines a form
// feed starts (the boundary when it stands inside a line, and the line after
// it) are the file's line they stand in. Only the place of every `step`-th
// line is kept; any other line is found by reading on from the mark before it.
class LineIndex {
 public:
  LineIndex(const MappedFile& file, std::int64_t step)
      : file_(file), text_(file.bytes()), step_(std::max<std::int64_t>(step, 1)) {
    marks_.push_back({0, 1});
  }

  bool exists(const Place& p) const { return p.at < text_.size(); }
  bool boundary(const Place& p) const { return exists(p) && text_[p.at] == '\f'; }
  // The widest line read so far: every line that has been in sight.
  std::int64_t widest() const { return widest_; }

  // Reads on until line k is known or the file has ended.
  void readTo(std::int64_t k) {
    while (reached_.k <= k && exists(reached_)) readLine();
  }
  // Whether the file has a line k.
  bool has(std::int64_t k) {
    readTo(k);
    return k < reached_.k;
  }

  // The number of lines, read to the end.
  std::int64_t count() {
    while (exists(reached_)) readLine();
    return reached_.k;
  }

  // Line k; past the last line, the end of the file.
  Place seek(std::int64_t k) {
    readTo(k);
    if (k >= reached_.k) return reached_;
    Place p = mark(markOf(k));
    while (p.k < k) p = after(p);
    return p;
  }

  // The line after p, and the width p shows.
  Place after(const Place& p, std::int64_t* width = nullptr) const {
    if (width != nullptr) *width = 0;
    if (text_[p.at] == '\f') return {p.at + 1, p.k + 1, p.fileLine};
    const auto [end, shown] = walk(p.at, text_.size());
    if (width != nullptr) *width = shown;
    if (end < text_.size() && text_[end] == '\f') return {end, p.k + 1, p.fileLine};
    return {std::min(end + 1, text_.size()), p.k + 1, p.fileLine + 1};
  }

  // The first line shown of the file's line n (from 1), the text past a
  // boundary that begins it; the number of lines when the file has no line n.
  std::int64_t lineOfFile(std::int64_t n) {
    const std::int64_t want = std::max<std::int64_t>(n, 1);
    while (reached_.fileLine <= want && exists(reached_)) readLine();
    const auto first = std::partition_point(marks_.begin(), marks_.end(),
                                            [want](const Mark& m) { return m.fileLine < want; });
    Place p = mark(first == marks_.begin() ? 0 : first - marks_.begin() - 1);
    while (exists(p) && p.fileLine < want) p = after(p);
    if (boundary(p)) {
      const Place next = after(p);
      if (exists(next) && next.fileLine == p.fileLine) p = next;
    }
    return p.k;
  }

  // The span of lines that line k is in: from its mark to the next one, both
  // read.
  Place spanStart(std::int64_t k) const { return mark(markOf(k)); }
  Place spanEnd(const Place& p) {
    const std::int64_t i = markOf(p.k) + 1;
    readTo(i * step_);
    return i < static_cast<std::int64_t>(marks_.size()) ? mark(i) : reached_;
  }

  // What line p shows from column `skip` (from 0) on, at most `count`
  // characters: its text without tokens and carriage returns.
  void shown(const Place& p, std::int64_t skip, std::size_t count, std::string& out) const {
    out.clear();
    for (std::size_t i = p.at; i < text_.size() && out.size() < count;) {
      const Kind kind = kindOf(text_[i]);
      if (kind == Kind::End) break;
      if (kind == Kind::Text) {
        if (skip > 0) {
          --skip;
        } else {
          out += text_[i];
        }
      }
      i += kind == Kind::Token ? 2 : 1;
    }
  }

  // Where the first match of `what` in the text shown begins, at byte `from`
  // up to (not at) `to`; None without one. A match stands in one line and
  // passes over the tokens and carriage returns inside it.
  std::size_t find(std::size_t from, std::size_t to, std::string_view what,
                   bool caseSensitive) const {
    if (what.empty() ||
        std::any_of(what.begin(), what.end(), [](char c) { return kindOf(c) != Kind::Text; }))
      return None;
    const char first = fold(what[0]);
    const bool letter = !caseSensitive && first >= 'a' && first <= 'z';
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    for (std::size_t i = from; i < to; ++i) {
      if (letter) {
        i = findLetter(bytes, i, to, static_cast<unsigned char>(first));
        if (i == to) break;
      } else {
        const void* at = std::memchr(bytes + i, what[0], to - i);
        if (at == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const unsigned char*>(at) - bytes);
      }
      if (!tokenCode(i) && matchesAt(i, what, caseSensitive)) return i;
    }
    return None;
  }

  // The line that byte `at` stands in, read on from line p before it.
  Place lineAt(Place p, std::size_t at) const {
    for (Place next = after(p); next.at <= at; next = after(p)) p = next;
    return p;
  }
  // The column (from 0) that byte `at` of line p is shown at.
  std::int64_t columnOf(const Place& p, std::size_t at) const { return walk(p.at, at).second; }

 private:
  struct Mark {
    std::size_t at;
    std::int64_t fileLine;
  };

  std::int64_t markOf(std::int64_t k) const {
    return std::min(k / step_, static_cast<std::int64_t>(marks_.size()) - 1);
  }
  Place mark(std::int64_t i) const {
    const Mark& m = marks_[static_cast<std::size_t>(i)];
    return {m.at, i * step_, m.fileLine};
  }

  void readLine() {
    std::int64_t width = 0;
    reached_ = after(reached_, &width);
    widest_ = std::max(widest_, width);
    if (reached_.k % step_ == 0 && exists(reached_))
      marks_.push_back({reached_.at, reached_.fileLine});
    if (reached_.at - released_ >= ReleaseEvery) {
      file_.release(released_, reached_.at);
      released_ = reached_.at;
    }
  }

  // Reads from `at` to the end of its line or to `limit`: where it stopped,
  // and how many characters it shows on the way.
  std::pair<std::size_t, std::int64_t> walk(std::size_t at, std::size_t limit) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    std::int64_t shown = 0;
    while (at < limit) {
      const std::size_t from = at;
      at = skipText(bytes, at, limit);
      shown += static_cast<std::int64_t>(at - from);
      if (at == limit) break;
      const Kind kind = Kinds[bytes[at]];
      if (kind == Kind::End) break;
      at += kind == Kind::Token ? 2 : 1;
    }
    return {std::min(at, limit), shown};
  }

  // Whether byte i is the code of a token: an odd run of BELs stands before
  // it (a line starts after a byte that is no BEL).
  bool tokenCode(std::size_t i) const {
    std::size_t bels = 0;
    while (bels < i && kindOf(text_[i - 1 - bels]) == Kind::Token) ++bels;
    return bels % 2 == 1;
  }

  // Whether `what` is shown from byte i on, i being shown.
  bool matchesAt(std::size_t i, std::string_view what, bool caseSensitive) const {
    for (std::size_t w = 0;;) {
      if (!same(text_[i], what[w], caseSensitive)) return false;
      if (++w == what.size()) return true;
      ++i;
      for (Kind kind; i < text_.size() && (kind = kindOf(text_[i])) != Kind::Text;) {
        if (kind == Kind::End) return false;
        i += kind == Kind::Token ? 2 : 1;
      }
      if (i >= text_.size()) return false;
    }
  }

  const MappedFile& file_;
  std::string_view text_;
  std::int64_t step_;
  std::vector<Mark> marks_;  // marks_[i]: line i * step_
  Place reached_;            // the first line not read yet
  std::size_t released_ = 0;
  std::int64_t widest_ = 0;
};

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
  Viewer(data::App& app, const MappedFile& file, const ViewerPace& pace)
      : app_(app),
        file_(file),
        pace_(pace),
        screen_(app.con.screen(), 1, 1, platform::Screen::Rows, Cols, platform::Frame::None,
                TextColours),
        index_(file, pace.linesPerMark) {
    status("Reading File");
    app.con.refresh();
    moveTo(0);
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
  // Where a search found its text: the line and the column (from 0).
  struct Found {
    Place line;
    std::int64_t col;
  };

  // A long pass of a search through bytes `from` to `to`, either way.
  struct Pass {
    std::size_t from, to;
    std::size_t reached, released;
    std::int64_t shownAt;
    bool stopped = false;
  };

  int lastCol() const {
    return static_cast<int>(
        std::clamp<std::int64_t>(index_.widest() - Cols + 1, 1, std::numeric_limits<int>::max()));
  }

  // Puts line k at the top, but not above the first line nor below the top
  // of the last screenful.
  void moveTo(std::int64_t k) {
    k = std::max<std::int64_t>(k, 0);
    if (!index_.has(k + TextRows - 1)) k = std::max<std::int64_t>(index_.count() - TextRows, 0);
    top_ = index_.seek(k);
  }
  void scrollTo(int col) { col_ = std::clamp(col, 1, lastCol()); }

  bool handle(int k) {
    switch (k) {
      case key::Up:
        moveTo(top_.k - 1);
        return true;
      case key::Down:
        moveTo(top_.k + 1);
        return true;
      case key::PgUp:
        moveTo(top_.k - TextRows);
        return true;
      case key::PgDn:
        moveTo(top_.k + TextRows);
        return true;
      case key::Home:
      case key::CtrlPgUp:
        moveTo(0);
        return true;
      case key::End:
      case key::CtrlPgDn:
        moveTo(index_.count());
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
          std::min<std::int64_t>(top_.fileLine, std::numeric_limits<std::int32_t>::max()));
      if (GET_JUMP(app_, line)) moveTo(index_.lineOfFile(line));
      return true;
    }
    return false;
  }

  // Where the next search starts from: the line last found while it is in
  // sight, else the top line.
  std::int64_t anchor() const {
    return found_ >= top_.k && found_ < top_.k + TextRows ? found_ : top_.k;
  }

  // Looks for the search text from line `from` on in `dir`; a line found is
  // shown at the top with its match lit and in sight. When there is none,
  // nothing stays lit and the message says so; false (a beep). Esc stops a
  // long search and leaves the view as it was.
  bool search(std::int64_t from, int dir, const char* message) {
    const std::int64_t wasFound = found_;
    const int wasCol = foundCol_;
    found_ = -1;
    foundCol_ = -1;
    std::optional<Found> hit;
    if (!what_.empty() && from >= 0) {
      status(message);
      app_.con.refresh();
      Pass pass{};
      hit = dir > 0 ? forward(from, pass) : backward(from, pass);
      file_.release(std::min(pass.released, pass.reached), std::max(pass.released, pass.reached));
      if (pass.stopped) {
        found_ = wasFound;
        foundCol_ = wasCol;
        message_ = Stopped;
        return true;
      }
    }
    if (!hit) {
      message_ = NotFound;
      return false;
    }
    found_ = hit->line.k;
    foundCol_ = static_cast<int>(std::min<std::int64_t>(hit->col, std::numeric_limits<int>::max()));
    moveTo(found_);
    const int w = static_cast<int>(what_.size());
    if (foundCol_ + 1 < col_ || foundCol_ + w > col_ + Cols - 1) scrollTo(foundCol_ + 1);
    return true;
  }

  std::optional<Found> forward(std::int64_t from, Pass& pass) {
    Place p = index_.seek(from);
    begin(pass, p.at, file_.bytes().size());
    while (index_.exists(p)) {
      const Place end = index_.spanEnd(p);
      for (std::size_t at = p.at; at < end.at;) {
        const std::size_t to = end.at - at > SearchChunk ? at + SearchChunk : end.at;
        const std::size_t hit = index_.find(at, to, what_, caseSensitive_);
        if (hit != None) {
          const Place line = index_.lineAt(p, hit);
          return Found{line, index_.columnOf(line, hit)};
        }
        at = to;
        if (!going(pass, at)) return std::nullopt;
      }
      p = end;
    }
    return std::nullopt;
  }

  // Span by span towards the top: in each, the last line with a match.
  std::optional<Found> backward(std::int64_t from, Pass& pass) {
    const Place last = index_.seek(from);
    std::size_t limit = index_.exists(last) ? index_.after(last).at : last.at;
    begin(pass, limit, 0);
    for (Place start = index_.spanStart(from);; start = index_.spanStart(start.k - 1)) {
      for (std::size_t to = limit; to > start.at;) {
        const std::size_t at = to - start.at > SearchChunk ? to - SearchChunk : start.at;
        std::size_t hit = None;
        for (std::size_t h = index_.find(at, to, what_, caseSensitive_); h != None;
             h = index_.find(h + 1, to, what_, caseSensitive_))
          hit = h;
        if (hit != None) {
          const Place line = index_.lineAt(start, hit);
          const std::size_t first = index_.find(line.at, to, what_, caseSensitive_);
          return Found{line, index_.columnOf(line, first)};
        }
        to = at;
        if (!going(pass, to)) return std::nullopt;
      }
      if (start.k == 0) return std::nullopt;
      limit = start.at;
    }
  }

  void begin(Pass& pass, std::size_t from, std::size_t to) {
    pass.from = from;
    pass.to = to;
    pass.reached = pass.released = from;
    pass.shownAt = app_.con.nowMs();
  }

  // At byte `at` of a long pass: gives back the pages passed, and now and
  // then shows how far the search got and looks for Esc (other keys are
  // dropped). False once Esc stopped it.
  bool going(Pass& pass, std::size_t at) {
    pass.reached = at;
    if ((at > pass.released ? at - pass.released : pass.released - at) >= ReleaseEvery) {
      file_.release(std::min(at, pass.released), std::max(at, pass.released));
      pass.released = at;
    }
    const std::int64_t now = app_.con.nowMs();
    if (now - pass.shownAt < pace_.progressMs) return true;
    pass.shownAt = now;
    const auto distance = [&pass](std::size_t to) {
      return to > pass.from ? to - pass.from : pass.from - to;
    };
    const std::size_t whole = distance(pass.to);
    const std::size_t percent = whole == 0 ? 100 : distance(at) * 100 / whole;
    status("Searching " + std::to_string(percent) + "%");
    app_.con.refresh();
    while (!pass.stopped && app_.con.keyWaiting()) {
      const int k = app_.con.getKey();
      pass.stopped = k == key::Esc || k == key::CtrlEsc;
    }
    return !pass.stopped;
  }

  void status(const std::string& message) {
    platform::Screen& s = app_.con.screen();
    const int row = platform::Screen::Rows;
    s.fill(row, 1, 1, Cols, ' ', platform::palette::Band);
    s.put(row, 2, "F1 Help", platform::palette::Band);
    s.put(row, 12, platform::padOrCut(message, 20), platform::palette::Band);
    s.put(row, 36, "Line:", platform::palette::Band);
    s.put(row, 42, std::to_string(top_.fileLine), platform::palette::Band);
    s.put(row, 52, "Col:", platform::palette::Band);
    s.put(row, 57, std::to_string(col_), platform::palette::Band);
    s.put(row, 72, "ESC Quit", platform::palette::Band);
  }

  void draw() {
    platform::Screen& s = app_.con.screen();
    std::string line;
    Place p = top_;
    for (int r = 0; r < TextRows; ++r) {
      if (index_.boundary(p)) {
        s.fill(r + 1, 1, 1, Cols, HLine, Boundary);
      } else {
        line.clear();
        if (index_.exists(p)) index_.shown(p, col_ - 1, Cols, line);
        s.put(r + 1, 1, platform::padOrCut(line, Cols), TextColours);
        if (p.k == found_ && foundCol_ >= 0) {
          const int c = foundCol_ - col_ + 2;
          const int w = static_cast<int>(what_.size());
          const int left = std::max(c, 1);
          const int right = std::min(c + w - 1, Cols);
          if (right >= left) s.paint(r + 1, left, right - left + 1, platform::palette::Active);
        }
      }
      if (index_.exists(p)) p = index_.after(p);
    }
    status(message_);
    s.hideCursor();
  }

  data::App& app_;
  const MappedFile& file_;
  ViewerPace pace_;
  platform::Window screen_;
  LineIndex index_;
  Place top_;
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

void SHOW_FILE(data::App& app, const std::string& path, const ViewerPace& pace) {
  MappedFile file;
  if (!file.open(path)) {
    viewerError(app, file.error());
    return;
  }
  Viewer viewer(app, file, pace);
  viewer.run();
}

}  // namespace reports
