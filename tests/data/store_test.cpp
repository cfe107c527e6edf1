#include "data/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/club_dir.h"
#include "data/records.h"
#include "support/faulty_vfs.h"
#include "support/files.h"
#include "support/outside.h"

namespace {

using data::Clear;
using data::PlayerRecord;
using data::RecNo;
using data::RecordFile;
using data::ScoreRecord;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(players.open(dir.path, true));
    ASSERT_TRUE(scores.open(dir.path, true));
  }

  RecNo addPlayer(int number, const std::string& last, const std::string& first) {
    players.clear();
    pla.NUMBER = static_cast<std::int16_t>(number);
    pla.LASTNAME = last;
    pla.FIRSTNAME = first;
    pla.NAME = first + " " + last;
    EXPECT_TRUE(players.add()) << players.errorText();
    return players.pointer();
  }
  RecNo addRound(int player, std::int32_t date, int resort = 1, int course = 1) {
    scores.clear();
    sco.PLAYERNO = static_cast<std::int16_t>(player);
    sco.DATE = date;
    sco.NEGDATE = -date;
    sco.RESORTNO = static_cast<std::int16_t>(resort);
    sco.COURSENO = static_cast<std::int16_t>(course);
    EXPECT_TRUE(scores.add()) << scores.errorText();
    return scores.pointer();
  }
  // The player numbers read along key from the current position.
  std::vector<int> readNumbers(bool forward = true) {
    std::vector<int> out;
    while (forward ? players.next() : players.previous()) out.push_back(pla.NUMBER);
    return out;
  }

  testing_data::ClubDir dir;
  PlayerRecord pla;
  RecordFile<PlayerRecord> players{pla};
  ScoreRecord sco;
  RecordFile<ScoreRecord> scores{sco};
};

TEST_F(StoreTest, NameKeyFindsAPlayerWhateverTheCase) {
  addPlayer(1, "Smith", "Anne");
  for (const char* last : {"smith", "SMITH", "sMiTh"}) {
    players.clear();
    pla.LASTNAME = last;
    pla.FIRSTNAME = "ANNE";
    ASSERT_TRUE(players.get(PlayerRecord::NAMEKEY)) << last;
    EXPECT_EQ(pla.NUMBER, 1);
    EXPECT_EQ(pla.LASTNAME.str(), "Smith");
  }
}

TEST_F(StoreTest, SameNameCoexistsSameNumberIsRefused) {
  addPlayer(1, "Smith", "Anne");
  addPlayer(2, "SMITH", "anne");
  EXPECT_EQ(players.records(), 2);

  players.clear();
  pla.NUMBER = 2;
  pla.LASTNAME = "Jones";
  EXPECT_FALSE(players.add());
  EXPECT_EQ(players.error(), data::DuplicateKeyErr);
  EXPECT_EQ(players.errorText(), "CREATES DUPLICATE KEY");
  EXPECT_EQ(players.records(), 2);

  // Changing a record onto a number in use stores nothing either.
  pla.NUMBER = 1;
  ASSERT_TRUE(players.get(PlayerRecord::NUMBERKEY));
  pla.NUMBER = 2;
  pla.CITY = "Changed";
  EXPECT_FALSE(players.put(players.pointer()));
  EXPECT_EQ(players.error(), data::DuplicateKeyErr);
  pla.NUMBER = 1;
  ASSERT_TRUE(players.get(PlayerRecord::NUMBERKEY));
  EXPECT_TRUE(pla.CITY.blank());
}

TEST_F(StoreTest, KeysAscendWithEqualValuesInRecordOrder) {
  addPlayer(3, "brown", "zed");
  addPlayer(1, "Smith", "Anne");
  addPlayer(-5, "Adams", "Bob");
  addPlayer(7, "smith", "anne");
  addPlayer(2, "SMITH", "ANNE");

  players.setFirst(PlayerRecord::NAMEKEY);
  EXPECT_EQ(readNumbers(), (std::vector<int>{-5, 3, 1, 7, 2}));
  players.setFirst(PlayerRecord::NAMEKEY);
  EXPECT_EQ(readNumbers(false), (std::vector<int>{2, 7, 1, 3, -5}));
  players.setFirst(PlayerRecord::NUMBERKEY);
  EXPECT_EQ(readNumbers(), (std::vector<int>{-5, 1, 2, 3, 7}));
}

