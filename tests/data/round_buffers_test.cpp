#include "data/round_buffers.h"

#include <gtest/gtest.h>

#include "support/test_club.h"

namespace data {
namespace {

// A record read by number, then a number that is not on file: the buffer is
// left blank, with nothing of the record read before.
struct ReadByNumber : ::testing::Test, testsupport::TestClub {
  ReadByNumber() {
    addResort(3, "Pine Valley", "Clementon");
    app.COURSES.clear();
    app.COU.RESORTNO = 3;
    app.COU.NUMBER = 1;
    app.COU.NAME = "Championship";
    app.COU.SLOPE = 130.0;
    EXPECT_TRUE(app.COURSES.add());
    app.PLAYER.clear();
    app.PLA.NUMBER = 12;
    app.PLA.NAME = "Alpha, Ann";
    EXPECT_TRUE(app.PLAYER.add());
  }
};

TEST_F(ReadByNumber, AResortNotOnFileLeavesTheBufferBlank) {
  ASSERT_TRUE(readResort(app, 3));
  EXPECT_EQ(app.RES.NAME.str(), "Pine Valley");
  EXPECT_FALSE(readResort(app, 4));
  EXPECT_TRUE(app.RES.NAME.blank());
  EXPECT_TRUE(app.RES.CITY.blank());
}

TEST_F(ReadByNumber, ACourseNotOnFileLeavesTheBufferBlank) {
  ASSERT_TRUE(readCourse(app, 3, 1));
  EXPECT_EQ(app.COU.NAME.str(), "Championship");
  for (auto [resort, number] : {std::pair<std::int16_t, std::int16_t>{3, 2}, {4, 1}}) {
    ASSERT_TRUE(readCourse(app, 3, 1));
    EXPECT_FALSE(readCourse(app, resort, number)) << resort << "," << number;
    EXPECT_TRUE(app.COU.NAME.blank()) << resort << "," << number;
    EXPECT_EQ(app.COU.SLOPE.units(), 0) << resort << "," << number;
  }
}

TEST_F(ReadByNumber, APlayerNotOnFileLeavesTheBufferBlank) {
  ASSERT_TRUE(readPlayer(app, 12));
  EXPECT_EQ(app.PLA.NAME.str(), "Alpha, Ann");
  EXPECT_FALSE(readPlayer(app, 13));
  EXPECT_TRUE(app.PLA.NAME.blank());
}

}  // namespace
}  // namespace data
