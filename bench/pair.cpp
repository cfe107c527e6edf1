#include "pair.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double MiB = 1024.0 * 1024.0;
// Enough to see the spread, and to keep the whole run within a few minutes.
constexpr int Repetitions = 5;
constexpr double MinSeconds = 0.2;  // of the program's time, each repetition

double ratio(double program, double baseline) {
  return baseline > 0 ? program / baseline : 0;
}

}  // namespace

benchmark::internal::Benchmark* pair(const std::string& name,
                                     std::function<Sides(benchmark::State&)> make) {
  // Which side goes first carries on from one iteration, and one
  // repetition, to the next.
  auto turn = std::make_shared<std::uint64_t>(0);
  auto run = [make = std::move(make), turn](benchmark::State& state) {
    Sides sides = make(state);
    double seconds[2] = {0, 0}, bytes[2] = {0, 0};
    for (auto _ : state) {
      const bool programFirst = (*turn)++ % 2 == 0;
      const std::array<Side, 2> order = programFirst ? std::array{Side::Program, Side::Baseline}
                                                     : std::array{Side::Baseline, Side::Program};
      double programSeconds = 0;
      for (Side side : order) {
        if (sides.prepare) sides.prepare(side);
        const auto start = Clock::now();
        (side == Side::Program ? sides.program : sides.baseline)();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        const int i = side == Side::Program ? 0 : 1;
        seconds[i] += s;
        if (sides.peakBytes) bytes[i] += sides.peakBytes(side);
        if (side == Side::Program) programSeconds = s;
        if (state.error_occurred()) break;
      }
      if (state.error_occurred()) break;
      state.SetIterationTime(programSeconds);
    }
    using benchmark::Counter;
    state.counters["program_s"] = Counter(seconds[0], Counter::kAvgIterations);
    state.counters["baseline_s"] = Counter(seconds[1], Counter::kAvgIterations);
    if (sides.peakBytes) {
      state.counters["program_MiB"] = Counter(bytes[0] / MiB, Counter::kAvgIterations);
      state.counters["baseline_MiB"] = Counter(bytes[1] / MiB, Counter::kAvgIterations);
      state.counters["ratio"] = ratio(bytes[0], bytes[1]);
    } else {
      state.counters["ratio"] = ratio(seconds[0], seconds[1]);
    }
  };
  return benchmark::RegisterBenchmark(name.c_str(), std::move(run))
      ->UseManualTime()
      ->Repetitions(Repetitions)
      ->MinTime(MinSeconds)
      ->DisplayAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}

// --- the summary ------------------------------------------------------------

struct SummaryReporter::Rows {
  struct Row {
    std::string name;
    benchmark::UserCounters counters;
  };
  std::vector<Row> rows;
};

namespace {

// Colour only where the default console report would use it.
benchmark::ConsoleReporter::OutputOptions consoleOptions() {
  return isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                    : benchmark::ConsoleReporter::OO_Tabular;
}

std::string seconds(double s) {
  char text[32];
  if (s >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", s);
  } else if (s >= 1e-3) {
    std::snprintf(text, sizeof text, "%.1f ms", s * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.1f us", s * 1e6);
  }
  return text;
}

std::string mebibytes(double m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", m);
  return text;
}

double counter(const benchmark::UserCounters& c, const char* name) {
  const auto it = c.find(name);
  return it == c.end() ? 0 : it->second.value;
}

}  // namespace

SummaryReporter::SummaryReporter()
    : benchmark::ConsoleReporter(consoleOptions()), rows_(std::make_unique<Rows>()) {}

SummaryReporter::~SummaryReporter() = default;

// A pair's row is its median over the repetitions, or its one run.
void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
  benchmark::ConsoleReporter::ReportRuns(reports);
  for (const Run& run : reports) {
    if (run.error_occurred || run.counters.count("ratio") == 0) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate ? !median : run.repetitions > 1) continue;
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    rows_->rows.push_back({name, run.counters});
  }
}

void SummaryReporter::Finalize() {
  std::ostream& out = GetOutputStream();
  if (rows_->rows.empty()) return;
  char line[200];
  out << "\nProgram against baseline, each the median of its repetitions:\n";
  std::snprintf(line, sizeof line, "%-40s %12s %12s %8s\n", "pair", "program", "baseline", "ratio");
  out << line;
  for (const Rows::Row& r : rows_->rows) {
    const benchmark::UserCounters& c = r.counters;
    const bool memory = c.count("program_MiB") != 0;
    const std::string program =
        memory ? mebibytes(counter(c, "program_MiB")) : seconds(counter(c, "program_s"));
    const std::string baseline =
        memory ? mebibytes(counter(c, "baseline_MiB")) : seconds(counter(c, "baseline_s"));
    std::snprintf(line, sizeof line, "%-40s %12s %12s %7.2fx", r.name.c_str(), program.c_str(),
                  baseline.c_str(), counter(c, "ratio"));
    out << line;
    if (memory) {
      out << "  peak memory; time " << seconds(counter(c, "program_s")) << " against "
          << seconds(counter(c, "baseline_s"));
    }
    out << "\n";
  }
}

}  // namespace bench
