// Opening the score table on a player with 2,000 rounds: his handicaps
// recalculated (CALC_HCP, LG_HCP, CALCHRED), the averages over all his rounds,
// the header and the first page of rows, then leaving; beside one plain
// SQLite query that reads the same rounds, every column, from the same file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/app.h"
#include "data/filemgr.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/date.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "scores/scoring.h"

namespace {

constexpr std::int16_t Player = 7;
constexpr int Rounds = 2000;

// A club with the player's rounds (one a day, every fifth a tournament round,
// each with its hole scores), a neighbour on either side, one resort and
// course, and the trend settings 20 / 10 / 96.
class ScoringClub {
 public:
  ScoringClub() : dir_(makeDir()), app_(con_, dir_) {
    clock_.fixToday(platform::date::fromYmd(2026, 12, 22));
    for (data::RecordFileBase* f : app_.all()) {
      f->open(dir_, true);
      f->close();
    }
    data::C_FILMGR(app_, 0, 0);
    app_.CON.ROUNDSREQ = 20;
    app_.CON.SCORESUSED = 10;
    app_.CON.PERCENT = 96.0;
    app_.CONTROL.add();
    app_.RES.NUMBER = 1;
    app_.RES.NAME = "Pine Valley Club";
    app_.RESORTS.add();
    app_.COU.RESORTNO = 1;
    app_.COU.NUMBER = 1;
    app_.COU.SLOPE = 125.0;
    app_.COU.RATING = 71.2;
    for (int h = 1; h <= 18; ++h) app_.COU.PAR(h) = 4;
    app_.COURSES.add();
    for (std::int16_t p : {std::int16_t{Player - 1}, Player, std::int16_t{Player + 1}}) {
      app_.PLAYER.clear();
      app_.PLA.NUMBER = p;
      app_.PLA.NAME = "Bench, Player";
      app_.PLA.LASTNAME = "Bench";
      app_.PLA.FIRSTNAME = "Player";
      app_.PLA.SEX = "M";
      app_.PLAYER.add();
      addRounds(p, p == Player ? Rounds : 30);
    }
    app_.filemgr.closeAll();
    scores::rememberScoringPlayer(app_, Player);
  }
  ~ScoringClub() {
    app_.filemgr.closeAll();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  data::App& app() { return app_; }
  platform::HeadlessBackend& term() { return term_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static std::filesystem::path makeDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "scoring-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a club directory");
    return pattern;
  }

  // One transaction for the set-up; the program itself writes one round at a time.
  void addRounds(std::int16_t player, int rounds) {
    sqlite3* db = nullptr;
    sqlite3_open((dir_ / "SCORES.dat").c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::string columns =
        "PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOURNEY, \"OUT\", \"IN\", "
        "TOTAL, DIFFERENTIAL, PUTTS, GIR, DIF, DIFPCT, PARS, BOGEYS";
    std::string values = "?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
    for (int h = 1; h <= 18; ++h) {
      columns += ", SCORE" + std::to_string(h);
      values += ", ?";
    }
    sqlite3_stmt* st = nullptr;
    const std::string insert = "INSERT INTO SCORES (" + columns + ") VALUES (" + values + ")";
    if (sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
    const std::int32_t today = clock_.today();
    for (int i = 0; i < rounds; ++i) {
      const int out = 38 + i % 7, in = 39 + i % 5;
      int c = 1;
      sqlite3_bind_int(st, c++, player);
      sqlite3_bind_int(st, c++, today - i);
      sqlite3_bind_int(st, c++, -(today - i));
      sqlite3_bind_int(st, c++, i % 5 == 0 ? 1 : 0);
      sqlite3_bind_int(st, c++, out);
      sqlite3_bind_int(st, c++, in);
      sqlite3_bind_int(st, c++, out + in);
      sqlite3_bind_double(st, c++, (out + in - 71.2) * 113 / 125.0);
      sqlite3_bind_int(st, c++, 30 + i % 6);
      sqlite3_bind_int(st, c++, i % 10);
      sqlite3_bind_int(st, c++, i % 14);
      sqlite3_bind_double(st, c++, (i % 14) * 100 / 18.0);
      sqlite3_bind_int(st, c++, 10);
      sqlite3_bind_int(st, c++, 8);
      for (int h = 1; h <= 18; ++h) sqlite3_bind_int(st, c++, 4 + (h + i) % 2);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }

  std::filesystem::path dir_;
  platform::HeadlessBackend term_;
  platform::Clock clock_;
  platform::Console con_{term_, clock_};
  data::App app_;
};

ScoringClub& club() {
  static ScoringClub c;
  return c;
}

// Where the plain query leaves what it read, so that the reading is not optimised away.
volatile double sink = 0;

// From the menu: the table opens on the player (files opened, recalculation,
// sums, header, rows), Enter goes to his list (its first page), Ctrl-Esc
// leaves and the files are closed again.
void ScoreTableOpening(benchmark::State& state) {
  data::App& app = club().app();
  for (auto _ : state) {
    club().term().key(platform::key::Enter).key(platform::key::CtrlEsc);
    scores::SCOTU(app);
    benchmark::ClobberMemory();
  }
  state.counters["index"] = app.GLO.NEWINDEX;
  state.counters["trend"] = app.GLO.NEWTRENDINDEX;
}
BENCHMARK(ScoreTableOpening)->Unit(benchmark::kMillisecond);

// The player's rounds, newest first, every column read, in one statement.
void ScoreTablePlainQuery(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((club().dir() / "SCORES.dat").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "SELECT * FROM SCORES WHERE PLAYERNO = ? ORDER BY PLAYERNO, NEGDATE, RESORTNO, "
      "COURSENO",
      -1, &st, nullptr);
  std::int64_t rows = 0;
  for (auto _ : state) {
    sqlite3_bind_int(st, 1, Player);
    double sum = 0;
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const int cols = sqlite3_column_count(st);
      for (int c = 0; c < cols; ++c) {
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER:
            sum += static_cast<double>(sqlite3_column_int64(st, c));
            break;
          case SQLITE_FLOAT:
            sum += sqlite3_column_double(st, c);
            break;
          case SQLITE_TEXT:
            sum += sqlite3_column_bytes(st, c);
            break;
          default:
            break;
        }
      }
      ++rows;
    }
    sqlite3_reset(st);
    sink = sum;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  state.counters["rounds"] = static_cast<double>(rows);
}
BENCHMARK(ScoreTablePlainQuery)->Unit(benchmark::kMillisecond);

}  // namespace
