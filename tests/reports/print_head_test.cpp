#include "reports/print_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports {
namespace {

// The lines as text, each cell's face and pitch marked where they change:
// "*" bold, "." regular, "p" pica, "e" elite, "c" condensed; "|" a page end.
struct Written : PrintHead::Paper {
  std::string text;
  void line(const PrintedLine& cells) override {
    Cell last{};
    for (const Cell& c : cells) {
      if (c.bold != last.bold) text += c.bold ? '*' : '.';
      if (c.pitch != last.pitch) text += "pec"[static_cast<int>(c.pitch)];
      text += static_cast<char>(c.ch);
      last = c;
    }
    text += '\n';
  }
  void pageEnd() override { text += '|'; }
};

std::string printed(const std::vector<std::string>& reads) {
  Written w;
  PrintHead head(w);
  for (const std::string& r : reads) head.read(r);
  head.finish();
  return w.text;
}

TEST(PrintHead, TokensChooseTheFaceAndPitchAndPrintNothing) {
  struct Case {
    std::string bytes, expected;
  };
  for (const Case& c : {
           Case{"a\a\x0F"
                "b\a\x10"
                "c\r\n",
                "a*b.c\n"},
           Case{"\a\x0D"
                "e\a\x0F"
                "f\a\x0E"
                "g\a\x10"
                "h\r\n",
                "*efg.h\n"},
           Case{"\a\x05"
                "12\a\x06"
                "3\a\x04"
                "4\a\x05"
                "5\a\x06"
                "6\a\x03"
                "7\r\n",
                "c12p3e4c5e6p7\n"},
           Case{"\a\x05"
                "x\r\n\fy\r\n",
                "cx\n|cy\n"},
           Case{"a\a\x17"
                "b\a\x01"
                "c\r\n",
                "abc\n"},
       }) {
    EXPECT_EQ(printed({c.bytes}), c.expected) << c.bytes;
  }
}

TEST(PrintHead, LinesEndAtLineFeedsAndPagesAtFormFeedsThatAreNoTokenCode) {
  struct Case {
    std::string bytes, expected;
  };
  for (const Case& c : {
           Case{"\rA\r\n", "A\n"},
           Case{"A\n\rB\r\n", "A\nB\n"},
           Case{"A\r\r\n\n\f", "A\n\n|"},
           Case{"A\r\fB", "A\n|B\n"},
           Case{"AB\rX\r\n", "XB\n"},
           Case{"A\a\fB\r\n", "AB\n"},
           Case{std::string("A\x12\x1B\x7F\0B\r\n", 8), "AB\n"},
       }) {
    EXPECT_EQ(printed({c.bytes}), c.expected) << c.bytes;
  }
}

TEST(PrintHead, ATokenCutBetweenTwoReadsIsStillOneToken) {
  EXPECT_EQ(printed({"a\a",
                     "\x0F"
                     "b\a",
                     "\f", "c\r\n"}),
            "a*bc\n");
}

}  // namespace
}  // namespace reports
