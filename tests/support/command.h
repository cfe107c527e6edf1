// Tools of the machine run from the tests, as a user runs them.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

// What a shell command writes to its standard output, and whether it ended
// with status 0.
struct CommandOutput {
  std::string text;
  bool ok = false;
};

inline CommandOutput commandOutput(const std::string& command) {
  CommandOutput out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.text.append(buf, n);
  const int status = pclose(p);
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// True when the program is on PATH.
inline bool installed(const std::string& program) {
  return commandOutput("command -v '" + program + "' >/dev/null 2>&1").ok;
}

}  // namespace testsupport
