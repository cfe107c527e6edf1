#include "platform/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keys.h"

namespace platform {
namespace {

// A text field of `width` characters over a std::string.
Binding textOf(std::string& var, int width) {
  Binding b;
  b.width = width;
  b.show = [&var, width] {
    std::string s = var;
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
  };
  b.store = [&var](std::string_view t) {
    std::string s(t);
    s.erase(s.find_last_not_of(' ') + 1);
    var = s;
    return true;
  };
  return b;
}

// A whole number up to `max`, typed afresh.
Binding numberOf(int& var, int max) {
  Binding b;
  b.width = 3;
  b.show = [&var] {
    std::string s = std::to_string(var);
    return std::string(3 - s.size(), ' ') + s;
  };
  b.store = [&var, max](std::string_view t) {
    int v = 0;
    for (char c : t) {
      if (c == ' ') continue;
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    var = v;
    return true;
  };
  return b;
}

// A field engine over a window on the headless terminal.
struct FieldScreen {
  HeadlessBackend term;
  Clock clock;
  Console con{term, clock};
  Window win{con.screen(), 5, 10, 8, 40, Frame::Single, attr(White, Blue)};
  FieldEngine engine{con, win};
};

struct FieldsTest : ::testing::Test, FieldScreen {};

TEST_F(FieldsTest, EnterCompletesFieldsInOrderAndTheLastFinishes) {
  std::string name = "old";
  int number = 7;
  engine.entry(2, 2, textOf(name, 10));
  engine.entry(3, 2, numberOf(number, 255));
  engine.onLast([] { return Outcome::finish(42); });
  term.type("Jo").key(key::Enter).type("12").key(key::Enter);
  EXPECT_EQ(engine.run(), 42);
  EXPECT_EQ(name, "Jo");  // typing replaced the marked content
  EXPECT_EQ(number, 12);
  EXPECT_EQ(win.text(3, 2, 3), " 12");
}

// What typing does to a field that holds "John Smith" when the cursor enters it.
TEST(FieldMark, TheFirstCharacterReplacesTheContentAndEditingKeysKeepIt) {
  const struct {
    const char* what;
    std::vector<int> keys;  // before the characters typed
    const char* typed;
    const char* stored;
  } cases[] = {
      {"typed over", {}, "Fox, Al", "Fox, Al"},
      {"Ins keeps the mark", {key::Ins}, "Fox", "Fox"},
      {"End appends", {key::End}, "s", "John Smiths"},
      {"Home types over the start", {key::Home}, "T", "Tohn Smith"},
      {"Home and Ins insert", {key::Ins, key::Home}, "Dr ", "Dr John Smith"},
      {"Right moves into the text", {key::Right}, "a", "Jahn Smith"},
      {"Left at the start stays there", {key::Left}, "R", "Rohn Smith"},
      {"Del deletes one character", {key::Del}, "", "ohn Smith"},
      {"Backspace at the start deletes nothing", {key::Backspace}, "", "John Smith"},
      {"Backspace drops the mark", {key::Backspace}, "D", "Dohn Smith"},
  };
  for (const auto& c : cases) {
    FieldScreen s;
    std::string name = "John Smith";
    s.engine.entry(2, 2, textOf(name, 15), [] { return Outcome::finish(); });
    for (int k : c.keys) s.term.key(k);
    s.term.type(c.typed).key(key::Enter);
    s.engine.run();
    EXPECT_EQ(name, c.stored) << c.what;
    EXPECT_EQ(s.term.beeps(), 0) << c.what;
  }
}

TEST_F(FieldsTest, EveryFieldTheCursorEntersIsMarkedAgain) {
  std::string first = "Alpha", second = "Beta";
  engine.entry(2, 2, textOf(first, 10));
  engine.entry(3, 2, textOf(second, 10), [] { return Outcome::stay(); });
  engine.alert({key::Esc});
  engine.onAlert([](int) { return Outcome::finish(); });
  Attr opened = 0, edited = 0, back = 0, stayed = 0;
  term.then([&] { opened = con.screen().at(6, 11).attr; });
  term.key(key::End).then([&] { edited = con.screen().at(6, 11).attr; });
  term.key(key::Enter).key(key::Up).then([&] { back = con.screen().at(6, 11).attr; });
  term.type("Gamma").key(key::Enter).key(key::Enter).then([&] {
    stayed = con.screen().at(7, 11).attr;
  });
  term.type("Delta").key(key::Enter).key(key::Esc);
  engine.run();
  EXPECT_EQ(first, "Gamma");
  EXPECT_EQ(second, "Delta");  // marked again after the rule kept the cursor
  EXPECT_EQ(opened, palette::Marked);
  EXPECT_EQ(edited, attr(Black, Cyan));
  EXPECT_EQ(back, palette::Marked);
  EXPECT_EQ(stayed, palette::Marked);
}

TEST_F(FieldsTest, AMarkedPatternIsReplacedOrEditedInPlace) {
  std::string shown = "(217)555-0100";
  Binding b;
  b.width = 13;
  b.mask = "(###)###-####";
  b.show = [&shown] { return shown; };
  b.store = [&shown](std::string_view t) {
    shown = std::string(t);
    return true;
  };
  engine.entry(2, 2, b);
  engine.entry(3, 2, b, [] { return Outcome::finish(); });
  term.type("3125550000").key(key::Enter);
  term.keys({key::End, key::Backspace}).type("9").key(key::Enter);
  engine.run();
  EXPECT_EQ(shown, "(312)555-0009");
}

TEST_F(FieldsTest, HelpInTheMiddleOfTypingLeavesTheFieldAsItStood) {
  std::string name = "Jones, Ann";
  engine.entry(2, 2, textOf(name, 15), [] { return Outcome::finish(); });
  engine.alert({key::F1});
  engine.onAlert([](int) { return Outcome::resume(); });
  term.type("Smith, J").key(key::F1).type("ohn").key(key::Enter);
  engine.run();
  EXPECT_EQ(name, "Smith, John");
}

// A text area of two lines of ten characters, and a field after it.
struct TextArea : FieldScreen {
  std::string text, other;

  explicit TextArea(std::string start = "") : text(std::move(start)) {
    Binding b = textOf(text, 20);
    b.width = 10;
    b.lines = 2;
    engine.entry(2, 2, b);
    engine.entry(5, 2, textOf(other, 5), [] { return Outcome::finish(); });
  }
  // The two lines of the area as the window shows them.
  std::string shown() const { return win.text(2, 2, 10) + "|" + win.text(3, 2, 10); }
};

TEST(TextArea, TypingRunsOnIntoTheNextLineFromItsLastBlank) {
  const struct {
    const char* what;
    const char* typed;
    const char* lines;
    int beeps;
  } cases[] = {
      {"the word moves down", "aaa bbb cccc", "aaa bbb   |cccc      ", 0},
      {"one word breaks at the end", "abcdefghijkl", "abcdefghij|kl        ", 0},
      {"a blank at the break", "aaaa bbbbb cc", "aaaa bbbbb|cc        ", 0},
      {"past the last line", "aaaaaaaaaa bbbbbbbbbxy", "aaaaaaaaaa|bbbbbbbbbx", 1},
      {"characters it cannot hold",
       "a\xFF\x01"
       "b",
       "ab        |          ", 2},
  };
  for (const auto& c : cases) {
    TextArea t;
    std::string lines;
    t.term.type(c.typed).key(key::Foreign).then([&] { lines = t.shown(); });
    t.term.key(key::Tab).key(key::Enter);
    t.engine.run();
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(t.term.beeps(), c.beeps + 1) << c.what;  // the foreign character beeps too
  }
}

TEST(TextArea, EnterDownAndUpMoveBetweenItsLinesAndEditingStaysInALine) {
  TextArea t("abcdefghijklm");
  std::string moved, edited;
  t.term.key(key::Enter).type("X").then([&] { moved = t.shown(); });
  t.term.key(key::Up).type("Q").keys({key::Home, key::Del}).then([&] { edited = t.shown(); });
  t.term.keys({key::Down, key::End}).type("Z").key(key::Tab).key(key::Enter);
  t.engine.run();
  EXPECT_EQ(moved, "abcdefghij|Xlm       ");
  EXPECT_EQ(edited, "Qcdefghij |Xlm       ");
  EXPECT_EQ(t.text, "Qcdefghij XlmZ");
  EXPECT_EQ(t.term.beeps(), 0);
}

TEST_F(FieldsTest, ARefusedValueBeepsAndKeepsTheCursor) {
  int number = 1;
  int completions = 0;
  engine.entry(2, 2, numberOf(number, 255), [&] {
    ++completions;
    return Outcome::finish();
  });
  term.type("300").key(key::Enter).keys({key::Backspace, key::Backspace, key::Backspace});
  term.type("25").key(key::Enter);
  engine.run();
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(number, 25);
}

TEST_F(FieldsTest, RuleCanKeepTheCursorOrSendItElsewhere) {
  int a = 0, b = 0, c = 0;
  engine.entry(2, 2, numberOf(a, 999), [&] { return a == 0 ? Outcome::stay() : Outcome::go(2); });
  engine.entry(3, 2, numberOf(b, 999));
  engine.entry(4, 2, numberOf(c, 999), [] { return Outcome::finish(); });
  term.key(key::Enter).type("5").key(key::Enter).type("9").key(key::Enter);
  engine.run();
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 9);
}

TEST_F(FieldsTest, UpMovesBackAndUpOutOfTheFirstFieldReachesTheHandler) {
  int a = 1, b = 2;
  engine.entry(2, 2, numberOf(a, 999));
  engine.entry(3, 2, numberOf(b, 999));
  std::vector<int> seen;
  engine.onAlert([&](int k) {
    seen.push_back(k);
    return Outcome::finish(k);
  });
  term.key(key::Enter).type("8").key(key::Up).key(key::Up);
  EXPECT_EQ(engine.run(), key::Up);
  EXPECT_EQ(b, 8);  // moving back keeps what was typed
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FieldsTest, AlertKeysEndTheInputAndStoreAValidEdit) {
  int a = 1;
  engine.entry(2, 2, numberOf(a, 500));
  engine.alert({key::F5, key::CtrlEnter, key::Esc});
  std::vector<int> seen;
  engine.onAlert([&](int k) {
    seen.push_back(k);
    return k == key::CtrlEnter ? Outcome::finish(1) : Outcome::stay();
  });
  term.type("4").key(key::F5).type("9999").key(key::F2);  // F2 acts as Ctrl-Enter
  term.keys({key::Backspace, key::Backspace}).key(key::F2);
  EXPECT_EQ(engine.run(), 1);
  EXPECT_EQ((std::vector<int>{key::F5, key::CtrlEnter}), seen);
  EXPECT_EQ(a, 9);
  EXPECT_EQ(term.beeps(), 2);  // the fourth digit, then Ctrl-Enter held back by 999 > 500
}

TEST_F(FieldsTest, OptionFieldMovesTheHighlightAndEnterPicks) {
  int choice = 0;
  engine.option({{2, 3, " Yes "}, {4, 3, " No "}}, choice,
                [&] { return Outcome::finish(choice + 1); });
  term.keys({key::Down, key::Down, key::Up, key::Enter});
  EXPECT_EQ(engine.run(), 2);
}

TEST_F(FieldsTest, DisplaysFollowTheVariablesOnEveryRefresh) {
  int a = 3;
  int doubled = 0;
  engine.entry(2, 2, numberOf(a, 999), [] { return Outcome::stay(); });
  engine.onRefresh([&] { doubled = a * 2; });
  engine.display(2, 10, [&] { return std::to_string(doubled); });
  engine.alert({key::Esc});
  engine.onAlert([](int) { return Outcome::finish(); });
  term.type("21").key(key::Enter).key(key::Esc);
  engine.run();
  EXPECT_EQ(win.text(2, 10, 2), "42");
}

}  // namespace
}  // namespace platform
