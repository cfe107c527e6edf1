// A club for the score posting tests: players, resorts, courses and rounds
// written straight into the record files, the keys that fill the score form,
// and every screen row shown while the program waited for a key.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/keys.h"
#include "support/test_club.h"

namespace screens::test {

using Pars = std::array<int, 18>;

inline Pars parsOf(int par) {
  Pars p;
  p.fill(par);
  return p;
}

// Four par-3 holes, par 72.
inline const Pars kFourPar3s = {4, 4, 3, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5};

// What the user types into the score form, field by field; an empty text
// just completes the field as it stands.
struct RoundInput {
  std::string date = "12/20/26";
  std::string resort = "1";
  std::string course = "1";
  std::vector<std::string> holes = std::vector<std::string>(18, "4");
  std::string drives = "7";
  std::string greens = "6";
  std::string putts = "32";
};

struct ScoreClub : testsupport::TestClub {
  std::vector<std::string> seen;     // every screen row shown while waiting for a key
  std::vector<std::string> painted;  // every screen row shown on the terminal at all

  ScoreClub() {
    con.setIdle([this] {
      for (int r = 1; r <= platform::Screen::Rows; ++r) seen.push_back(con.screen().text(r));
    });
    term.onPresent([this](const platform::Screen& s) {
      for (int r = 1; r <= platform::Screen::Rows; ++r) painted.push_back(s.text(r));
    });
  }

  static bool among(const std::vector<std::string>& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  }
  bool wasShown(const std::string& text) const { return among(seen, text); }
  // Shown, if only for a moment (a notice that closes at once).
  bool wasPainted(const std::string& text) const { return among(painted, text); }

  std::int32_t day(int month, int dayOfMonth, int year = 2026) const {
    return platform::date::fromYmd(year, month, dayOfMonth);
  }
  std::int32_t daysAgo(int n) const { return clock.today() - n; }

  void addPlayer(std::int16_t number, const std::string& last, const std::string& first,
                 double storedIndex = 0, const std::string& sex = "M") {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = last;
    app.PLA.FIRSTNAME = first;
    app.PLA.NAME = last + ", " + first;
    app.PLA.ADDRESS1 = "12 Fairway Drive";
    app.PLA.CITY = "Greenville";
    app.PLA.STATE = "SC";
    app.PLA.SEX = sex;
    app.PLA.HCPINDEX = storedIndex;
    ASSERT_TRUE(app.PLAYER.add()) << app.PLAYER.errorText();
  }

  void addCourse(std::int16_t resort, std::int16_t number, const Pars& pars, double rating = 70.0,
                 double slope = 113.0, const std::string& name = "North") {
    app.COURSES.clear();
    app.COU.RESORTNO = resort;
    app.COU.NUMBER = number;
    app.COU.NAME = name;
    app.COU.TEE = "White";
    app.COU.RATING = rating;
    app.COU.SLOPE = slope;
    int total = 0;
    for (int h = 1; h <= 18; ++h) {
      app.COU.PAR(h) = static_cast<std::uint8_t>(pars[static_cast<std::size_t>(h - 1)]);
      app.COU.PARS(h) = app.COU.PAR(h);
      total += pars[static_cast<std::size_t>(h - 1)];
    }
    app.COU.TOTALPAR = static_cast<std::uint8_t>(total);
    ASSERT_TRUE(app.COURSES.add()) << app.COURSES.errorText();
  }

  // A posted round entered as a total only, as the form stores one.
  data::RecNo addRound(std::int16_t player, std::int32_t date, std::uint8_t total,
                       double differential, bool tourney = false, double hcpIndex = 0,
                       std::int16_t course = 1) {
    app.SCORES.clear();
    app.SCO.PLAYERNO = player;
    app.SCO.RESORTNO = 1;
    app.SCO.COURSENO = course;
    app.SCO.DATE = date;
    app.SCO.NEGDATE = -date;
    app.SCO.TOURNEY = tourney ? 1 : 0;
    app.SCO.HCPINDEX = hcpIndex;
    app.SCO.TOTAL = total;
    app.SCO.DIFFERENTIAL = differential;
    app.SCO.OTHERS = 18;
    EXPECT_TRUE(app.SCORES.add()) << app.SCORES.errorText();
    return app.SCORES.pointer();
  }

  // The round of the player on that date and course, as the file holds it.
  data::ScoreRecord round(std::int16_t player, std::int32_t date, std::int16_t course = 1,
                          std::int16_t resort = 1) {
    app.SCO.PLAYERNO = player;
    app.SCO.NEGDATE = -date;
    app.SCO.RESORTNO = resort;
    app.SCO.COURSENO = course;
    EXPECT_TRUE(app.SCORES.get(data::ScoreRecord::DATEKEY)) << "no round on " << date;
    return app.SCO;
  }

  int roundsOf(std::int16_t player) {
    int n = 0;
    app.SCORES.setFirst(data::ScoreRecord::DATEKEY);
    while (app.SCORES.next()) n += app.SCO.PLAYERNO == player ? 1 : 0;
    return n;
  }

  data::PlayerRecord player(std::int16_t number) {
    app.PLA.NUMBER = number;
    EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    return app.PLA;
  }

  void field(const std::string& text) { term.type(text).key(platform::key::Enter); }

  // The date, resort and course of a round.
  void typeHeader(const RoundInput& r) {
    field(r.date);
    field(r.resort);
    field(r.course);
  }
  void typeHoles(const RoundInput& r) {
    for (const std::string& h : r.holes) field(h);
  }
  // Drives, greens and putts; the Enter on the putts saves the round.
  void typeStatistics(const RoundInput& r) {
    field(r.drives);
    field(r.greens);
    field(r.putts);
  }
  void typeRound(const RoundInput& r) {
    typeHeader(r);
    typeHoles(r);
    typeStatistics(r);
  }

  // A new round for the player, on the score form itself.
  void startAdding(std::int16_t player) {
    app.SCORES.clear();
    app.SCO.PLAYERNO = player;
    app.GLO.ACTION = data::action::Add;
  }
  // The stored round at recno on the score form, for GLO.ACTION `action`.
  void startOn(data::RecNo recno, std::uint8_t action) {
    ASSERT_TRUE(app.SCORES.get(recno));
    app.GLO.ACTION = action;
  }
};

}  // namespace screens::test
