// Peak memory: of programs run as child processes, and of work done in the
// benchmark's own process.
#pragma once

#include <functional>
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

// Runs fn in this process; the memory it added at its peak, in bytes: the
// peak resident size, reset before, less what was resident then.
double addedPeakBytes(const std::function<void()>& fn);

// The path of a program on PATH; empty when it is not installed.
std::string onPath(const std::string& name);

}  // namespace bench
