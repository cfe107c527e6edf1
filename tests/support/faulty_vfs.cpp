#include "support/faulty_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "data/store_sqlite.h"

namespace testsupport {
namespace {

constexpr const char* kName = "fairway-faulty";

std::atomic<int> gFailure{0};
sqlite3_vfs* gReal = nullptr;

bool gInstantWaits = false;
std::function<void()> gMeanwhile;
int gWaits = 0;

// Files by name whose last write came after their last sync.
std::mutex gSyncMutex;
std::map<std::string, bool> gUnsynced;

struct File {
  sqlite3_file base;
  const char* name;    // SQLite keeps it valid until the file is closed
  sqlite3_file* real;  // lives right after this struct
};

void markUnsynced(sqlite3_file* f, bool unsynced) {
  const char* name = reinterpret_cast<File*>(f)->name;
  if (name == nullptr) return;
  std::lock_guard<std::mutex> lock(gSyncMutex);
  gUnsynced[std::filesystem::path(name).filename().string()] = unsynced;
}

sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

int xClose(sqlite3_file* f) {
  return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
  return real(f)->pMethods->xRead(real(f), p, n, off);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  if (int rc = gFailure.exchange(0); rc != 0) return rc;
  markUnsynced(f, true);
  return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  const int rc = real(f)->pMethods->xSync(real(f), flags);
  if (rc == SQLITE_OK) markUnsynced(f, false);
  return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1 methods only: no shared memory (no WAL) and no memory mapping,
// which the record files do not use.
const sqlite3_io_methods kMethods = {1,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->name = name;
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, static_cast<std::size_t>(gReal->szOsFile));
  int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
  file->base.pMethods = file->real->pMethods != nullptr ? &kMethods : nullptr;
  return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return gReal->xDelete(gReal, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gReal->xAccess(gReal, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gReal->xFullPathname(gReal, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
  return gReal->xRandomness(gReal, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
  if (!gInstantWaits) return gReal->xSleep(gReal, us);
  ++gWaits;
  if (auto meanwhile = std::exchange(gMeanwhile, nullptr)) meanwhile();
  return us;
}
int xCurrentTime(sqlite3_vfs*, double* out) {
  return gReal->xCurrentTime(gReal, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
  return gReal->xGetLastError(gReal, n, out);
}

sqlite3_vfs* vfs() {
  static sqlite3_vfs v = [] {
    gReal = sqlite3_vfs_find(nullptr);
    sqlite3_vfs out{};
    out.iVersion = 1;
    out.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
    out.mxPathname = gReal->mxPathname;
    out.zName = kName;
    out.xOpen = xOpen;
    out.xDelete = xDelete;
    out.xAccess = xAccess;
    out.xFullPathname = xFullPathname;
    out.xRandomness = xRandomness;
    out.xSleep = xSleep;
    out.xCurrentTime = xCurrentTime;
    out.xGetLastError = xGetLastError;
    return out;
  }();
  return &v;
}

}  // namespace

FaultyVfsScope::FaultyVfsScope() {
  sqlite3_vfs_register(vfs(), 0);
  data::useVfs(kName);
}

FaultyVfsScope::~FaultyVfsScope() {
  gFailure = 0;
  gInstantWaits = false;
  gMeanwhile = nullptr;
  gWaits = 0;
  gUnsynced.clear();
  data::useVfs("");
}

void FaultyVfsScope::failNextWrite(int rc) {
  gFailure = rc;
}

bool FaultyVfsScope::armed() const {
  return gFailure != 0;
}

void FaultyVfsScope::onWait(std::function<void()> meanwhile) {
  gInstantWaits = true;
  gMeanwhile = std::move(meanwhile);
}

int FaultyVfsScope::waits() const {
  return gWaits;
}

bool FaultyVfsScope::unsynced(const std::string& fileName) const {
  std::lock_guard<std::mutex> lock(gSyncMutex);
  const auto it = gUnsynced.find(fileName);
  return it != gUnsynced.end() && it->second;
}

}  // namespace testsupport
