#include "big_club.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/date.h"

namespace bench::big {

namespace {

namespace fs = std::filesystem;

constexpr int Holes = 18;
constexpr double Rating = 71.5;

int par(int hole) {
  return 3 + hole % 3;  // 4, 5, 3, ...: par 72, six par 3s
}

double slope(int course) {
  return 110 + course * 2;
}

double tenths(double v) {
  return std::round(v * 10) / 10;
}

// The course of a player's round: five courses for each player.
int courseOf(int player, int round) {
  return (player * 7 + round % 5) % (Resorts * CoursesEach);
}

// A text that names the layout of every record file, so that a club kept
// from a program whose records differ is not used.
std::string layout(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".dat") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string text;
  for (const fs::path& file : files) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    {
      Reader::Query q(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name");
      text += file.filename().string() + "\n";
      q.csv(text);
    }
    sqlite3_close(db);
  }
  return text;
}

std::string fingerprint(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

void fillPlayers(const fs::path& d) {
  bench::fill(d / "PLAYER.dat",
              "INSERT INTO PLAYER (NUMBER, NAME, LASTNAME, FIRSTNAME, ADDRESS1, ADDRESS2, CITY, "
              "STATE, ZIP, HOMEPHONE, WORKPHONE, HCPINDEX, TRENDINDEX, COURSEHCP, TRENDCHCP, "
              "HOMERESORT, HOMECOURSE, REDUCED, SEX) VALUES (?1, ?3 || ', ' || ?2, ?3, ?2, "
              "?1 || ' Fairway Drive', 'Suite ' || (?1 % 40), 'Springfield', 'IL', "
              "'62701-1234', '(217)555-0100', '(217)555-0199', ?4, ?5, ?6, ?7, ?8, ?9, 0, ?10)",
              Players, [](sqlite3_stmt* st, int i) {
                const int number = i + 1;
                const double index = -tenths(5 + (number % 250) / 10.0);
                const double trend = tenths(index + 0.5);
                const int home = number % (Resorts * CoursesEach);
                sqlite3_bind_int(st, 1, number);
                sqlite3_bind_text(st, 2, ("First" + std::to_string(i % 97)).c_str(), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 3, lastName(i).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 4, index);
                sqlite3_bind_double(st, 5, trend);
                sqlite3_bind_int(st, 6, static_cast<int>(std::lround(index * slope(home) / 113)));
                sqlite3_bind_int(st, 7, static_cast<int>(std::lround(trend * slope(home) / 113)));
                sqlite3_bind_int(st, 8, home / CoursesEach + 1);
                sqlite3_bind_int(st, 9, home % CoursesEach + 1);
                sqlite3_bind_text(st, 10, number % 2 == 0 ? "F" : "M", -1, SQLITE_STATIC);
              });
}

void fillCourses(const fs::path& d) {
  bench::fill(
      d / "RESORTS.dat",
      "INSERT INTO RESORTS (NUMBER, NAME, CITY) VALUES (?1, 'Resort ' || ?1, 'Springfield')",
      Resorts, [](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, 1, i + 1); });
  std::string columns, values;
  for (int h = 1; h <= Holes; ++h) {
    const std::string n = std::to_string(h);
    const std::string rank = std::to_string((h * 7) % 19);  // 1 to 18, each once
    columns += ", HCPHOLE" + n + ", PAR" + n + ", PARS" + n + ", YARDS" + n + ", HCP" + n;
    values += ", " + rank + ", " + std::to_string(par(h)) + ", " + std::to_string(par(h)) + ", " +
              std::to_string(150 + 20 * h) + ", " + rank;
  }
  bench::fill(
      d / "COURSES.dat",
      ("INSERT INTO COURSES (RESORTNO, NUMBER, NAME, TEE, SLOPE, RATING, YARDAGE, "
       "TOTALPAR" +
       columns + ") VALUES (?1, ?2, 'Course ' || ?2, 'White', ?3, 71.5, 6120, 72" + values + ")")
          .c_str(),
      Resorts * CoursesEach, [](sqlite3_stmt* st, int i) {
        sqlite3_bind_int(st, 1, i / CoursesEach + 1);
        sqlite3_bind_int(st, 2, i % CoursesEach + 1);
        sqlite3_bind_double(st, 3, slope(i));
      });
  bench::fill(d / "CONTROL.dat",
              "INSERT INTO CONTROL (ROUNDSREQ, SCORESUSED, PERCENT) VALUES (20, 10, 96)", 1,
              [](sqlite3_stmt*, int) {});
}

// Round r of a player: every hole between a birdie and a double bogey, a
// round every third day (every day for the long history), every fifth a
// tournament round.
struct Round {
  int player, round;
  void bind(sqlite3_stmt* st) const;
};

std::string roundColumns() {
  std::string c = "PLAYERNO, RESORTNO, COURSENO, DATE, NEGDATE, TOURNEY, HCPINDEX";
  const char* runs[] = {"SCORE", "TOPAR", "FAIRWAY", "PUTTS", "GIR"};
  for (const char* run : runs)
    for (int h = 1; h <= Holes; ++h) c += std::string(", ") + run + std::to_string(h);
  return c +
         ", \"OUT\", \"IN\", TOTAL, PAR3HOLES, DIFFERENTIAL, EAGLES, BIRDIES, PARS, "
         "BOGEYS, DBLBOGEYS, OTHERS, DIF, DIFPCT, PUTTS, GIR";
}

void Round::bind(sqlite3_stmt* st) const {
  const int p = player, r = round;
  const int course = courseOf(p, r);
  const int date = today() - (p == LongPlayer ? r : 3 * r + p % 3);
  int c = 1;
  sqlite3_bind_int(st, c++, p);
  sqlite3_bind_int(st, c++, course / CoursesEach + 1);
  sqlite3_bind_int(st, c++, course % CoursesEach + 1);
  sqlite3_bind_int(st, c++, date);
  sqlite3_bind_int(st, c++, -date);
  sqlite3_bind_int(st, c++, r % 5 == 0 ? 1 : 0);
  sqlite3_bind_double(st, c++, -tenths(5 + (p % 250) / 10.0));
  int strokes[Holes + 1], putts[Holes + 1];
  int out = 0, in = 0, counts[5] = {0, 0, 0, 0, 0};  // birdies, pars, bogeys, doubles, others
  for (int h = 1; h <= Holes; ++h) {
    const int over = (p + r + h) % 4 - 1;
    strokes[h] = par(h) + over;
    putts[h] = 1 + (p + r + 2 * h) % 2;
    (h <= 9 ? out : in) += strokes[h];
    ++counts[over + 1];
    sqlite3_bind_int(st, c + h - 1, strokes[h]);
    sqlite3_bind_int(st, c + Holes + h - 1, -over);
  }
  c += 2 * Holes;
  int fairways = 0, greens = 0;
  for (int h = 1; h <= Holes; ++h) {
    const bool fairway = par(h) > 3 && (p + r + h) % 2 == 0;
    fairways += fairway;
    sqlite3_bind_text(st, c++, fairway ? "Y" : "", -1, SQLITE_STATIC);
  }
  for (int h = 1; h <= Holes; ++h) sqlite3_bind_int(st, c++, putts[h]);
  for (int h = 1; h <= Holes; ++h) {
    const bool green = strokes[h] - putts[h] <= par(h) - 2;
    greens += green;
    sqlite3_bind_text(st, c++, green ? "Y" : "", -1, SQLITE_STATIC);
  }
  const int total = out + in;
  int allPutts = 0;
  for (int h = 1; h <= Holes; ++h) allPutts += putts[h];
  sqlite3_bind_int(st, c++, out);
  sqlite3_bind_int(st, c++, in);
  sqlite3_bind_int(st, c++, total);
  sqlite3_bind_int(st, c++, 6);
  sqlite3_bind_double(st, c++, tenths((total - Rating) * 113 / slope(course)));
  sqlite3_bind_int(st, c++, 0);
  for (int k = 0; k < 5; ++k) sqlite3_bind_int(st, c++, counts[k]);
  sqlite3_bind_int(st, c++, fairways);
  sqlite3_bind_double(st, c++, tenths(fairways * 100.0 / 12));
  sqlite3_bind_int(st, c++, allPutts);
  sqlite3_bind_int(st, c++, greens);
}

void fillRounds(const fs::path& d) {
  const std::string columns = roundColumns();
  std::string values = "?";
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == ',') values += ", ?";
  const std::string sql = "INSERT INTO SCORES (" + columns + ") VALUES (" + values + ")";
  // The players in number order, as a club that posts round by round ends up.
  bench::fill(d / "SCORES.dat", sql.c_str(), Rounds, [](sqlite3_stmt* st, int i) {
    const int regular = (Players - 1) * RoundsEach;
    const Round round =
        i < regular ? Round{i / RoundsEach + 1, i % RoundsEach} : Round{LongPlayer, i - regular};
    round.bind(st);
  });
}

