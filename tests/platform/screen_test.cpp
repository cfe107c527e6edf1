#include "platform/screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Window, ClosingRestoresCoveredCellsInNestedOrder) {
  Screen s;
  s.put(5, 5, "background text", attr(White, Blue));
  const Screen before = s;
  {
    Window outer(s, 3, 3, 10, 30, Frame::Double, attr(Yellow, Red));
    outer.put(2, 2, "outer");
    const Screen withOuter = s;
    {
      Window inner(s, 4, 10, 4, 12, Frame::Single, attr(Black, LightGrey));
      inner.put(2, 2, "inner");
      EXPECT_EQ(s.text(5, 11, 5), "inner");
      EXPECT_EQ(s.at(4, 10).ch, 218);
    }
    for (int r = 1; r <= Screen::Rows; ++r) EXPECT_EQ(s.text(r), withOuter.text(r));
    EXPECT_EQ(s.text(4, 4, 5), "outer");
    EXPECT_EQ(s.at(3, 3).ch, 201);
  }
  for (int r = 1; r <= Screen::Rows; ++r) {
    for (int c = 1; c <= Screen::Cols; ++c) ASSERT_EQ(s.at(r, c), before.at(r, c)) << r << "," << c;
  }
}

TEST(Window, TextIsClippedAtTheWindowEdge) {
  Screen s;
  Window w(s, 1, 1, 3, 10, Frame::None, attr(White, Black));
  w.put(1, 8, "abcdef");
  EXPECT_EQ(s.text(1, 8, 5), "abc  ");
}

}  // namespace
}  // namespace platform
