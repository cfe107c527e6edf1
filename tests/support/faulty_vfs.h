// An SQLite VFS over the default one that makes the next write fail, with
// disk full or an I/O error, so that tests see what a failing disk does to a
// save; that lets the waits for a busy file pass at once, with what another
// program does meanwhile; and that tells which files hold writes not yet
// synced to the disk. The record files use it while a FaultyVfsScope lives.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

class FaultyVfsScope {
 public:
  FaultyVfsScope();
  ~FaultyVfsScope();
  FaultyVfsScope(const FaultyVfsScope&) = delete;
  FaultyVfsScope& operator=(const FaultyVfsScope&) = delete;

  // The next write to any file fails with rc (SQLITE_FULL, SQLITE_IOERR_WRITE).
  void failNextWrite(int rc);
  // True while an armed failure has not happened yet.
  bool armed() const;

  // From now on SQLite's waits for a busy file take no time, and the first
  // of them runs meanwhile (when given): another program lets the file go.
  void onWait(std::function<void()> meanwhile);
  // How many waits there were.
  int waits() const;

  // True when the file (by name) has writes that were not synced after them.
  bool unsynced(const std::string& fileName) const;
};

}  // namespace testsupport
