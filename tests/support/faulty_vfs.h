// An SQLite VFS over the default one that makes the next write fail, with
// disk full or an I/O error, so that tests see what a failing disk does to a
// save. The record files use it while a FaultyVfsScope lives.
#pragma once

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
};

}  // namespace testsupport