fs::path build() {
  const fs::path empty = makeDir("fairway-bench-layout");
  { BenchApp files{empty}; }
  const std::string key = fingerprint(layout(empty));
  fs::remove_all(empty);

  const fs::path club =
      fs::temp_directory_path() / ("fairway-bench-club-" + std::to_string(Players) + "x" +
                                   std::to_string(RoundsEach) + "-" + key);
  if (fs::exists(club / "complete")) return club;

  std::cerr << "Filling the benchmark club " << club.string() << " (once)..." << std::endl;
  const fs::path filling = makeDir("fairway-bench-club-filling");
  { BenchApp files{filling}; }
  fillPlayers(filling);
  fillCourses(filling);
  fillRounds(filling);
  std::ofstream(filling / "complete") << Players << " players, " << Rounds << " rounds\n";
  std::error_code ec;
  fs::rename(filling, club, ec);
  if (ec) fs::remove_all(filling);  // another run filled it meanwhile
  return club;
}

}  // namespace

std::int32_t today() {
  static const std::int32_t day = platform::date::fromYmd(2026, 12, 22);
  return day;
}

const fs::path& dir() {
  static const fs::path club = build();
  return club;
}

BenchApp& app() {
  struct Program : BenchApp {
    Program() : BenchApp(big::dir()) {
      clock.fixToday(today());
      app.GLO.REPORTFILE = "VOR1234.TMP";
    }
  };
  static Program program;
  return program;
}

void checkKeysUsed(benchmark::State& state) {
  if (app().term.pending() != 0) state.SkipWithError("scripted keys were left over");
}

}  // namespace bench::big
