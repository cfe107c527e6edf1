// The one entry point of fairway_bench; each bench/*.cpp registers its own
// pairs, and the run ends with their summary.
#include <benchmark/benchmark.h>

#include "pair.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
