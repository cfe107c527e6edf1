// A club for the player report tests: players added through the record
// file with the fields the reports print, their rounds, the report work file
// VOR1234.TMP and the printer tokens of emphasised print.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/test_club.h"

namespace reports::test {

struct PlayerClub : testsupport::TestClub {
  PlayerClub() {
    app.GLO.REPORTFILE = "VOR1234.TMP";
    app.RP3TOKN.clear();
    app.TOK.EMP_BEG = data::TokenRecord::token(15);
    app.TOK.EMP_END = data::TokenRecord::token(16);
    EXPECT_TRUE(app.RP3TOKN.add());
    app.RP3TOKN.clear();
  }

  struct Player {
    std::int16_t number;
    std::string last, first;
    double index = 0, trend = 0;
    std::string home = "", work = "";
    std::string address1 = "", address2 = "", city = "", state = "", zip = "";
    double courseHcp = 0;
    std::uint8_t reduced = 0;
  };
  // Adds the player and returns his record number.
  data::RecNo add(const Player& p) {
    app.PLAYER.clear();
    data::PlayerRecord& r = app.PLA;
    r.NUMBER = p.number;
    r.LASTNAME = p.last;
    r.FIRSTNAME = p.first;
    r.NAME = p.first.empty() ? p.last : p.last + ", " + p.first;
    r.HCPINDEX = p.index;
    r.TRENDINDEX = p.trend;
    r.HOMEPHONE = p.home;
    r.WORKPHONE = p.work;
    r.ADDRESS1 = p.address1;
    r.ADDRESS2 = p.address2;
    r.CITY = p.city;
    r.STATE = p.state;
    r.ZIP = p.zip;
    r.COURSEHCP = p.courseHcp;
    r.REDUCED = p.reduced;
    EXPECT_TRUE(app.PLAYER.add()) << app.PLAYER.errorText();
    return app.PLAYER.pointer();
  }
  // n players numbered from 1, "Player01", "Player02", ... tagged in that order.
  std::vector<data::RecNo> addTagged(int n) {
    std::vector<data::RecNo> out;
    for (int i = 1; i <= n; ++i) {
      const std::string two = (i < 10 ? "0" : "") + std::to_string(i);
      out.push_back(add({static_cast<std::int16_t>(i), "Player" + two, "Al", -10.5, -9.8}));
      app.GLO.TAGLIST.add(out.back());
    }
    return out;
  }

  void addRound(std::int16_t player, int daysAgo, std::uint8_t total, double differential,
                bool tourney = false) {
    app.SCORES.clear();
    app.SCO.PLAYERNO = player;
    app.SCO.RESORTNO = 1;
    app.SCO.COURSENO = 1;
    app.SCO.DATE = clock.today() - daysAgo;
    app.SCO.NEGDATE = -app.SCO.DATE;
    app.SCO.TOTAL = total;
    app.SCO.DIFFERENTIAL = differential;
    app.SCO.TOURNEY = tourney ? 1 : 0;
    EXPECT_TRUE(app.SCORES.add()) << app.SCORES.errorText();
  }

  std::string workFile() const {
    std::ifstream in(dir / "VOR1234.TMP", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool workFileExists() const { return std::filesystem::exists(dir / "VOR1234.TMP"); }

  // At the routing menu: keeps the work file as it was routed in `into`,
  // then leaves the menu with Esc. The pause keeps the keys from the report,
  // which reads what is typed while it runs.
  void routeInto(std::string& into) {
    term.pause(1).then([this, &into] { into = workFile(); }).key(platform::key::Esc);
  }
};

}  // namespace reports::test
