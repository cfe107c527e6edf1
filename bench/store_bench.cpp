// Reading along a key through the record files, each beside one plain
// SQLite query of the same rows: a player's 1,000 rounds newest first
// through SCO:DATEKEY, and a 16-row page of PLA:NAMEKEY at the start, the
// middle and the end of a file of 9,999 players. A record file reads whole
// records, so here the needed columns are all of them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_club.h"
#include "data/records.h"
#include "data/store.h"
#include "pair.h"

namespace {

constexpr int Players = bench::MaxPlayers;
constexpr int Rounds = 1000;
constexpr std::int16_t Player = 500;  // the player whose rounds are read
constexpr int PageRows = 16;

// A club with the two files, filled in one transaction each.
struct Club {
  Club() : dir(bench::makeDir("fairway-bench")) {
    {
      data::PlayerRecord pla;
      data::RecordFile<data::PlayerRecord> players{pla};
      players.open(dir, true);
      data::ScoreRecord sco;
      data::RecordFile<data::ScoreRecord> scores{sco};
      scores.open(dir, true);
    }
    bench::fillPlayers(dir, Players);
    // The player's rounds between those of his neighbours in number.
    bench::fill(
        dir / "SCORES.dat",
        "INSERT INTO SCORES (PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOTAL, "
        "SCORE1, SCORE18, DIFFERENTIAL, FAIRWAY1) VALUES (?1, 1, ?2, ?3, -?3, 85, 4, 5, 12.4, 'Y')",
        3 * Rounds, [](sqlite3_stmt* st, int i) {
          sqlite3_bind_int(st, 1, Player - 1 + i % 3);
          sqlite3_bind_int(st, 2, 1 + i % 4);
          sqlite3_bind_int(st, 3, 80000 + i);
        });
    middleName = bench::lastName(Players / 2);
  }
  ~Club() { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string middleName;
};

Club& club() {
  static Club c;
  return c;
}

// A record file of the club with its buffer, opened.
template <class R>
struct Opened {
  Opened() { file.open(club().dir); }
  R rec;
  data::RecordFile<R> file{rec};
};

bench::Sides roundsOfAPlayer(benchmark::State& state) {
  auto scores = std::make_shared<Opened<data::ScoreRecord>>();
  auto r = std::make_shared<bench::Reader>(club().dir, std::initializer_list{"SCORES"});
  auto& q = r->query(
      "SELECT * FROM SCORES WHERE PLAYERNO = 500 "
      "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO, RECNO");
  return {
      .program =
          [scores, &state] {
            data::ScoreRecord& sco = scores->rec;
            scores->file.clear();
            sco.PLAYERNO = Player;
            data::clearField(sco.NEGDATE, data::Clear::Lowest);
            scores->file.set(data::ScoreRecord::DATEKEY);
            int n = 0;
            while (scores->file.next() && sco.PLAYERNO == Player) ++n;
            if (n != Rounds) state.SkipWithError("wrong number of rounds");
          },
      .baseline =
          [r, &q, &state] {
            r->out.clear();
            if (q.csv(r->out) != Rounds) state.SkipWithError("wrong number of rounds");
          },
  };
}

enum Where { Start, Middle, End };

bench::Sides namePage(benchmark::State& state) {
  const auto where = static_cast<Where>(state.range(0));
  auto players = std::make_shared<Opened<data::PlayerRecord>>();
  auto r = std::make_shared<bench::Reader>(club().dir, std::initializer_list{"PLAYER"});
  auto& q = r->query(
      where == Start ? "SELECT * FROM PLAYER ORDER BY LASTNAME, FIRSTNAME, RECNO LIMIT 16"
      : where == Middle
          ? "SELECT * FROM PLAYER WHERE LASTNAME >= ?1 ORDER BY LASTNAME, FIRSTNAME, RECNO LIMIT 16"
          : "SELECT * FROM PLAYER ORDER BY LASTNAME DESC, FIRSTNAME DESC, RECNO DESC LIMIT 16");
  if (where == Middle) q.bind(1, club().middleName);
  return {
      .program =
          [players, where, &state] {
            data::RecordFile<data::PlayerRecord>& file = players->file;
            file.clear(where == End ? data::Clear::Highest : data::Clear::Lowest);
            if (where == Middle) players->rec.LASTNAME = club().middleName;
            file.set(data::PlayerRecord::NAMEKEY);
            int n = 0;
            while (n < PageRows && (where == End ? file.previous() : file.next())) ++n;
            if (n != PageRows) state.SkipWithError("short page");
          },
      .baseline =
          [r, &q, &state] {
            r->out.clear();
            if (q.csv(r->out) != PageRows) state.SkipWithError("short page");
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("StoreRoundsOfAPlayer", roundsOfAPlayer)->Unit(benchmark::kMicrosecond);
  bench::pair("StoreNamePage", namePage)
      ->Arg(Start)
      ->Arg(Middle)
      ->Arg(End)
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