TEST_F(StoreTest, SetNextPreviousAndEnds) {
  for (int n = 1; n <= 5; ++n) addPlayer(n * 10, "P", "");
  players.clear();
  pla.NUMBER = 25;
  players.set(PlayerRecord::NUMBERKEY);
  EXPECT_EQ(readNumbers(), (std::vector<int>{30, 40, 50}));
  EXPECT_EQ(players.error(), data::RecordNotAvailableErr);
  // Past the end the file stands after its last record.
  EXPECT_EQ(readNumbers(false), (std::vector<int>{50, 40, 30, 20, 10}));

  pla.NUMBER = 25;
  players.set(PlayerRecord::NUMBERKEY);
  EXPECT_EQ(readNumbers(false), (std::vector<int>{20, 10}));

  // Turning round reads the neighbour of the record last read.
  players.setFirst(PlayerRecord::NUMBERKEY);
  ASSERT_TRUE(players.next());
  ASSERT_TRUE(players.next());
  ASSERT_TRUE(players.next());
  EXPECT_EQ(pla.NUMBER, 30);
  ASSERT_TRUE(players.previous());
  EXPECT_EQ(pla.NUMBER, 20);

  players.clear(Clear::Highest);
  players.set(PlayerRecord::NUMBERKEY);
  EXPECT_FALSE(players.next());
  ASSERT_TRUE(players.previous());
  EXPECT_EQ(pla.NUMBER, 50);

  players.clear(Clear::Lowest);
  players.set(PlayerRecord::NAMEKEY);
  ASSERT_TRUE(players.next());
  EXPECT_EQ(pla.NUMBER, 10);
}

TEST_F(StoreTest, SetAtMovesAroundARecord) {
  for (int n = 1; n <= 6; ++n) addPlayer(n, "Same", "");
  pla.NUMBER = 3;
  ASSERT_TRUE(players.get(PlayerRecord::NUMBERKEY));
  players.setAt(PlayerRecord::NAMEKEY);
  ASSERT_TRUE(players.next());
  EXPECT_EQ(pla.NUMBER, 3);
  players.get(players.pointer());
  players.setAt(PlayerRecord::NAMEKEY);
  ASSERT_TRUE(players.previous());
  EXPECT_EQ(pla.NUMBER, 2);
}

TEST_F(StoreTest, ReadingGoesOnAcrossWritesAndGets) {
  for (int n = 1; n <= 6; ++n) addPlayer(n, "P", "");
  // Deleting each record read, as a loop over a player's rounds does.
  players.setFirst(PlayerRecord::NUMBERKEY);
  std::vector<int> seen;
  while (players.next()) {
    seen.push_back(pla.NUMBER);
    if (pla.NUMBER % 2 == 0) {
      ASSERT_TRUE(players.del(players.pointer()));
    }
    if (pla.NUMBER == 3) {
      ASSERT_TRUE(players.get(RecNo{6}));
      addPlayer(9, "P", "");
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));
  EXPECT_EQ(players.records(), 4);
}

TEST_F(StoreTest, RoundsOfAPlayerComeNewestFirstAndStopAtTheNext) {
  addRound(7, 100);
  addRound(8, 150);
  addRound(8, 300, 2, 5);
  addRound(8, 200);
  addRound(8, 300, 1, 1);
  addRound(9, 400);

  scores.clear();
  sco.PLAYERNO = 8;
  data::clearField(sco.NEGDATE, Clear::Lowest);
  scores.set(ScoreRecord::DATEKEY);
  std::vector<std::pair<int, int>> seen;
  while (scores.next() && sco.PLAYERNO == 8) seen.emplace_back(sco.DATE, sco.RESORTNO);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{300, 1}, {300, 2}, {200, 1}, {150, 1}}));
  EXPECT_EQ(sco.PLAYERNO, 9);

  // One round per player, date and course; another course the same day is fine.
  scores.clear();
  sco.PLAYERNO = 8;
  sco.DATE = 200;
  sco.NEGDATE = -200;
  sco.RESORTNO = 1;
  sco.COURSENO = 1;
  EXPECT_FALSE(scores.add());
  EXPECT_EQ(scores.error(), data::DuplicateKeyErr);
  sco.COURSENO = 2;
  EXPECT_TRUE(scores.add());
}

TEST_F(StoreTest, SameCourseNumberInTwoResorts) {
  data::CourseRecord cou;
  RecordFile<data::CourseRecord> courses{cou};
  ASSERT_TRUE(courses.open(dir.path, true));
  auto add = [&](int resort, int number, const char* name) {
    courses.clear();
    cou.RESORTNO = static_cast<std::int16_t>(resort);
    cou.NUMBER = static_cast<std::int16_t>(number);
    cou.NAME = name;
    return courses.add();
  };
  EXPECT_TRUE(add(1, 1, "North"));
  EXPECT_TRUE(add(2, 1, "South"));
  EXPECT_FALSE(add(1, 1, "Other"));
  courses.clear();
  cou.RESORTNO = 2;
  cou.NUMBER = 1;
  ASSERT_TRUE(courses.get(data::CourseRecord::NUMBERKEY));
  EXPECT_EQ(cou.NAME.str(), "South");
}

