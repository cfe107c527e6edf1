// The field engine: the accept loop every form and dialog runs on.
//
// A screen declares its fields (entry fields in edit order, option fields,
// buttons) and its display-only texts, says which keys end the input of a
// field (alert keys), and runs. Typing edits the current field; Enter or Tab
// completes it, which stores the typed text into its variable and runs the
// field's completion rule; Up moves back. The rule's Outcome says where the
// cursor goes. Alert keys reach the screen's own handler, whose Outcome is
// followed the same way. run() returns when an Outcome finishes the screen.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"

namespace platform {

struct Outcome {
  enum Kind { Next, Stay, Back, Goto, Finish, Resume };
  Kind kind = Next;
  int value = 0;  // the field for Goto, the result for Finish

  static Outcome next() { return {Next, 0}; }
  // The cursor stays in the field, which starts afresh from its variable.
  static Outcome stay() { return {Stay, 0}; }
  // From an alert key: the field goes on as it stood, with what was typed,
  // the cursor and the mark (after a help page, say).
  static Outcome resume() { return {Resume, 0}; }
  static Outcome back() { return {Back, 0}; }
  static Outcome go(int field) { return {Goto, field}; }
  static Outcome finish(int result = 0) { return {Finish, result}; }
};

// How an entry field shows and stores its variable.
//
// When the cursor enters a field its whole content is marked: the first
// character typed replaces it, while a cursor key, Home, End, Backspace or
// Del drops the mark and edits the content in place.
struct Binding {
  int width = 1;
  // Screen positions, when fewer than width: the text scrolls under the
  // cursor (a 78-character file name in a small dialog).
  int shown = 0;
  // A text area: `lines` lines of `width` characters edited as one text.
  // Typing past the end of a line goes on at the start of the next, taking
  // the word it was in along from its last blank (a blank typed there is the
  // line's end itself); past the last line it beeps.
  int lines = 1;
  std::function<std::string()> show;            // the value as displayed, `width` characters
  std::function<std::string()> editText;        // the value as it is edited (defaults to show)
  std::function<bool(std::string_view)> store;  // false: the text is refused
  // Characters the field accepts as typed (blank to code 254 by default).
  std::function<bool(int)> accepts;
  // A pattern such as (###)###-####: typing fills only the '#' positions and
  // the cursor steps over the punctuation.
  std::string mask;
};

struct Choice {
  int row, col;      // inside the window
  std::string text;  // code page 437
};

class FieldEngine {
 public:
  using Rule = std::function<Outcome()>;
  using AlertHandler = std::function<Outcome(int key)>;

  FieldEngine(Console& con, Window& win);

  // Entry field at (row, col) of the window; returns its number (0-based).
  int entry(int row, int col, Binding binding, Rule onComplete = {});
  // An option field: one choice is highlighted and Enter picks it; `value`
  // holds the 0-based choice.
  int option(std::vector<Choice> choices, int& value, Rule onComplete = {});
  // A button: Enter on it completes it.
  int button(int row, int col, std::string text, Rule onComplete = {});
  // A display-only text that every refresh redraws.
  void display(int row, int col, std::function<std::string()> text,
               std::optional<Attr> a = std::nullopt);

  // Keys one field handles itself before the engine does (alert keys still
  // reach the screen first): a returned Outcome is followed, nothing lets
  // the engine handle the key as usual.
  using FieldKeys = std::function<std::optional<Outcome>(int key)>;
  void onFieldKey(int field, FieldKeys f);

  void alert(std::initializer_list<int> keys);
  void onAlert(AlertHandler h) { alertHandler_ = std::move(h); }
  // Runs before every redraw (computed fields).
  void onRefresh(std::function<void()> f) { refresh_ = std::move(f); }
  // Runs whenever the cursor enters a field (help context, key-help lines).
  void onEnter(std::function<void(int field)> f) { enter_ = std::move(f); }
  // What completing the last field leads to (a form saves there); without
  // it the cursor wraps to the first field.
  void onLast(Rule r) { last_ = std::move(r); }

  void setColours(Attr normal, Attr active) {
    normal_ = normal;
    active_ = active;
  }
  // Runs the loop from `first` until an Outcome finishes it; returns its value.
  int run(int first = 0);

  int current() const { return current_; }
  int count() const { return static_cast<int>(fields_.size()); }
  // No field is being edited: each shows its variable (a form that waits to
  // delete its record, say).
  void deselect() { current_ = -1; }
  // Redraws every field and display from the variables.
  void redraw();
  // Completes the current field from the typed text without running its
  // rule; false (with a beep) when the text is refused.
  bool commitCurrent();
  // Runs a field's completion rule where it stands, to check it again.
  Outcome check(int field);
  // The text being typed in the current field.
  const std::string& editBuffer() const { return edit_; }
  bool isEntry(int field) const;
  // Skips a field when moving (display-only while the form is deleting, say).
  void setSkipped(int field, bool skipped);

 private:
  enum class Kind { Entry, Option, Button };
  struct Field {
    Kind kind = Kind::Entry;
    int row = 0, col = 0;
    Binding binding;
    std::vector<Choice> choices;
    int* value = nullptr;
    std::string text;
    Rule rule;
    FieldKeys keys;
    bool skipped = false;
  };
  struct Display {
    int row, col;
    std::function<std::string()> text;
    std::optional<Attr> attr;
  };

  void begin(int field);
  void draw(int field, bool active);
  void placeCursor();
  bool follow(Outcome o, int& result);
  int step(int from, int dir) const;
  std::optional<Outcome> complete();
  bool editKey(int k);
  bool maskKey(int k);
  bool areaMove(int k);
  void wrapWord();
  int lineOf(int at) const;
  bool changed() const;
  bool editBlank() const;

  Console& con_;
  Window& win_;
  std::vector<Field> fields_;
  std::vector<Display> displays_;
  std::set<int> alerts_;
  AlertHandler alertHandler_;
  std::function<void()> refresh_;
  std::function<void(int)> enter_;
  Rule last_;
  Attr normal_;
  Attr active_;
  int current_ = 0;
  std::string edit_;
  std::string original_;
  int cursor_ = 0;
  int scroll_ = 0;  // first character shown of a scrolling field
  bool marked_ = false;
  bool atLineEnd_ = false;  // typing has just filled a line of a text area
  bool insert_ = false;
};

// A field's text at (row, col) of a window; a text area line by line.
void putField(Window& win, int row, int col, const Binding& b, std::string_view text,
              std::optional<Attr> a = std::nullopt);

// A message box: the text lines in a framed window until a key is pressed.
void messageBox(Console& con, const std::vector<std::string>& lines, const std::string& title = "");

}  // namespace platform
