// Every benchmark is a pair: what the program does, and the plain work a
// well-written tool does on the same rows. Both run in one benchmark, in
// turn and in alternating order (A B, B A, ...), so that they meet the same
// machine, the same caches and the same neighbours; each repetition reports
// the program's figure, the baseline's and their ratio, and the run ends
// with one summary line per pair.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace bench {

enum class Side { Program, Baseline };

struct Sides {
  std::function<void()> program;
  std::function<void()> baseline;
  // Untimed work before each run of a side: tagging the players, refilling
  // what the last run deleted.
  std::function<void(Side)> prepare = {};
  // Where the pair compares memory instead of time: the peak bytes of the
  // side that has just run.
  std::function<double(Side)> peakBytes = {};
};

// Registers the pair `name`; `make` sets both sides up for one repetition
// (untimed) and may read the benchmark's arguments. The benchmark's time is
// the program's; the counters are program_s and baseline_s (seconds per
// iteration), program_MiB and baseline_MiB for a memory pair, and ratio,
// the program's figure over the baseline's.
benchmark::internal::Benchmark* pair(const std::string& name,
                                     std::function<Sides(benchmark::State&)> make);

// The console report, followed by the summary of every pair.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter();
  ~SummaryReporter() override;
  void ReportRuns(const std::vector<Run>& reports) override;
  void Finalize() override;

 private:
  struct Rows;
  std::unique_ptr<Rows> rows_;
};

}  // namespace bench