TEST_F(StoreTest, RecordNumbersAreStableAndNeverReused) {
  RecNo a = addPlayer(1, "A", "");
  RecNo b = addPlayer(2, "B", "");
  RecNo c = addPlayer(3, "C", "");
  ASSERT_TRUE(players.get(b));
  ASSERT_TRUE(players.del(b));
  ASSERT_TRUE(players.get(c));
  ASSERT_TRUE(players.del(c));
  players.close();
  ASSERT_TRUE(players.open(dir.path));
  RecNo d = addPlayer(4, "D", "");
  EXPECT_GT(d, c);
  ASSERT_TRUE(players.get(a));
  EXPECT_EQ(pla.NUMBER, 1);
  EXPECT_FALSE(players.get(b));
  EXPECT_EQ(players.error(), data::RecordNotFoundErr);
}

TEST_F(StoreTest, AnAddCanNameAFreeRecordNumber) {
  const RecNo a = addPlayer(1, "A", "");
  ASSERT_TRUE(players.get(a));
  ASSERT_TRUE(players.del(players.pointer()));
  addPlayer(2, "B", "");

  players.clear();
  pla.NUMBER = 3;
  ASSERT_TRUE(players.add(a)) << players.errorText();
  EXPECT_EQ(players.pointer(), a);
  pla.NUMBER = 4;
  EXPECT_FALSE(players.add(a)) << "the number is taken";
  EXPECT_EQ(players.error(), data::DuplicateKeyErr);
  ASSERT_TRUE(players.get(a));
  EXPECT_EQ(pla.NUMBER, 3);
  EXPECT_EQ(players.records(), 2);
}

TEST_F(StoreTest, CountsTheRecordsReadAlongAKey) {
  for (int n = 1; n <= 5; ++n) addPlayer(n, "P", "");
  const std::int64_t before = players.recordsRead();
  players.setFirst(PlayerRecord::NUMBERKEY);
  ASSERT_TRUE(players.next());
  ASSERT_TRUE(players.next());
  ASSERT_TRUE(players.get(RecNo{1}));
  EXPECT_EQ(players.recordsRead() - before, 2) << "gets read no record along the key";
}

// What a set() and next() loop reads along key from the values of `from`
// while same() holds, at most limit records: the records a range holds.
template <class R, class Same>
std::vector<RecNo> setAndNext(RecordFile<R>& file, R& buffer, typename R::Key key, const R& from,
                              const Same& same, std::int64_t limit) {
  buffer = from;
  file.set(key);
  std::vector<RecNo> out;
  while (static_cast<std::int64_t>(out.size()) < limit && file.next() && same(buffer))
    out.push_back(file.pointer());
  return out;
}

template <class R>
std::vector<RecNo> rangeRead(RecordFile<R>& file, const data::Range<R>& range,
                             const data::Fields<R>& only) {
  std::vector<RecNo> out;
  R into;
  file.read(range, only, into, [&](RecNo r) {
    out.push_back(r);
    return true;
  });
  return out;
}

