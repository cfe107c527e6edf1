#include "platform/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

bool DirectoryLock::lock(const std::string& dir, Mode mode, bool wait) {
  if (mode == Mode::None) {
    unlock();
    return true;
  }
  if (fd_ >= 0 && dir != dir_) unlock();
  if (fd_ < 0) {
    fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return false;
    dir_ = dir;
  }
  const int op = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
  int rc = 0;
  while ((rc = ::flock(fd_, op)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // The system let the old lock go before it tried for the new one.
    mode_ = Mode::None;
    return false;
  }
  mode_ = mode;
  return true;
}

void DirectoryLock::unlock() {
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));  // closing lets the lock go
  dir_.clear();
  mode_ = Mode::None;
}

}  // namespace platform
