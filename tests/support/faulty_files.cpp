#include "support/faulty_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/report_file.h"

namespace testsupport {
namespace {

using Call = FaultyFilesScope::Call;

std::atomic<int> gCall{-1};  // the kind armed, -1 for none
std::atomic<int> gSkip{0};
std::atomic<int> gErr{0};

// True (with errno set) when this call is the one to fail.
bool fails(Call call) {
  if (gCall != static_cast<int>(call)) return false;
  if (gSkip.fetch_sub(1) > 0) return false;
  gCall = -1;
  errno = gErr;
  return true;
}

int fOpen(const char* path, int flags, mode_t mode) {
  if (fails(Call::Open)) return -1;
  return ::open(path, flags, mode);
}
ssize_t fWrite(int fd, const void* bytes, std::size_t n) {
  if (fails(Call::Write)) return -1;
  return ::write(fd, bytes, n);
}
int fSync(int fd) {
  if (fails(Call::Sync)) return -1;
  return ::fsync(fd);
}
int fClose(int fd) {
  const int rc = ::close(fd);
  if (fails(Call::Close)) return -1;
  return rc;
}
int fRename(const char* from, const char* to) {
  if (fails(Call::Rename)) return -1;
  return std::rename(from, to);
}

constexpr platform::FileCalls kFaulty{fOpen, fWrite, fSync, fClose, fRename};

}  // namespace

FaultyFilesScope::FaultyFilesScope() {
  platform::useFileCalls(&kFaulty);
}

FaultyFilesScope::~FaultyFilesScope() {
  gCall = -1;
  platform::useFileCalls(nullptr);
}

void FaultyFilesScope::failNext(Call call, int err, int skip) {
  gErr = err;
  gSkip = skip;
  gCall = static_cast<int>(call);
}

bool FaultyFilesScope::armed() const {
  return gCall != -1;
}

}  // namespace testsupport