TEST_F(StoreTest, ARangeHoldsWhatSetAndNextRead) {
  // Four players' rounds, two on one day at two resorts, every third a
  // tournament round; player 5 has none.
  for (int p = 1; p <= 4; ++p) {
    for (int d = 1; d <= 6; ++d) {
      addRound(p, 1000 + 10 * d, d == 3 ? 2 : 1);
      if (d == 3) addRound(p, 1000 + 10 * d, 1);
    }
  }
  for (RecNo r = 1; r <= scores.records(); r += 3) {
    ASSERT_TRUE(scores.get(r));
    sco.TOURNEY = 1;
    ASSERT_TRUE(scores.put(r));
  }
  const struct Case {
    const char* name;
    ScoreRecord::Key key;
    std::int16_t player;
    std::uint8_t tourney;
    std::int32_t negdate;  // 0: the newest
    std::int16_t resort;
    int equal;
    std::int64_t limit;
  } cases[] = {
      {"a player's rounds", ScoreRecord::DATEKEY, 2, 0, 0, 0, 1, 1000},
      {"his newest three", ScoreRecord::DATEKEY, 2, 0, 0, 0, 1, 3},
      {"from a day and resort on", ScoreRecord::DATEKEY, 2, 0, -1030, 2, 1, 1000},
      {"his tournament rounds from a day on", ScoreRecord::TOURNKEY, 2, 1, -1040, 0, 2, 1000},
      {"every round from a player on", ScoreRecord::DATEKEY, 3, 0, 0, 0, 0, 1000},
      {"a player without rounds", ScoreRecord::DATEKEY, 5, 0, 0, 0, 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreRecord from;
    from.PLAYERNO = c.player;
    from.TOURNEY = c.tourney;
    from.NEGDATE = c.negdate;
    if (c.negdate == 0) data::clearField(from.NEGDATE, Clear::Lowest);
    from.RESORTNO = c.resort;
    const auto same = [&](const ScoreRecord& s) {
      return (c.equal < 1 || s.PLAYERNO == c.player) && (c.equal < 2 || s.TOURNEY == c.tourney);
    };
    const auto expected = setAndNext(scores, sco, c.key, from, same, c.limit);
    EXPECT_EQ(rangeRead(scores, {c.key, from, c.equal, c.limit}, {"TOTAL"}), expected);
  }

  // Text keys compare without regard to case; a string at an extreme equals
  // no stored text.
  for (const char* last : {"Adams", "smith", "Smith", "SMITH", "Young"})
    addPlayer(static_cast<int>(players.records()) + 1, last, "Al");
  const struct TextCase {
    const char* name;
    const char* last;  // nullptr: lowest, "": highest
    int equal;
  } texts[] = {{"the Smiths", "sMiTh", 1},
               {"from a name on", "M", 0},
               {"lowest", nullptr, 1},
               {"highest", "", 0}};
  for (const TextCase& c : texts) {
    SCOPED_TRACE(c.name);
    PlayerRecord from;
    if (c.last == nullptr)
      from.LASTNAME.setLowest();
    else if (*c.last == '\0')
      from.LASTNAME.setHighest();
    else
      from.LASTNAME = c.last;
    from.FIRSTNAME.setLowest();
    const auto same = [&](const PlayerRecord& p) {
      return c.equal < 1 || strcasecmp(p.LASTNAME.str().c_str(), from.LASTNAME.str().c_str()) == 0;
    };
    const auto expected = setAndNext(players, pla, PlayerRecord::NAMEKEY, from, same, 1000);
    EXPECT_EQ(rangeRead(players, {PlayerRecord::NAMEKEY, from, c.equal}, {"NUMBER"}), expected);
  }
}

TEST_F(StoreTest, AReadOfSomeFieldsFillsThemAloneAndLeavesTheFileWhereItWas) {
  for (int d = 1; d <= 5; ++d) {
    addRound(7, 2000 + d);
    sco.TOTAL = static_cast<std::uint8_t>(70 + d);
    sco.DIFFERENTIAL = 10.0 + d / 10.0;
    sco.COURSENO = 4;
    ASSERT_TRUE(scores.put(scores.pointer()));
  }
  const RecNo third = 3;
  ASSERT_TRUE(scores.get(third));
  scores.setAt(ScoreRecord::DATEKEY);
  ASSERT_TRUE(scores.next());
  const std::string buffer = scores.image();

  ScoreRecord from;
  from.PLAYERNO = 7;
  data::clearField(from.NEGDATE, Clear::Lowest);
  ScoreRecord into;
  into.COURSENO = 99;
  std::vector<std::pair<int, double>> read;
  const std::int64_t before = scores.recordsRead();
  const std::int64_t n =
      scores.read({ScoreRecord::DATEKEY, from, 1}, {"TOTAL", "DIFFERENTIAL"}, into, [&](RecNo) {
        read.emplace_back(into.TOTAL, into.DIFFERENTIAL.value());
        return read.size() < 3;  // the visit stops the reading
      });
  EXPECT_EQ(n, 3);
  EXPECT_EQ(scores.recordsRead() - before, 3);
  EXPECT_EQ(read, (std::vector<std::pair<int, double>>{{75, 10.5}, {74, 10.4}, {73, 10.3}}));
  EXPECT_EQ(into.COURSENO, 99) << "a field not asked for";
  EXPECT_EQ(into.PLAYERNO, 0);

  EXPECT_EQ(scores.image(), buffer);
  EXPECT_EQ(scores.pointer(), third);
  ASSERT_TRUE(scores.next());
  EXPECT_EQ(sco.DATE, 2002) << "the sequence goes on after the record it stood on";
}

// A GET of some fields of each record of a list, as a report over tagged
// players does: in the list's order, a number without a record passed over,
// only the fields asked for, and a stop counting the one it stopped at; the
// same again after a reopen.
TEST_F(StoreTest, AGetOfSomeFieldsOfEachOfAListFollowsTheList) {
  for (int n = 1; n <= 5; ++n) addPlayer(n, "Last" + std::to_string(n), "First");
  const data::Fields<PlayerRecord> numbers{"NUMBER"};
  const std::vector<RecNo> list{4, 99, 2, 5, 1};
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::pair<RecNo, int>> read;
    players.clear();
    EXPECT_EQ(players.getEach(list, numbers,
                              [&](RecNo r) {
                                read.emplace_back(r, pla.NUMBER);
                                return true;
                              }),
              list.size());
    EXPECT_EQ(read, (std::vector<std::pair<RecNo, int>>{{4, 4}, {2, 2}, {5, 5}, {1, 1}}));
    EXPECT_TRUE(pla.LASTNAME.blank()) << "a field not asked for";

    read.clear();
    EXPECT_EQ(players.getEach(list, numbers,
                              [&](RecNo r) {
                                read.emplace_back(r, pla.NUMBER);
                                return r != 2;
                              }),
              3u);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(players.getEach(std::vector<RecNo>{}, numbers, [](RecNo) { return true; }), 0u);
    EXPECT_EQ(players.getEach(std::vector<RecNo>{98, 99}, numbers, [](RecNo) { return true; }), 2u);
    players.close();
  }
}

