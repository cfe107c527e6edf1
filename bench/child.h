// Programs run as child processes, with their peak memory.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  double peakBytes = 0;  // the child's peak resident memory
  int status = -1;       // its exit status; 128 + the signal that ended it
};

// Runs argv (a program and its arguments) with its output thrown away,
// through fairway_peak_rss so that the peak is the child's alone.
ChildRun runMeasured(const std::vector<std::string>& argv);

// The path of a program on PATH; empty when it is not installed.
std::string onPath(const std::string& name);

}  // namespace bench
