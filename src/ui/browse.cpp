#include "ui/browse.h"

#include <algorithm>

#include "platform/keys.h"
#include "ui/form.h"

namespace ui {

namespace key = platform::key;

Browse::Browse(data::App& app, platform::Window& win, data::RecordFileBase& file, BrowseSpec spec)
    : app_(app), win_(win), file_(file), spec_(std::move(spec)) {
  if (!spec_.bound) spec_.bound = [this](data::Clear c) { file_.clear(c); };
  if (!spec_.inRange) spec_.inRange = [] { return true; };
  if (spec_.markCol > 0) {
    markTop_ = static_cast<std::uint8_t>(win_.text(spec_.listRow, spec_.markCol, 1)[0]);
    markBottom_ =
        static_cast<std::uint8_t>(win_.text(spec_.listRow + spec_.rows - 1, spec_.markCol, 1)[0]);
  }
}

bool Browse::readNext() {
  return file_.next() && spec_.inRange();
}
bool Browse::readPrev() {
  return file_.previous() && spec_.inRange();
}

Browse::Entry Browse::current() {
  return {file_.pointer(), spec_.rowText()};
}

// Reads up to n records on from the current position; with `more`, also
// whether another one follows, which the more marks need.
std::vector<Browse::Entry> Browse::readForward(int n, bool* more) {
  std::vector<Entry> out;
  while (static_cast<int>(out.size()) < n && readNext()) out.push_back(current());
  if (more != nullptr) *more = static_cast<int>(out.size()) == n && readNext();
  return out;
}

std::vector<Browse::Entry> Browse::readBackward(int n, bool* more) {
  std::vector<Entry> out;
  while (static_cast<int>(out.size()) < n && readPrev()) out.push_back(current());
  if (more != nullptr) *more = static_cast<int>(out.size()) == n && readPrev();
  std::reverse(out.begin(), out.end());
  return out;
}

void Browse::top() {
  spec_.bound(data::Clear::Lowest);
  file_.set(spec_.key);
  page_ = readForward(spec_.rows, &after_);
  before_ = false;
  hi_ = 0;
}

void Browse::bottom() {
  spec_.bound(data::Clear::Highest);
  file_.set(spec_.key);
  page_ = readBackward(spec_.rows, &before_);
  after_ = false;
  hi_ = std::max(static_cast<int>(page_.size()) - 1, 0);
}

// A page on which the record recno stands at `row` where the range allows.
void Browse::pageFrom(data::RecNo recno, int row) {
  if (!file_.get(recno)) {
    top();
    return;
  }
  file_.setAt(spec_.key);
  std::vector<Entry> before = readBackward(row, &before_);
  file_.get(recno);
  file_.setAt(spec_.key);
  std::vector<Entry> after = readForward(spec_.rows - static_cast<int>(before.size()), &after_);
  if (static_cast<int>(before.size() + after.size()) < spec_.rows && !after.empty()) {
    // Near the end the page fills backwards from the last record.
    bottom();
    auto it =
        std::find_if(page_.begin(), page_.end(), [&](const Entry& e) { return e.recno == recno; });
    hi_ = it == page_.end() ? 0 : static_cast<int>(it - page_.begin());
    return;
  }
  hi_ = static_cast<int>(before.size());
  page_ = std::move(before);
  page_.insert(page_.end(), after.begin(), after.end());
  if (page_.empty()) top();
}

// The page that begins with the first record at or after the buffer's key
// values, or with the last record when there is none.
void Browse::fromBuffer() {
  file_.set(spec_.key);
  if (readNext()) {
    pageFrom(file_.pointer(), 0);
  } else {
    bottom();
  }
}

void Browse::down() {
  if (page_.empty()) return;
  if (hi_ + 1 < static_cast<int>(page_.size())) {
    ++hi_;
    return;
  }
  file_.get(page_.back().recno);
  file_.setAt(spec_.key);
  file_.next();
  if (readNext()) {
    page_.erase(page_.begin());
    page_.push_back(current());
    before_ = true;
    after_ = readNext();
  } else {
    after_ = false;
  }
}

void Browse::up() {
  if (page_.empty()) return;
  if (hi_ > 0) {
    --hi_;
    return;
  }
  file_.get(page_.front().recno);
  file_.setAt(spec_.key);
  if (readPrev()) {
    page_.pop_back();
    page_.insert(page_.begin(), current());
    after_ = true;
    before_ = readPrev();
  } else {
    before_ = false;
  }
}

void Browse::pageDown() {
  if (page_.empty()) return;
  file_.get(page_.back().recno);
  file_.setAt(spec_.key);
  file_.next();
  bool more = false;
  std::vector<Entry> next = readForward(spec_.rows, &more);
  if (next.empty()) {
    after_ = false;
    return;
  }
  if (static_cast<int>(next.size()) < spec_.rows) {
    const int keep = hi_;
    bottom();
    hi_ = std::min(keep, static_cast<int>(page_.size()) - 1);
    return;
  }
  page_ = std::move(next);
  before_ = true;
  after_ = more;
}

void Browse::pageUp() {
  if (page_.empty()) return;
  file_.get(page_.front().recno);
  file_.setAt(spec_.key);
  bool more = false;
  std::vector<Entry> prev = readBackward(spec_.rows, &more);
  if (prev.empty()) {
    before_ = false;
    return;
  }
  if (static_cast<int>(prev.size()) < spec_.rows) {
    const int keep = hi_;
    top();
    hi_ = std::min(keep, static_cast<int>(page_.size()) - 1);
    return;
  }
  page_ = std::move(prev);
  after_ = true;
  before_ = more;
}

void Browse::load(data::RecNo recno) {
  file_.get(recno);
}

data::RecNo Browse::highlighted() const {
  return page_.empty() ? 0 : page_[static_cast<std::size_t>(hi_)].recno;
}

void Browse::reload() {
  if (page_.empty()) {
    top();
    return;
  }
  const int keep = hi_;
  pageFrom(page_.front().recno, 0);
  hi_ = std::min(keep, std::max(static_cast<int>(page_.size()) - 1, 0));
}

void Browse::retext() {
  if (!page_.empty()) page_[static_cast<std::size_t>(hi_)].text = spec_.rowText();
}

std::vector<data::RecNo> Browse::recordNumbers() {
  spec_.bound(data::Clear::Lowest);
  std::vector<data::RecNo> all;
  file_.readKeys(spec_.key, [&](data::RecNo r) {
    if (!spec_.inRange()) return false;
    all.push_back(r);
    return true;
  });
  return all;
}

void Browse::draw() {
  drawRows();
  drawLocator();
  if (!page_.empty()) {
    load(highlighted());
    if (spec_.pane) spec_.pane();
  } else {
    file_.clear();
    if (spec_.pane) spec_.pane();
  }
}

void Browse::drawRows() {
  if (spec_.markCol > 0) {
    win_.put(spec_.listRow, spec_.markCol,
             std::string(1, static_cast<char>(before_ ? platform::cp437::ArrowUp : markTop_)));
    win_.put(spec_.listRow + spec_.rows - 1, spec_.markCol,
             std::string(1, static_cast<char>(after_ ? platform::cp437::ArrowDown : markBottom_)));
  }
  for (int i = 0; i < spec_.rows; ++i) {
    std::string text;
    if (i < static_cast<int>(page_.size())) text = page_[static_cast<std::size_t>(i)].text;
    text.resize(static_cast<std::size_t>(spec_.listWidth), ' ');
    win_.put(spec_.listRow + i, spec_.listCol, text,
             i == hi_ && !page_.empty() ? platform::palette::Active : win_.colours());
  }
}

void Browse::drawLocator() {
  if (spec_.locatorMax > 0) {
    std::string loc = locator_;
    loc.resize(static_cast<std::size_t>(spec_.locatorMax), ' ');
    win_.put(spec_.locatorRow, spec_.locatorCol, loc, platform::palette::Field);
    win_.setCursor(spec_.locatorRow, spec_.locatorCol + static_cast<int>(locator_.size()));
  } else {
    app_.con.screen().hideCursor();
  }
}

bool Browse::empty() {
  spec_.bound(data::Clear::Lowest);
  file_.set(spec_.key);
  return !readNext();
}

void Browse::numberInserts(int key, std::int16_t& number, std::int16_t highest) {
  prepareInsert_ = [this, key, &number, highest] {
    spec_.bound(data::Clear::Highest);
    const auto next = nextNumber(file_, key, number, highest, spec_.inRange);
    spec_.bound(data::Clear::Blank);
    number = next.value_or(0);
  };
}

void Browse::doInsert() {
  file_.clear();
  if (prepareInsert_) prepareInsert_();
  app_.GLO.ACTION = data::action::Add;
  form_();
  if (app_.GLO.ACTION == data::action::Done) {
    pageFrom(file_.pointer(), 0);
  }
}

void Browse::doForm(std::uint8_t action) {
  if (page_.empty()) return;
  const data::RecNo recno = highlighted();
  const int row = hi_;
  load(recno);
  app_.GLO.ACTION = action;
  form_();
  if (app_.GLO.ACTION != data::action::Done) return;
  if (action == data::action::Change) {
    pageFrom(recno, row);
    return;
  }
  // A delete: the rows after it move up, and the highlight goes to the record
  // that followed the deleted one (the one before it at the end of the list),
  // even when the last page fills from its end again.
  page_.erase(page_.begin() + row);
  if (page_.empty()) {
    if (!empty()) bottom();
    return;
  }
  const data::RecNo next =
      page_[static_cast<std::size_t>(std::min(row, static_cast<int>(page_.size()) - 1))].recno;
  pageFrom(page_.front().recno, 0);
  auto it =
      std::find_if(page_.begin(), page_.end(), [&](const Entry& e) { return e.recno == next; });
  hi_ = it != page_.end() ? static_cast<int>(it - page_.begin())
                          : std::min(row, static_cast<int>(page_.size()) - 1);
}

// Set again on F1: a form or lookup opened from the table left its own.
void Browse::helpContext() {
  app_.GLO.HELPWINDOW = spec_.procName;
  app_.GLO.HELPKEYWORD = "LogixTable";
}

Browse::Result Browse::run(bool lookup) {
  helpContext();
  KeyHelp help(app_,
               lookup                   ? "F1=Help\xB3\x12 Home End (^)PgUp (^)PgDn\xB3"
                                          "Enter=select\xB3Ins/Del\xB3^Enter=edit\xB3"
                                          "F7,Esc=quit"
               : !spec_.keyHelp.empty() ? spec_.keyHelp
                                        : "F1=Help\xB3\x12 Home End (^)PgUp (^)PgDn \xB3"
                                          "Enter=change\xB3Ins/Del\xB3            \xB3"
                                          "Esc=exit",
               spec_.keyHelpRow);
  if (lookup) {
    fromBuffer();
  } else {
    top();
  }
  for (;;) {
    if (page_.empty() && empty()) {
      page_.clear();
      if (form_) {
        // Under the form: a table whose window stays up when it is left (a
        // course table back on its resort number) shows no rows that are gone.
        drawRows();
        doInsert();
        if (page_.empty()) {
          if (lookup) app_.GLO.ACTION = data::action::Lookup;
          return Result::Empty;
        }
      } else {
        draw();
        if (onEmpty_ && !onEmpty_()) return Result::Empty;
        if (!onEmpty_) {
          const int k = app_.con.getKey();
          if (k == key::Esc) return Result::Left;
          if (k == key::CtrlEsc) return Result::Cancelled;
          // Help and the table's own keys (a report of no record) still work.
          if (onKey_ && onKey_(k)) continue;
          if (k == key::F1) {
            helpContext();
            app_.showHelp("Empty");
          }
        }
        continue;
      }
    }
    draw();
    int k;
    if (locating_) {
      k = app_.con.getKey(500);
      if (k == key::None) {
        locating_ = false;
        // The key's later fields start at their lowest, not at the record
        // last read, so the first record with that name is found.
        spec_.bound(data::Clear::Lowest);
        spec_.locate(locator_);
        fromBuffer();
        continue;
      }
    } else {
      k = app_.con.getKey();
    }
    Result result;
    try {
      if (handle(k, lookup, result)) return result;
    } catch (const data::BusyCancelled&) {
      // What the key began was given up on a busy file: the table goes on,
      // its page read again.
      reload();
    }
  }
}

// One key; true when the table ends, with its result.
bool Browse::handle(int k, bool lookup, Result& result) {
  if (k == key::Foreign) {  // a character no locator can hold: the locator stays
    app_.con.beep();
    return false;
  }
  const bool locatorKey = spec_.locatorMax > 0 && (key::isPrintable(k) || k == key::Backspace);
  if (!locatorKey && !locator_.empty()) {
    locator_.clear();
    locating_ = false;
    drawLocator();  // a form the key opens leaves the table's locator in sight
  }
  if (onKey_ && onKey_(k)) return false;
  if (locatorKey) {
    if (k == key::Backspace) {
      if (!locator_.empty()) locator_.pop_back();
    } else if (static_cast<int>(locator_.size()) < spec_.locatorMax) {
      locator_ += static_cast<char>(k);
    } else {
      app_.con.beep();
    }
    locating_ = !locator_.empty();
    return false;
  }
  switch (k) {
    case key::Down:
    case key::Right:
      down();
      break;
    case key::Up:
    case key::Left:
      up();
      break;
    case key::PgDn:
      pageDown();
      break;
    case key::PgUp:
      pageUp();
      break;
    case key::CtrlPgDn:
      bottom();
      break;
    case key::CtrlPgUp:
      top();
      break;
    case key::End:
      hi_ = std::max(static_cast<int>(page_.size()) - 1, 0);
      break;
    case key::Home:
      hi_ = 0;
      break;
    case key::Enter:
      if (lookup) {
        if (page_.empty()) break;
        load(highlighted());
        app_.GLO.ACTION = data::action::Done;
        result = Result::Chosen;
        return true;
      }
      if (form_) doForm(data::action::Change);
      break;
    case key::CtrlEnter:
      if (lookup && form_) {
        doForm(data::action::Change);
        app_.GLO.ACTION = data::action::Lookup;
      }
      break;
    case key::Ins:
      if (form_) {
        doInsert();
        if (lookup) app_.GLO.ACTION = data::action::Lookup;
      }
      break;
    case key::Del:
      if (form_) {
        doForm(data::action::Delete);
        if (lookup) app_.GLO.ACTION = data::action::Lookup;
      }
      break;
    case key::Esc:
    case key::CtrlEsc:
      if (lookup) app_.GLO.ACTION = data::action::Lookup;
      result = k == key::Esc ? Result::Left : Result::Cancelled;
      return true;
    case key::F1:
      helpContext();
      app_.showHelp(page_.empty() ? "Empty" : lookup ? "Lookup" : "Update");
      break;
    default:
      break;
  }
  return false;
}

std::optional<std::int16_t> nextNumber(data::RecordFileBase& file, int key,
                                       const std::int16_t& number, std::int16_t highest,
                                       const std::function<bool()>& inRange) {
  file.set(key);
  if (!file.previous() || (inRange && !inRange())) return 1;
  if (number >= highest) return std::nullopt;
  return static_cast<std::int16_t>(std::max<int>(number, 0) + 1);
}

}  // namespace ui
