// A club for the player report tests: a token record with the four tokens the
// reports print, helpers that add resorts, courses, players and rounds, and
// the routing menu answered with Esc, the work file VOR1234.TMP kept as it
// stood then, as bytes and in a readable form.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/store.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "screens/courses.h"
#include "support/test_club.h"

namespace reports::test {

class ReportClub : public testsupport::TestClub {
 public:
  ReportClub() {
    app.GLO.REPORTFILE = "VOR1234.TMP";
    app.RP3TOKN.clear();
    app.TOK.PICA = data::TokenRecord::token(3);
    app.TOK.COND_BEG = data::TokenRecord::token(5);
    app.TOK.EMP_BEG = data::TokenRecord::token(15);
    app.TOK.EMP_END = data::TokenRecord::token(16);
    EXPECT_TRUE(app.RP3TOKN.add());
  }

  // The club keeps the World Handicap System.
  void keepWorldRules() {
    app.CONTROL.clear();
    app.CON.RULES = data::ControlRecord::WorldRules;
    ASSERT_TRUE(app.CONTROL.add(1));
  }

  // A par-72 course of 6,573 yards with the odd hole handicaps on the front.
  void addCourse(std::int16_t resort, std::int16_t number, const std::string& name,
                 const std::string& tee, double slope, double rating = 72.1) {
    static constexpr int pars[] = {4, 4, 3, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5};
    static constexpr int yards[] = {385, 410, 165, 520, 395, 180, 430, 545, 400,
                                    372, 158, 441, 530, 388, 405, 176, 420, 253};
    static constexpr int hcps[] = {7, 11, 1, 15, 3, 17, 9, 13, 5, 8, 12, 2, 16, 4, 18, 10, 14, 6};
    app.COURSES.clear();
    data::CourseRecord& c = app.COU;
    c.RESORTNO = resort;
    c.NUMBER = number;
    c.NAME = name;
    c.TEE = tee;
    c.SLOPE = slope;
    c.RATING = rating;
    for (int h = 1; h <= 18; ++h) {
      c.PAR(h) = static_cast<std::uint8_t>(pars[h - 1]);
      c.YARDS(h) = static_cast<std::int16_t>(yards[h - 1]);
      c.HCP(h) = static_cast<std::uint8_t>(hcps[h - 1]);
      c.TOTALPAR = static_cast<std::uint8_t>(c.TOTALPAR + pars[h - 1]);
      c.YARDAGE = static_cast<std::int16_t>(c.YARDAGE + yards[h - 1]);
    }
    screens::completeCourse(c);
    ASSERT_TRUE(app.COURSES.add()) << app.COURSES.errorText();
  }

  // A player with the fields the rosters and cards print; not tagged.
  struct Player {
    std::int16_t number;
    std::string last, first;
    double index = 0, trend = 0;
    std::string home = "", work = "";
    std::string address1 = "", address2 = "", city = "", state = "", zip = "";
    double courseHcp = 0;
    std::uint8_t reduced = 0;
    std::string name = "";  // "last, first" when empty
  };
  // Adds the player and returns his record number.
  data::RecNo add(const Player& p) {
    app.PLAYER.clear();
    data::PlayerRecord& r = app.PLA;
    r.NUMBER = p.number;
    r.LASTNAME = p.last;
    r.FIRSTNAME = p.first;
    r.NAME = !p.name.empty() ? p.name : p.first.empty() ? p.last : p.last + ", " + p.first;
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
  // Adds the player named "first last" and tags him; indexes in the stored sign.
  void addPlayer(std::int16_t number, const std::string& first, const std::string& last,
                 double index, double trend) {
    app.GLO.TAGLIST.add(add({.number = number,
                             .last = last,
                             .first = first,
                             .index = index,
                             .trend = trend,
                             .name = first + " " + last}));
  }
  // n players numbered from 1, last names `stem` + "01", `stem` + "02", ...,
  // first name Al, in their number's order.
  std::vector<data::RecNo> addNumbered(int n, const std::string& stem, double index = 0,
                                       double trend = 0) {
    std::vector<data::RecNo> out;
    for (int i = 1; i <= n; ++i) {
      const std::string two = (i < 10 ? "0" : "") + std::to_string(i);
      out.push_back(add({.number = static_cast<std::int16_t>(i),
                         .last = stem + two,
                         .first = "Al",
                         .index = index,
                         .trend = trend}));
    }
    return out;
  }
  // Players "Player01, Al", "Player02, Al", ... tagged in that order.
  std::vector<data::RecNo> addTagged(int n) {
    const std::vector<data::RecNo> out = addNumbered(n, "Player", -10.5, -9.8);
    for (data::RecNo r : out) app.GLO.TAGLIST.add(r);
    return out;
  }

  // A round of fours and fives: hole h takes 4 + (h + k) % 2 strokes and
  // 1 + (h + k) % 3 putts.
  void addRound(std::int16_t player, std::int16_t resort, std::int16_t course, std::int32_t date,
                int k = 0) {
    app.SCORES.clear();
    data::ScoreRecord& s = app.SCO;
    s.PLAYERNO = player;
    s.RESORTNO = resort;
    s.COURSENO = course;
    s.DATE = date;
    s.NEGDATE = -date;
    for (int h = 1; h <= 18; ++h) {
      s.SCORE(h) = static_cast<std::uint8_t>(4 + (h + k) % 2);
      s.PUTTS(h) = static_cast<std::uint8_t>(1 + (h + k) % 3);
      (h <= 9 ? s.OUT : s.IN) = static_cast<std::uint8_t>((h <= 9 ? s.OUT : s.IN) + s.SCORE(h));
      s.TOTALPUTTS = static_cast<std::int16_t>(s.TOTALPUTTS + s.PUTTS(h));
    }
    s.TOTAL = static_cast<std::uint8_t>(s.OUT + s.IN);
    s.TOTALGIR = 7;
    s.BIRDIES = 1;
    s.PARS = 9;
    s.BOGEYS = 8;
    ASSERT_TRUE(app.SCORES.add()) << app.SCORES.errorText();
  }

  // The next run of the routing menu is answered with Esc; `report` then
  // holds the work file as the routing found it: carriage returns taken out,
  // the tokens as {COND}, {PICA}, {EMP} and {/EMP}, form feeds as <FF> and
  // the box characters in UTF-8.
  void answerRoutingWithEsc() {
    term.pause(1)
        .then([this] {
          if (onScreen("Send report to:")) routed = true;
          bytes = workFile();
          report = readable(bytes);
        })
        .key(platform::key::Esc);
  }

  // The report's pages, each a list of its lines.
  std::vector<std::vector<std::string>> pages() const {
    std::vector<std::vector<std::string>> out(1);
    std::size_t at = 0;
    while (at < report.size()) {
      if (report.compare(at, 4, "<FF>") == 0) {
        out.emplace_back();
        at += 4;
        continue;
      }
      const std::size_t end = report.find('\n', at);
      out.back().push_back(report.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    if (out.back().empty()) out.pop_back();
    return out;
  }

  std::string bytes;  // the work file as it stood
  std::string report;
  bool routed = false;

 private:
  static std::string readable(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\r') continue;
      if (c == '\f') {
        out += "<FF>";
      } else if (c == '\a' && i + 1 < bytes.size()) {
        const int code = static_cast<unsigned char>(bytes[++i]);
        out += code == 3 ? "{PICA}" : code == 5 ? "{COND}" : code == 15 ? "{EMP}" : "{/EMP}";
      } else {
        out += platform::cp437::toUtf8(std::string(1, c));
      }
    }
    return out;
  }
};

}  // namespace reports::test
