// The browse engine every table of the program runs on: a page of rows in
// the order of one key, optionally limited to a range of it (one resort's
// courses, say), with the movement keys, the locator, the more marks, the
// insert/change/delete round trip to the table's form, and lookup mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/store.h"
#include "platform/screen.h"

namespace ui {

struct BrowseSpec {
  std::string procName;  // help window name
  int key = 0;           // the store key the rows follow
  int rows = 16;         // page size
  int listRow = 1;       // first row of the list inside the window
  int listCol = 1;
  int listWidth = 1;   // width of the highlight bar
  int markCol = 0;     // frame column right of the list for the more marks; 0 for none
  int locatorMax = 0;  // characters of the locator; 0 for a table without one
  int locatorRow = 0, locatorCol = 0;
  // The key-help line of update mode and its row, when not the tables' own.
  std::string keyHelp;
  int keyHelpRow = 0;
  // Puts the locator text into the first field of the key; the engine has
  // set the key's other fields to their lowest (within the range) before.
  std::function<void(const std::string&)> locate;
  // The text of a row, from the record in the buffer.
  std::function<std::string()> rowText;
  // Draws the detail pane for the highlighted record, which is in the buffer.
  std::function<void()> pane;
  // A range of the key: sets the buffer's key fields to its low or high end,
  // and tells whether the record in the buffer lies inside it, from the
  // key's fields alone. Unset, the range is the whole file.
  std::function<void(data::Clear bound)> bound;
  std::function<bool()> inRange;
};

// The highest record number the screens of resorts and courses show, in
// three digits.
inline constexpr std::int16_t MaxNumber = 999;
// The highest player number, in four digits.
inline constexpr std::int16_t MaxPlayerNumber = 9999;

class Browse {
 public:
  enum class Result { Chosen, Left, Cancelled, Empty };

  Browse(data::App& app, platform::Window& win, data::RecordFileBase& file, BrowseSpec spec);

  // The table's form: runs it on the buffer with GLO.ACTION set (1, 2, 3).
  void form(std::function<void()> runForm) { form_ = std::move(runForm); }
  // Prepares the buffer for a new record before the form adds it.
  void prepareInsert(std::function<void()> f) { prepareInsert_ = std::move(f); }
  // Ins numbers the new record: `number` (the last component of `key`) gets
  // nextNumber within the range, 0 when the next one would pass `highest`,
  // and every other field is blank but for the range's own.
  void numberInserts(int key, std::int16_t& number, std::int16_t highest = MaxNumber);
  // Keys the table handles itself, before the engine; true when handled.
  void onKey(std::function<bool(int key)> f) { onKey_ = std::move(f); }
  // Runs when the list has no record and there is no form to add one; the
  // key that ends it decides (the engine goes on unless it says otherwise).
  void onEmpty(std::function<bool()> f) { onEmpty_ = std::move(f); }

  // Runs the table in update mode or, with lookup, until a record is chosen
  // (then in the buffer, GLO.ACTION 0) or the user leaves (GLO.ACTION 4).
  Result run(bool lookup);

  // For tables with keys of their own.
  data::RecNo highlighted() const;
  // Rebuilds the page from its first row, keeping the highlight.
  void reload();
  // Makes the highlighted row's text again from the buffer, which holds its
  // record while the table waits for a key: one row changed, nothing read.
  void retext();
  // Moves the highlight one row down, scrolling at the page's end.
  void down();
  // The record numbers of the records in range, in key order.
  std::vector<data::RecNo> recordNumbers();

 private:
  struct Entry {
    data::RecNo recno;
    std::string text;
  };

  bool readNext();
  bool readPrev();
  std::vector<Entry> readForward(int n, bool* more = nullptr);
  std::vector<Entry> readBackward(int n, bool* more = nullptr);
  Entry current();
  void top();
  void bottom();
  void pageFrom(data::RecNo recno, int row);
  void fromBuffer();
  void up();
  void pageDown();
  void pageUp();
  void load(data::RecNo recno);
  void draw();
  void drawRows();
  void drawLocator();
  void doInsert();
  void doForm(std::uint8_t action);
  bool empty();
  bool handle(int k, bool lookup, Result& result);
  void helpContext();

  data::App& app_;
  platform::Window& win_;
  data::RecordFileBase& file_;
  BrowseSpec spec_;
  std::function<void()> form_;
  std::function<void()> prepareInsert_;
  std::function<bool(int)> onKey_;
  std::function<bool()> onEmpty_;
  std::vector<Entry> page_;
  int hi_ = 0;
  std::string locator_;
  bool locating_ = false;
  std::uint8_t markTop_ = ' ', markBottom_ = ' ';
  // Whether records precede and follow the page: the more marks.
  bool before_ = false;
  bool after_ = false;
};

// The number an inserted record gets, along a key whose last component is
// `number`: one more than that of the last record below the key values in the
// buffer (set them to the top of the range first), 1 when inRange says that
// record is outside or there is none; nothing when the highest number in use
// is `highest` or more.
std::optional<std::int16_t> nextNumber(data::RecordFileBase& file, int key,
                                       const std::int16_t& number, std::int16_t highest,
                                       const std::function<bool()>& inRange = {});

}  // namespace ui