// The record numbers along a key, as tagging every row of a table reads
// them: in key order from the buffer's key values, only the key's fields
// read, the file's position kept.
TEST_F(StoreTest, AReadOfTheKeysAloneFollowsTheKey) {
  const RecNo smith = addPlayer(1, "Smith", "Anne");
  const RecNo adams = addPlayer(2, "Adams", "Bob");
  const RecNo jones = addPlayer(3, "Jones", "Carl");
  players.setFirst(PlayerRecord::NUMBERKEY);
  ASSERT_TRUE(players.next());
  players.clear(Clear::Lowest);
  pla.CITY = "Shelby";
  std::vector<RecNo> read;
  EXPECT_EQ(players.readKeys(PlayerRecord::NAMEKEY,
                             [&](RecNo r) {
                               read.push_back(r);
                               return r != smith;
                             }),
            3);
  EXPECT_EQ(read, (std::vector<RecNo>{adams, jones, smith}));
  EXPECT_EQ(pla.LASTNAME.str(), "Smith");
  EXPECT_EQ(pla.CITY.str(), "Shelby") << "not a field of the key";
  ASSERT_TRUE(players.next());
  EXPECT_EQ(pla.NUMBER, 2) << "the sequence goes on where it stood";
}

// A file closed and opened again is read as it is then: another file
// renamed over it, or the same one written by another program meanwhile.
TEST_F(StoreTest, AFileOpenedAgainIsReadAsItIsNow) {
  const RecNo first = addPlayer(1, "Smith", "Anne");
  players.close();
  {
    testing_data::ClubDir other;
    PlayerRecord p;
    RecordFile<PlayerRecord> theirs{p};
    ASSERT_TRUE(theirs.open(other.path, true));
    p.NUMBER = 1;
    p.LASTNAME = "Jones";
    ASSERT_TRUE(theirs.add());
    theirs.close();
    std::filesystem::rename(other / "PLAYER.dat", dir / "PLAYER.dat");
  }
  ASSERT_TRUE(players.open(dir.path));
  ASSERT_TRUE(players.get(first));
  EXPECT_EQ(pla.LASTNAME.str(), "Jones");
  players.close();

  testsupport::Outside(dir / "PLAYER.dat").exec("UPDATE PLAYER SET LASTNAME = 'Brown'");
  ASSERT_TRUE(players.open(dir.path));
  ASSERT_TRUE(players.get(first));
  EXPECT_EQ(pla.LASTNAME.str(), "Brown");
}

TEST_F(StoreTest, SumsCountEachRecordAsTheBufferReadsIt) {
  for (int d = 1; d <= 4; ++d) {
    addRound(3, 3000 + d);
    sco.OUT = static_cast<std::uint8_t>(40 + d);
    sco.TOTAL = static_cast<std::uint8_t>(80 + d);
    sco.DIFFERENTIAL = d % 2 == 0 ? 13.7 : -1.2;
    ASSERT_TRUE(scores.put(scores.pointer()));
  }
  addRound(4, 3001);  // another player's
  {
    // Written by another program: fractions in a whole number and beyond a
    // decimal's places, which the buffer cuts and rounds.
    testsupport::Outside other(dir / "SCORES.dat");
    other.exec("UPDATE SCORES SET \"OUT\" = 41.9, DIFFERENTIAL = 13.75 WHERE RECNO = 2");
    other.exec("UPDATE SCORES SET DIFFERENTIAL = -1.25 WHERE RECNO = 3");
  }
  ScoreRecord from;
  from.PLAYERNO = 3;
  data::clearField(from.NEGDATE, Clear::Lowest);
  const data::Fields<ScoreRecord> summed{"OUT", "TOTAL", "DIFFERENTIAL"};

  // Read record by record, newest first.
  std::vector<std::vector<std::int64_t>> each;
  sco = from;
  scores.set(ScoreRecord::DATEKEY);
  while (scores.next() && sco.PLAYERNO == 3)
    each.push_back({sco.OUT, sco.TOTAL, sco.DIFFERENTIAL.units()});
  ASSERT_EQ(each.size(), 4u);
  EXPECT_EQ(each[2], (std::vector<std::int64_t>{41, 82, 138}));
  EXPECT_EQ(each[1][2], -13);
  for (std::int64_t limit : {std::int64_t{2}, std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(limit);
    const std::size_t n = std::min<std::size_t>(each.size(), static_cast<std::size_t>(limit));
    std::vector<std::int64_t> expected(3, 0);
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t f = 0; f < 3; ++f) expected[f] += each[r][f];
    const data::Sums sums = scores.sum({ScoreRecord::DATEKEY, from, 1, limit}, summed);
    EXPECT_EQ(sums.records, static_cast<std::int64_t>(n));
    EXPECT_EQ(sums.of, expected);
  }
  from.PLAYERNO = 5;
  const data::Sums none = scores.sum({ScoreRecord::DATEKEY, from, 1}, summed);
  EXPECT_EQ(none.records, 0);
  EXPECT_EQ(none.of, (std::vector<std::int64_t>{0, 0, 0}));

  EXPECT_THROW(scores.sum({ScoreRecord::DATEKEY, from, 1}, {"FAIRWAY1"}), std::logic_error);
  EXPECT_THROW(data::Fields<ScoreRecord>({"NOSUCH"}), std::logic_error);
}

