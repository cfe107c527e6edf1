#include "ui/form.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/test_club.h"
#include "ui/bind.h"

namespace ui {
namespace {

namespace key = platform::key;

struct FormTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  data::RecNo addPlayer(std::int16_t number, const std::string& city) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = "Player" + std::to_string(number);
    app.PLA.CITY = city;
    EXPECT_TRUE(app.PLAYER.add());
    return app.PLAYER.pointer();
  }
  std::string cityOf(data::RecNo recno) {
    EXPECT_TRUE(app.PLAYER.get(recno));
    return app.PLA.CITY.str();
  }
};

// A check along the way reads another record, as the score form's duplicate
// check reads the player's other rounds: the save still rewrites the record
// the form was opened on, whatever the file read last.
TEST_F(FormTest, ASaveRewritesTheRecordTheFormOpenedWhateverWasReadSince) {
  const data::RecNo own = addPlayer(1, "Old");
  const data::RecNo other = addPlayer(2, "Other");
  ASSERT_TRUE(app.PLAYER.get(own));
  app.GLO.ACTION = data::action::Change;
  platform::Window win(app.con.screen(), 1, 1, 10, 40, platform::Frame::None,
                       platform::palette::Window);
  Form form(app, win, app.PLAYER, {"TEST"});
  form.fields().entry(2, 2, bind(app.PLA.CITY), [this] {
    const data::PlayerRecord typed = app.PLA;
    app.PLA.NUMBER = 2;
    EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    app.PLA = typed;
    return platform::Outcome::next();
  });
  club.term.type("New").key(key::Enter).key(key::F2);
  form.run();
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(cityOf(own), "New");
  EXPECT_EQ(cityOf(other), "Other");
}

}  // namespace
}  // namespace ui
