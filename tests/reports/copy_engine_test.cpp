/*
 * Exercises copyReport, pageRange and widestLine on small reports held in memory. pageRange turns
 * page numbers into a byte range, and copyReport sends that range block by block to a Sink,
 * replacing BEL-and-code tokens with the strings from controls() and calling the progress and stop
 * hooks on the way. StringSink collects the output for comparison byte for byte, and small block
 * sizes put the block edges where a test needs them.
 */
#include "reports/copy_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reports {
namespace {

struct StringSink : Sink {
  std::string bytes;
  std::size_t refuseAfter = std::string::npos;
  bool write(std::string_view b) override {
    if (bytes.size() + b.size() > refuseAfter) return false;
    bytes += b;
    return true;
  }
};

// Five pages "P1" .. "P5", each ended by a form feed.
const std::string Five = "P1\r\n\fP2\r\n\fP3\r\n\fP4\r\n\fP5\r\n\f";

ControlStrings controls() {
  ControlStrings c;
  c[12] = "<sub-off>";
  c[15] = "<emp>";
  c[16] = "</emp>";
  return c;
}

std::string copy(std::string_view text, ByteRange range, int copies = 1,
                 std::size_t block = BlockSize) {
  StringSink sink;
  EXPECT_EQ(copyReport(text, range, copies, controls(), sink, {}, block), CopyResult::Done);
  return sink.bytes;
}

TEST(CopyEngine, APageRangeStartsAfterAPageBreakAndEndsWithOne) {
  struct Case {
    int from, to;
    std::string expected;
  };
  for (const Case& c : {Case{2, 3, "P2\r\n\fP3\r\n\f"}, Case{0, 0, Five}, Case{1, 1, "P1\r\n\f"},
                        Case{4, 5, "P4\r\n\fP5\r\n\f"}, Case{5, 0, "P5\r\n\f"}, Case{6, 0, ""}}) {
    // A zero for `from` or `to` leaves that end open, and a first page past the last gives an
    // empty range. Pages 2 to 3 are bytes 5 up to 15, as each page has five bytes.
    const ByteRange r = pageRange(Five, c.from, c.to, 5);
    EXPECT_EQ(copy(Five, r), c.expected) << c.from << " to " << c.to;
  }
}

TEST(CopyEngine, ABelAndFormFeedIsATokenNotAPageBreak) {
  const std::string text = "A\a\x0C\r\n\fB\a\x0F!\a\x10\r\n\f";
  // Page 2 starts at byte 6: the 0x0C at byte 2 belongs to the BEL before it, and the break is the
  // form feed at byte 5.
  EXPECT_EQ(pageRange(text, 2, 0, 2), (ByteRange{6, text.size()}));
  EXPECT_EQ(copy(text, pageRange(text, 0, 1, 2)), "A<sub-off>\r\n\f");
  EXPECT_EQ(copy(text, pageRange(text, 2, 0, 2)), "B<emp>!</emp>\r\n\f");
}

TEST(CopyEngine, ATokenCutByABlockEdgeIsStillOneToken) {
  std::string text(254, 'x');
  text += "\a\x0Fy\a";  // BEL at byte 255, the last of the first block; its code opens the next
  text += "\x10z";
  std::string expected(254, 'x');
  expected += "<emp>y</emp>z";
  EXPECT_EQ(copy(text, {0, text.size()}, 1, 255), expected);
  EXPECT_EQ(copy(text, {0, text.size()}, 1, 256), expected);
}

TEST(CopyEngine, TwoCopiesReachHalfWayAtTheEndOfTheFirst) {
  const std::string text(1000, 'x');
  std::vector<int> percents;
  StringSink sink;
  CopyHooks hooks;
  hooks.progress = [&percents](int p) { percents.push_back(p); };
  ASSERT_EQ(copyReport(text, {0, text.size()}, 2, {}, sink, hooks, 255), CopyResult::Done);
  EXPECT_EQ(sink.bytes, text + text);
  // 1000 bytes in blocks of 255 take four writes a copy (255, 255, 255, 235), so the fourth of the
  // eight calls stands at 1000 of 2000 bytes.
  ASSERT_EQ(percents.size(), 8u);
  EXPECT_EQ(percents[3], 50);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

  // From page 2 the bar starts where that page does.
  percents.clear();
  ASSERT_EQ(copyReport(Five, pageRange(Five, 2, 0, 5), 1, {}, sink, hooks), CopyResult::Done);
  EXPECT_EQ(percents, std::vector<int>{100});
}

TEST(CopyEngine, StoppingWritesTheTwentyCancelBytes) {
  const std::string text(600, 'x');
  StringSink sink;
  CopyHooks hooks;
  hooks.stop = [] { return true; };
  EXPECT_EQ(copyReport(text, {0, text.size()}, 2, {}, sink, hooks, 255), CopyResult::Stopped);
  EXPECT_EQ(CancelBytes.size(), 20u);
  EXPECT_EQ(sink.bytes, std::string(255, 'x') + "\r\n\n((Cancelled))\r\n\x12\f");
}

TEST(CopyEngine, ARefusedWriteFails) {
  const std::string text(600, 'x');
  StringSink sink;
  // The first block fits (255 bytes); the second would make 510 and is refused.
  sink.refuseAfter = 300;
  EXPECT_EQ(copyReport(text, {0, text.size()}, 1, {}, sink, {}, 255), CopyResult::Failed);
}

TEST(CopyEngine, TheWidestLineCountsPrintColumnsOnly) {
  const std::string text = "ab\r\n\a\x05" + std::string(126, '-') + "\a\x06\r\n\fxyz";
  EXPECT_EQ(widestLine(text, {0, text.size()}), 126);
}

}  // namespace
}  // namespace reports