TEST_F(StoreTest, FieldsComeBackAsStored) {
  players.clear();
  pla.NUMBER = -12;
  pla.NAME = "M\x81ller \xE1";  // code page 437 u-umlaut and sharp s
  pla.LASTNAME = "M\x81ller";
  pla.HCPINDEX = -12.3;
  pla.COURSEHCP = 14.6;
  pla.REDUCED = 1;
  const std::string before = players.image();
  ASSERT_TRUE(players.add());
  players.clear();
  ASSERT_TRUE(players.get(players.pointer()));
  EXPECT_EQ(players.image(), before);
  EXPECT_EQ(pla.HCPINDEX.units(), -123);
  EXPECT_EQ(pla.COURSEHCP.units(), 15);

  players.close();  // an open record file keeps its file locked
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "PLAYER.dat").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT NAME, HCPINDEX, ZIP FROM PLAYER", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "M\xC3\xBCller \xC3\x9F");
  EXPECT_DOUBLE_EQ(sqlite3_column_double(st, 1), -12.3);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StoreTest, ABufferClearedToAnExtremeStoresNoEarlierText) {
  addPlayer(1, "Smith", "Anne");
  players.clear(Clear::Lowest);
  pla.NUMBER = 2;
  ASSERT_TRUE(players.add());
  ASSERT_TRUE(players.get(players.pointer()));
  EXPECT_TRUE(pla.LASTNAME.blank());
  EXPECT_TRUE(pla.NAME.blank());
}

TEST_F(StoreTest, MissingIndexIsRebuiltOnOpen) {
  addPlayer(1, "A", "");
  players.close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "PLAYER.dat").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP INDEX PLAYER_NUMBERKEY", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  std::vector<bool> calls;
  players.onRebuild([&](const data::RecordFileBase& f, bool starting) {
    EXPECT_EQ(f.label(), "PLAYER");
    calls.push_back(starting);
  });
  ASSERT_TRUE(players.open(dir.path));
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  players.clear();
  pla.NUMBER = 1;
  EXPECT_FALSE(players.add());
  EXPECT_EQ(players.error(), data::DuplicateKeyErr);
  players.close();
  calls.clear();
  ASSERT_TRUE(players.open(dir.path));
  EXPECT_TRUE(calls.empty());
}

// A file under the right name that is not this record file.
struct BadFile {
  const char* name;
  std::string content;  // written over the file
  bool keepHeader;      // keep SQLite's own header and damage what follows
};

class BadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, ThrowsFileError) {
  for (int n = 1; n <= 200; ++n) addPlayer(n, "Player", std::to_string(n));
  players.close();
  const auto path = dir / "PLAYER.dat";
  const std::string bytes = testsupport::readFile(path);
  std::string damaged = GetParam().keepHeader ? bytes.substr(0, 100) : std::string();
  while (damaged.size() < bytes.size()) damaged += GetParam().content;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged.substr(0, bytes.size());
  try {
    players.open(dir.path);
    players.setFirst(PlayerRecord::NAMEKEY);
    while (players.next()) {
    }
    FAIL() << "no FileError";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.label, "PLAYER");
    EXPECT_TRUE(e.code == data::InvalidFileErr || e.code == data::DamagedFileErr) << e.what();
  }
  EXPECT_FALSE(players.isOpen());
}

