// The file calls under the report files with one that fails on demand, so
// that tests see what a full disk or a failing close does to a report and to
// a disk copy. The report files use them while a FaultyFilesScope lives.
#pragma once

namespace testsupport {

class FaultyFilesScope {
 public:
  enum class Call { Open, Write, Sync, Close, Rename };

  FaultyFilesScope();
  ~FaultyFilesScope();
  FaultyFilesScope(const FaultyFilesScope&) = delete;
  FaultyFilesScope& operator=(const FaultyFilesScope&) = delete;

  // The call of that kind after the next `skip` ones fails with err (ENOSPC,
  // EIO). A failing close still closes the file, as the system's does.
  void failNext(Call call, int err, int skip = 0);
  // True while an armed failure has not happened yet.
  bool armed() const;
};

}  // namespace testsupport
