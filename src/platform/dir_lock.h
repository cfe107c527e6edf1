// A lock on a directory that every program working in it takes: shared by
// those that only work there, exclusive for one that replaces the files.
// It is an advisory lock (flock) on the directory itself, so that it needs no
// file of its own and no copy of a file can stand in its place. The system
// lets it go when the holder ends, a killed one included.
#pragma once

#include <string>

namespace platform {

class DirectoryLock {
 public:
  enum class Mode { None, Shared, Exclusive };

  DirectoryLock() = default;
  ~DirectoryLock() { unlock(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock on `dir` in `mode`; a lock held on it already is changed
  // to that mode. With `wait` it waits while another holder keeps it from
  // being taken; without, it gives up at once. False when it was not taken
  // (or dir cannot be opened); a lock held before may then be lost, as the
  // system changes a lock by letting it go first.
  bool lock(const std::string& dir, Mode mode, bool wait);
  void unlock();

  Mode mode() const { return mode_; }

 private:
  int fd_ = -1;
  std::string dir_;
  Mode mode_ = Mode::None;
};

}  // namespace platform