void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values(BadFile{"Foreign", "Name,Number\nSmith,1\n", false},
                                           BadFile{"Damaged", std::string(7, '\x5A'), true}),
                         [](const ::testing::TestParamInfo<BadFile>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(StoreTest, AnotherTableUnderTheNameIsInvalid) {
  players.close();
  std::filesystem::copy_file(dir / "SCORES.dat", dir / "PLAYER.dat",
                             std::filesystem::copy_options::overwrite_existing);
  try {
    players.open(dir.path);
    FAIL() << "no FileError";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.code, data::InvalidFileErr);
  }
}

TEST(StoreFiles, MissingFileIsError2AndThrowsOnFirstUse) {
  testing_data::ClubDir dir;
  PlayerRecord pla;
  RecordFile<PlayerRecord> players{pla};
  EXPECT_FALSE(players.open(dir.path));
  EXPECT_EQ(players.error(), data::FileNotFoundErr);
  EXPECT_FALSE(std::filesystem::exists(dir / "PLAYER.dat"));
  try {
    players.records();
    FAIL() << "no FileError";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.code, data::FileNotFoundErr);
  }
}

// The files of these tests wait for a busy file without taking time.
struct BusyStoreTest : StoreTest {
  BusyStoreTest() { vfs.onWait({}); }
  testsupport::FaultyVfsScope vfs;
};

