#include "data/tag_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using data::RecNo;
using data::TagList;

TEST(TagListTest, KeepsEachRecordOnceInTheOrderTagged) {
  TagList tags{7, 3};
  tags.add(7);
  tags.add(12);
  tags.toggle(3);
  tags.toggle(3);
  EXPECT_EQ(tags.entries(), (std::vector<RecNo>{7, 12, 3}));
  EXPECT_TRUE(tags.contains(12));
  EXPECT_FALSE(tags.contains(4));
  EXPECT_EQ(tags.size(), 3u);
}

// Untagging most of a long list closes it up; what is left keeps its order
// and can still be found and untagged.
TEST(TagListTest, UntaggingMostOfTheListKeepsTheRestInOrder) {
  TagList tags;
  for (RecNo r = 1; r <= 1000; ++r) tags.add(r);
  for (RecNo r = 1; r <= 1000; ++r) {
    if (r % 10 != 0) tags.remove(r);
  }
  std::vector<RecNo> expected;
  for (RecNo r = 10; r <= 1000; r += 10) expected.push_back(r);
  EXPECT_EQ(tags.entries(), expected);
  tags.remove(500);
  tags.add(5);
  EXPECT_FALSE(tags.contains(500));
  EXPECT_EQ(tags.entries().back(), 5);
  EXPECT_EQ(tags.size(), 100u);
  tags.clear();
  EXPECT_TRUE(tags.empty());
  EXPECT_TRUE(tags.entries().empty());
}

}  // namespace
