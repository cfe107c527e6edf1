// Typing over a field in the forms: the content the cursor enters with is
// marked, and the first character typed replaces it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/keys.h"
#include "screens/players.h"
#include "screens/resorts.h"
#include "support/test_club.h"

namespace ui {
namespace {

namespace key = platform::key;

TEST(TypingOverAField, EveryFormReplacesTheMarkedContent) {
  const struct {
    const char* form;
    std::function<void(data::App&)> add;  // a record whose first field holds a name
    void (*table)(data::App&);
    std::function<std::string(data::App&)> stored;
    const char* expected;  // "fox, al" as the form keeps it
  } forms[] = {
      {"PLAFE",
       [](data::App& app) {
         app.PLA.NUMBER = 1;
         app.PLA.NAME = "Smith, Johnathan";
         app.PLA.LASTNAME = "Smith";
         app.PLA.FIRSTNAME = "Johnathan";
         app.PLA.SEX = "M";
         ASSERT_TRUE(app.PLAYER.add());
       },
       screens::PLATU,
       [](data::App& app) {
         app.PLA.NUMBER = 1;
         EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
         return app.PLA.NAME.str();
       },
       "Fox, Al"},
      {"RESFE",
       [](data::App& app) {
         app.RES.NUMBER = 1;
         app.RES.NAME = "John Smith Country Club";
         ASSERT_TRUE(app.RESORTS.add());
       },
       screens::RESTU,
       [](data::App& app) {
         app.RES.NUMBER = 1;
         EXPECT_TRUE(app.RESORTS.get(data::ResortRecord::NUMBERKEY));
         return app.RES.NAME.str();
       },
       "fox, al"},
  };
  for (const auto& f : forms) {
    testsupport::TestClub club;
    ASSERT_TRUE(club.app.PLAYER.open(club.dir));
    ASSERT_TRUE(club.app.RESORTS.open(club.dir));
    club.app.PLAYER.clear();
    club.app.RESORTS.clear();
    f.add(club.app);
    club.app.PLAYER.close();
    club.app.RESORTS.close();
    // Enter opens the form on the record; the name is marked.
    club.term.key(key::Enter).type("fox, al").key(key::F2).key(key::Esc);
    f.table(club.app);
    EXPECT_EQ(club.term.pending(), 0u) << f.form;
    EXPECT_TRUE(club.app.PLAYER.open(club.dir) && club.app.RESORTS.open(club.dir));
    EXPECT_EQ(f.stored(club.app), f.expected) << f.form;
  }
}

}  // namespace
}  // namespace ui
