// The CSV of 100,000 players, as teeup-export makes it, beside a plain SQLite
// query writing the same rows as CSV the way the sqlite3 shell's -csv mode
// does (every column as SQLite's text, quoted where needed). Both open the
// file, read it in one transaction and build the whole text in memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "bench_club.h"
#include "data/export.h"

namespace {

constexpr int Players = 100000;

// Players with the fields a club fills in.
struct Club : bench::BenchApp {
  Club() : BenchApp("fairway-export-bench") {
    bench::fillPlayers(dir, Players);
    sqlite3* db = nullptr;
    bench::check(sqlite3_open((dir / "PLAYER.dat").c_str(), &db), db);
    bench::check(sqlite3_exec(db,
                              "UPDATE PLAYER SET ADDRESS1 = NUMBER || ' Fairway Drive', "
                              "STATE = 'IL', ZIP = '62701-1234', HOMEPHONE = '(217)555-0100', "
                              "TRENDINDEX = -11.8, COURSEHCP = -14, TRENDCHCP = -13, "
                              "HOMERESORT = 1, HOMECOURSE = 2",
                              nullptr, nullptr, nullptr),
                 db);
    sqlite3_close(db);
  }
};

Club& club() {
  static Club c;
  return c;
}

void BM_ExportPlayers(benchmark::State& state) {
  std::string csv;
  for (auto _ : state) {
    if (!data::csv::exportTable(club().dir, data::csv::Table::Players, csv).ok)
      state.SkipWithError("export failed");
    benchmark::DoNotOptimize(csv.data());
  }
  state.SetItemsProcessed(state.iterations() * Players);
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_ExportPlayers)->Unit(benchmark::kMillisecond);

void appendCsv(std::string& out, std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += s;
    return;
  }
  out += '"';
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void BM_SqliteCsvPlayers(benchmark::State& state) {
  std::string csv;
  for (auto _ : state) {
    csv.clear();
    sqlite3* db = nullptr;
    sqlite3_open_v2((club().dir / "PLAYER.dat").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    bench::check(sqlite3_prepare_v2(db, "SELECT * FROM PLAYER ORDER BY NUMBER", -1, &st, nullptr),
                 db);
    const int cols = sqlite3_column_count(st);
    for (int c = 0; c < cols; ++c) {
      if (c > 0) csv += ',';
      appendCsv(csv, sqlite3_column_name(st, c));
    }
    csv += "\r\n";
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < cols; ++c) {
        if (c > 0) csv += ',';
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        appendCsv(csv, {text != nullptr ? text : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(st, c))});
      }
      csv += "\r\n";
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    benchmark::DoNotOptimize(csv.data());
  }
  state.SetItemsProcessed(state.iterations() * Players);
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_SqliteCsvPlayers)->Unit(benchmark::kMillisecond);

}  // namespace
