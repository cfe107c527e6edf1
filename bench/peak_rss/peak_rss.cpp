// fairway_peak_rss PROGRAM [ARG...]: runs the program with its output thrown
// away and prints its peak resident memory in KiB and its exit status.
//
// A child's peak as the kernel counts it includes what it held when it was
// forked, so a large benchmark process cannot fork the program itself: this
// small process does, and the peak is the program's own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: fairway_peak_rss PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(126);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage use{};
  if (pid < 0 || wait4(pid, &status, 0, &use) != pid) {
    std::perror("fairway_peak_rss");
    return 1;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%ld %d\n", use.ru_maxrss, code);
  return 0;
}
