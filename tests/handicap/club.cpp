#include "club.h"

#include <gtest/gtest.h>

namespace handicap::test {

void Club::addPlayer(std::int16_t number, const std::string& sex, double storedIndex,
                     std::uint8_t reduced) {
  app.PLAYER.clear();
  app.PLA.NUMBER = number;
  app.PLA.NAME = "Player " + std::to_string(number);
  app.PLA.SEX = sex;
  app.PLA.HCPINDEX = storedIndex;
  app.PLA.TRENDINDEX = storedIndex;
  app.PLA.REDUCED = reduced;
  ASSERT_TRUE(app.PLAYER.add()) << app.PLAYER.errorText();
}

void Club::addRounds(std::int16_t player, const std::vector<double>& differentials,
                     int firstDaysAgo) {
  int day = firstDaysAgo;
  for (double d : differentials) addPosted(player, {.differential = d, .daysAgo = day++});
}

void Club::setControl(std::uint8_t roundsReq, std::uint8_t scoresUsed, double percent) {
  app.CONTROL.clear();
  app.CON.ROUNDSREQ = roundsReq;
  app.CON.SCORESUSED = scoresUsed;
  app.CON.PERCENT = percent;
  ASSERT_TRUE(app.CONTROL.add()) << app.CONTROL.errorText();
}

data::PlayerRecord Club::stored(std::int16_t number) {
  data::App reader(con, dir);
  reader.PLA.NUMBER = number;
  EXPECT_TRUE(reader.PLAYER.get(data::PlayerRecord::NUMBERKEY)) << "player " << number;
  data::PlayerRecord out = reader.PLA;
  reader.filemgr.closeAll();
  return out;
}

}  // namespace handicap::test