// Every operation that finds its file locked by another program waits, then
// asks the file's busy hook; after the hook's true (the other program has let
// go meanwhile) it goes on where it stood, a read along the key included.
TEST_F(BusyStoreTest, EachOperationOnABusyFileAsksTheHookAndGoesOnAfterRetry) {
  addPlayer(1, "Adams", "Al");
  const RecNo baker = addPlayer(2, "Baker", "Bo");
  RecNo clark = 0;
  auto lastName = [this] { return pla.LASTNAME.str(); };
  struct Case {
    const char* name;
    std::function<void()> before;  // with the file free
    std::function<void()> run;     // with the file locked
  };
  const Case cases[] = {
      {"get",
       {},
       [&] {
         EXPECT_TRUE(players.get(baker));
         EXPECT_EQ(lastName(), "Baker");
       }},
      {"get by key",
       {},
       [&] {
         players.clear();
         pla.NUMBER = 1;
         EXPECT_TRUE(players.get(PlayerRecord::NUMBERKEY));
         EXPECT_EQ(lastName(), "Adams");
       }},
      {"next from the start", [&] { players.setFirst(PlayerRecord::NUMBERKEY); },
       [&] {
         EXPECT_TRUE(players.next());
         EXPECT_EQ(lastName(), "Adams");
       }},
      {"next in the middle",
       [&] {
         players.setFirst(PlayerRecord::NUMBERKEY);
         players.next();
         players.releaseRead();
       },
       [&] {
         EXPECT_TRUE(players.next());
         EXPECT_EQ(lastName(), "Baker");
       }},
      {"previous from the end", [&] { players.setFirst(PlayerRecord::NUMBERKEY); },
       [&] {
         EXPECT_TRUE(players.previous());
         EXPECT_EQ(lastName(), "Baker");
       }},
      {"read of some fields",
       {},
       [&] {
         PlayerRecord from, into;
         from.NUMBER = 2;
         std::vector<std::string> read;
         players.read({PlayerRecord::NUMBERKEY, from}, {"LASTNAME"}, into, [&](RecNo) {
           read.push_back(into.LASTNAME.str());
           return true;
         });
         EXPECT_EQ(read, (std::vector<std::string>{"Baker"}));
       }},
      {"sum",
       {},
       [&] {
         const PlayerRecord from;
         EXPECT_EQ(players.sum({PlayerRecord::NUMBERKEY, from}, {"NUMBER"}).of,
                   (std::vector<std::int64_t>{3}));
       }},
      {"add",
       [&] {
         players.clear();
         pla.NUMBER = 3;
         pla.LASTNAME = "Clark";
       },
       [&] {
         EXPECT_TRUE(players.add());
         clark = players.pointer();
       }},
      {"put", [&] { pla.CITY = "Greenville"; }, [&] { EXPECT_TRUE(players.put(clark)); }},
      {"delete", {}, [&] { EXPECT_TRUE(players.del(baker)); }},
      {"records", {}, [&] { EXPECT_EQ(players.records(), 2); }},
      {"open", [&] { players.close(); }, [&] { EXPECT_TRUE(players.open(dir.path)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before();
    players.releaseRead();  // as the program does while it waits for a key
    testsupport::Outside other(dir / "PLAYER.dat");
    other.exec("BEGIN EXCLUSIVE");
    int asked = 0;
    players.onBusy([&](const data::FileError& busy) {
      ++asked;
      EXPECT_EQ(busy.label, "PLAYER");
      EXPECT_EQ(busy.code, data::FileLockedErr);
      other.exec("COMMIT");
      return true;
    });
    c.run();
    EXPECT_EQ(asked, 1);
  }
  ASSERT_TRUE(players.get(clark));
  EXPECT_EQ(pla.CITY.str(), "Greenville");

  // A hook that gives up leaves the error to the caller.
  testsupport::Outside other(dir / "PLAYER.dat");
  other.exec("BEGIN EXCLUSIVE");
  players.onBusy([](const data::FileError&) { return false; });
  try {
    players.get(clark);
    ADD_FAILURE() << "no FileError";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.code, data::FileLockedErr);
  }
}

// Players and rounds on one connection, as the club's files are.
struct SharedFiles {
  explicit SharedFiles(const std::filesystem::path& dir)
      : club(std::make_shared<data::Connection>(dir / "TEEUP.TXN", "TEEUP")) {
    for (data::RecordFileBase* f : all()) {
      f->share(club);
      EXPECT_TRUE(f->open(dir));
    }
  }
  std::vector<data::RecordFileBase*> all() { return {&clubPlayers, &clubScores}; }

  std::shared_ptr<data::Connection> club;
  PlayerRecord p;
  RecordFile<PlayerRecord> clubPlayers{p};
  ScoreRecord r;
  RecordFile<ScoreRecord> clubScores{r};
};

// A shared file's table and keys are checked once while it stays attached,
// and again when another program has changed them since.
TEST_F(StoreTest, AFileChangedOutsideIsCheckedAgainAtItsNextOpen) {
  SharedFiles files(dir.path);
  files.p.NUMBER = 1;
  ASSERT_TRUE(files.clubPlayers.add());
  std::vector<bool> calls;
  files.clubPlayers.onRebuild(
      [&](const data::RecordFileBase&, bool starting) { calls.push_back(starting); });
  files.clubPlayers.close();
  ASSERT_TRUE(files.clubPlayers.open(dir.path));
  EXPECT_TRUE(calls.empty());

  files.clubPlayers.close();
  testsupport::Outside(dir / "PLAYER.dat").exec("DROP INDEX PLAYER_NUMBERKEY");
  ASSERT_TRUE(files.clubPlayers.open(dir.path));
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  files.p.NUMBER = 1;
  EXPECT_FALSE(files.clubPlayers.add());
  EXPECT_EQ(files.clubPlayers.error(), data::DuplicateKeyErr);
}

// A transaction takes every write lock when it starts; a file that is busy
// then is named, and the hook is not asked: the one who runs the transaction
// starts it again, with nothing held while he asks.
TEST_F(BusyStoreTest, ATransactionNamesTheBusyFileAndLeavesTheAnswerToItsRunner) {
  SharedFiles files(dir.path);
  int asked = 0;
  for (data::RecordFileBase* f : files.all()) {
    f->onBusy([&](const data::FileError&) {
      ++asked;
      return true;
    });
  }
  testsupport::Outside other(dir / "SCORES.dat");
  other.exec("BEGIN EXCLUSIVE");
  try {
    data::Transaction tx(*files.club);
    ADD_FAILURE() << "the transaction began";
  } catch (const data::FileError& e) {
    EXPECT_EQ(e.code, data::FileLockedErr);
    EXPECT_EQ(e.label, "SCORES");
  }
  EXPECT_EQ(files.club->depth(), 0);
  EXPECT_EQ(asked, 0);
  other.exec("COMMIT");
  data::Transaction tx(*files.club);
  files.p.NUMBER = 9;
  EXPECT_TRUE(files.clubPlayers.add());
  tx.commit();
}

// A transaction over several files that wrote nothing (a recalculation that
// found the figures as they stood) ends without writing: a commit would
// write a super-journal and sync it.
TEST_F(BusyStoreTest, ATransactionThatWroteNothingWritesNothing) {
  SharedFiles files(dir.path);
  files.p.NUMBER = 9;
  ASSERT_TRUE(files.clubPlayers.add());

  vfs.failNextWrite(SQLITE_IOERR_WRITE);
  {
    data::Transaction tx(*files.club);
    ASSERT_TRUE(files.clubPlayers.get(data::RecNo{1}));
    files.clubScores.records();
    EXPECT_NO_THROW(tx.commit());
  }
  EXPECT_TRUE(vfs.armed()) << "something was written";

  // One that writes does write.
  data::Transaction tx(*files.club);
  files.p.CITY = "Greenville";
  EXPECT_THROW(
      {
        files.clubPlayers.put(data::RecNo{1});
        tx.commit();
      },
      data::FileError);
  EXPECT_FALSE(vfs.armed());
}

}  // namespace
