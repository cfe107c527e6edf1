#include "data/backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "data/records.h"
#include "data/setup.h"
#include "data/store.h"
#include "data/store_sqlite.h"
#include "platform/checksum.h"
#include "platform/date.h"
#include "platform/report_file.h"

namespace data::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* ListTitle = "Fairway Scorebook backup";
constexpr const char* Finished = "Verified";
constexpr const char* ReadyFolder = ".restore-ready";
constexpr const char* StagingPrefix = ".restore-";
constexpr const char* PartialPrefix = ".partial-";
// A save of the program holds its files for a moment; a backup waits longer
// than a save would for it.
constexpr int WaitForSaveMs = 10 * BusyTimeoutMs;

// A step that failed: the file it failed on and why.
struct Failure : std::runtime_error {
  Failure(std::string f, const std::string& why) : std::runtime_error(why), file(std::move(f)) {}
  std::string file;
};

// The files one save of the program writes together: they are read in one
// transaction, so that every copy holds such a save or none does.
bool savedTogether(const std::string& name) {
  for (const char* together : {PlayerRecord::FileName, ResortRecord::FileName,
                               CourseRecord::FileName, ScoreRecord::FileName})
    if (name == together) return true;
  return false;
}

bool isRecordFile(const std::string& name) {
  return name != setup::HelpFileName;
}

// --- SQLite -----------------------------------------------------------------

class Db {
 public:
  Db(const fs::path& path, int flags, const std::string& file) : file_(file) {
    const std::string& vfs = vfsInUse();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_EXRESCODE,
                                   vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) fail(rc);
    sqlite3_busy_timeout(db_, WaitForSaveMs);
  }
  ~Db() { sqlite3_close_v2(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  sqlite3* get() const { return db_; }

  void exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
  }

  // The first column of every row of a query.
  std::vector<std::string> column(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    std::vector<std::string> out;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out.emplace_back(text != nullptr ? text : "");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail(rc);
    return out;
  }

  // The rows of every table of the file attached as `schema`.
  std::int64_t rows(const std::string& schema) {
    std::int64_t n = 0;
    const std::string in = ident(schema) + ".";
    for (const std::string& table :
         column("SELECT name FROM " + in +
                "sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))
      n += std::stoll(column("SELECT COUNT(*) FROM " + in + ident(table)).at(0));
    return n;
  }

  [[noreturn]] void fail(int rc) const { throw Failure(file_, reasonOf(rc)); }

  std::string reasonOf(int rc) const {
    std::string why = errorText(sqliteCode(rc));
    if (db_ != nullptr) why += " (" + std::string(sqlite3_errmsg(db_)) + ")";
    return why;
  }

 private:
  static int sqliteCode(int rc) {
    switch (rc & 0xFF) {
      case SQLITE_FULL:
        return DiskFullErr;
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB:
        return DamagedFileErr;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return FileLockedErr;
      case SQLITE_CANTOPEN:
      case SQLITE_PERM:
      case SQLITE_READONLY:
        return AccessDeniedErr;
      default:
        return DiskErr;
    }
  }

  sqlite3* db_ = nullptr;
  std::string file_;
};

// Puts what the connection wrote to its file on the disk.
void syncToDisk(Db& db) {
  sqlite3_file* file = nullptr;
  int rc = sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
  if (rc == SQLITE_OK && (file == nullptr || file->pMethods == nullptr)) rc = SQLITE_CANTOPEN;
  if (rc == SQLITE_OK) rc = file->pMethods->xSync(file, SQLITE_SYNC_FULL);
  if (rc != SQLITE_OK) db.fail(rc);
}

// The SQLite checks of a copy: the integrity check, then its rows. The check
// looks every row up in each index of its table; a cache of 16 MiB keeps the
// index pages it comes back to, where the usual 2 MiB reads them again and
// again. (A memory map is no faster, and turns a read error into a signal.)
void check(const fs::path& copy, const std::string& name, std::int64_t rows) {
  Db db(copy, SQLITE_OPEN_READONLY, name);
  db.exec("PRAGMA cache_size=-16384");
  const std::vector<std::string> found = db.column("PRAGMA integrity_check");
  if (found.empty() || found.front() != "ok")
    throw Failure(name, "damaged: " + (found.empty() ? std::string("no answer") : found.front()));
  const std::int64_t copied = db.rows("main");
  if (copied != rows)
    throw Failure(
        name, std::to_string(copied) + " rows where " + std::to_string(rows) + " were expected");
}

// The work on the copies, on threads of their own: each copy is put on the
// disk and checked while the next is made, and the copies beside one
// another. Each piece of work belongs to a file; the files are told in the
// order their first work came, and the first of them whose work failed is
// the failure, however soon a later one failed.
class Checks {
 public:
  Checks() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) workers_.emplace_back([this] { work(); });
  }
  // Work not yet started is dropped; the work under way is waited for, since
  // it reads files the caller may remove next.
  ~Checks() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& w : workers_) w.join();
  }
  Checks(const Checks&) = delete;
  Checks& operator=(const Checks&) = delete;

  void add(const std::string& file, std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      auto at =
          std::find_if(files_.begin(), files_.end(), [&](const File& f) { return f.name == file; });
      if (at == files_.end()) at = files_.insert(files_.end(), File{file, 0, std::nullopt});
      ++at->pending;
      queue_.push_back({static_cast<std::size_t>(at - files_.begin()), std::move(job)});
    }
    changed_.notify_all();
  }

  // Waits for every file in turn, telling "Checking" for each.
  void finish(const Steps& steps) {
    for (std::size_t i = 0;; ++i) {
      std::unique_lock lock(mutex_);
      if (i == files_.size()) return;
      const std::string name = files_[i].name;
      lock.unlock();
      if (steps) steps("Checking", name);
      lock.lock();
      changed_.wait(lock, [&] { return files_[i].pending == 0; });
      if (files_[i].failure) throw *files_[i].failure;
    }
  }

 private:
  struct File {
    std::string name;
    int pending = 0;
    std::optional<Failure> failure;
  };
  struct Job {
    std::size_t file;
    std::function<void()> run;
  };

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Job job = std::move(queue_.front());
      queue_.pop_front();
      const std::string name = files_[job.file].name;
      lock.unlock();
      std::optional<Failure> failure;
      try {
        job.run();
      } catch (const Failure& f) {
        failure.emplace(f);
      } catch (const std::exception& e) {
        failure.emplace(name, e.what());
      }
      // What the work held (a file's connection) goes before it is done.
      job.run = nullptr;
      lock.lock();
      File& f = files_[job.file];
      if (failure && !f.failure) f.failure = std::move(failure);
      --f.pending;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<File> files_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// --- plain files ----------------------------------------------------------------

std::string readWhole(const fs::path& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure(name, "cannot be read");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw Failure(name, "cannot be read");
  return bytes;
}

// A new file `to` with the bytes of `from`, put on the disk.
void copyBytes(const fs::path& from, const fs::path& to, const std::string& name) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw Failure(name, "cannot be read");
  platform::ReportFile out;
  if (!out.open(to.string(), platform::ReportFile::Mode::Create, 0644))
    throw Failure(name, out.reason());
  std::string block(1 << 20, '\0');
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    out.write(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) throw Failure(name, "cannot be read");
  if (!out.sync() || !out.close()) throw Failure(name, out.reason());
}

void writeFile(const fs::path& to, std::string_view bytes, const std::string& name) {
  platform::ReportFile out;
  if (!out.open(to.string(), platform::ReportFile::Mode::Create, 0644))
    throw Failure(name, out.reason());
  out.write(bytes);
  if (!out.sync() || !out.close()) throw Failure(name, out.reason());
}

// Puts the names in a folder on the disk.
void syncFolder(const fs::path& dir) {
  const platform::FileCalls& calls = platform::fileCalls();
  const int fd = calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  bool ok = fd >= 0 && calls.fsync(fd) == 0;
  if (fd >= 0) ok = calls.close(fd) == 0 && ok;
  if (!ok)
    throw Failure(dir.filename().string(),
                  std::string("cannot be put on the disk: ") + std::strerror(errno));
}

void renameOver(const fs::path& from, const fs::path& to, const std::string& name) {
  if (platform::fileCalls().rename(from.c_str(), to.c_str()) != 0)
    throw Failure(name, std::string("cannot be put in place: ") + std::strerror(errno));
}

fs::path makeHidden(const fs::path& in, const char* prefix) {
  std::string name = (in / (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(name.data()) == nullptr)
    throw Failure(in.filename().string(),
                  std::string("no folder can be made there: ") + std::strerror(errno));
  return name;
}

// --- the list ------------------------------------------------------------------

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// "2026-12-22" and "13:30", or "2026-12-22_1330" for a folder.
std::string isoDate(std::int32_t day) {
  const platform::date::Ymd d = platform::date::toYmd(day);
  return std::to_string(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
}
std::string clockTime(int minute, const char* between) {
  return twoDigits(minute / 60) + between + twoDigits(minute % 60);
}

std::string listText(const Stamp& taken, const std::vector<Entry>& files) {
  std::string text = std::string(ListTitle) + "\nTaken " + isoDate(taken.day) + " " +
                     clockTime(taken.minute, ":") + "\n";
  for (const Entry& e : files) {
    text += "File " + e.name;
    text += e.records ? " rows " + std::to_string(e.rows)
                      : " bytes " + std::to_string(e.bytes) + " sum " + std::to_string(e.sum);
    text += "\n";
  }
  return text + Finished + "\n";
}

std::optional<Stamp> parseStamp(const std::string& date, const std::string& time) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  char a = 0, b = 0, c = 0;
  std::istringstream in(date + " " + time);
  if (!(in >> y >> a >> mo >> b >> d >> h >> c >> mi) || a != '-' || b != '-' || c != ':')
    return std::nullopt;
  const std::int32_t day = platform::date::fromYmd(y, mo, d);
  if (day == 0 || h < 0 || h > 23 || mi < 0 || mi > 59) return std::nullopt;
  return Stamp{day, h * 60 + mi};
}

// --- the backup -------------------------------------------------------------------

// Copies the record files `names` of the club into `to` with SQLite's online
// backup, every one read in the one read transaction, and hands each copy to
// `checks`: put on the disk, and checked against the rows its file had in
// that transaction.
std::vector<Entry> copyRecords(const fs::path& club, const std::vector<std::string>& names,
                               const fs::path& to, Checks& checks, const Steps& steps) {
  Db source(":memory:", SQLITE_OPEN_READWRITE, names.front());
  for (std::size_t i = 0; i < names.size(); ++i) {
    sqlite3_stmt* st = nullptr;
    const std::string schema = "f" + std::to_string(i);
    int rc = sqlite3_prepare_v2(source.get(), "ATTACH ?1 AS ?2", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      const std::string path = (club / names[i]).string();
      sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
      rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw Failure(names[i], source.reasonOf(rc));
  }
  std::vector<Entry> copied;
  try {
    source.exec("BEGIN");
    // Counting reads every file, so each holds its read lock from here on.
    for (std::size_t i = 0; i < names.size(); ++i) {
      try {
        copied.push_back({names[i], true, source.rows("f" + std::to_string(i))});
      } catch (const Failure& f) {
        throw Failure(names[i], f.what());
      }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (steps) steps("Copying", names[i]);
      auto copy =
          std::make_shared<Db>(to / names[i], SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, names[i]);
      // No journal for a file nobody else has, and no sync in SQLite: the
      // copy is put on the disk whole, beside its check.
      copy->exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
      sqlite3_backup* b =
          sqlite3_backup_init(copy->get(), "main", source.get(), ("f" + std::to_string(i)).c_str());
      if (b == nullptr) copy->fail(sqlite3_errcode(copy->get()));
      const int rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
      if (rc != SQLITE_DONE) copy->fail(rc);
      checks.add(names[i], [copy] { syncToDisk(*copy); });
      checks.add(names[i], [path = to / names[i], e = copied[i]] { check(path, e.name, e.rows); });
    }
    source.exec("COMMIT");
  } catch (...) {
    sqlite3_exec(source.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return copied;
}

Entry copyHelp(const fs::path& club, const fs::path& to, const Steps& steps) {
  const std::string name = setup::HelpFileName;
  if (steps) steps("Copying", name);
  const std::string bytes = readWhole(club / name, name);
  writeFile(to / name, bytes, name);
  if (steps) steps("Checking", name);
  if (readWhole(to / name, name) != bytes) throw Failure(name, "the copy differs from the file");
  return {name, false, 0, static_cast<std::int64_t>(bytes.size()), platform::CKSUM(bytes)};
}

// A name under `into` that no backup has yet: the date and time, and a
// number after them when it is taken.
fs::path freshName(const fs::path& into, const Stamp& taken) {
  const std::string base = isoDate(taken.day) + "_" + clockTime(taken.minute, "");
  fs::path name = into / base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = into / (base + "-" + std::to_string(n));
  return name;
}

void writeBackup(const fs::path& club, const fs::path& partial, const Stamp& taken,
                 const Steps& steps) {
  std::vector<std::string> together, alone;
  for (const std::string& name : setup::clubFiles()) {
    if (!isRecordFile(name)) continue;
    std::error_code ec;
    if (!fs::exists(club / name, ec)) throw Failure(name, "is missing from the club");
    (savedTogether(name) ? together : alone).push_back(name);
  }
  std::vector<Entry> files;
  {
    Checks checks;
    files = copyRecords(club, together, partial, checks, steps);
    for (const std::string& name : alone) {
      std::vector<Entry> one = copyRecords(club, {name}, partial, checks, steps);
      files.insert(files.end(), one.begin(), one.end());
    }
    checks.finish(steps);
  }
  std::error_code ec;
  if (fs::exists(club / setup::HelpFileName, ec)) files.push_back(copyHelp(club, partial, steps));
  writeFile(partial / ListFile, listText(taken, files), ListFile);
  syncFolder(partial);
}

// --- the restore ------------------------------------------------------------

// Step 3 of a decided restore: every file of the ready folder over the
// club's, then the folder goes. Taken up again where a kill left it.
void finishSwap(const fs::path& club, const Steps& steps) {
  const fs::path ready = club / ReadyFolder;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(ready)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (steps) steps("Replacing", name);
    std::error_code ec;
    fs::remove(club / (name + "-journal"), ec);
    if (ec) throw Failure(name, "its old journal cannot be removed: " + ec.message());
    renameOver(ready / name, club / name, name);
  }
  syncFolder(club);
  std::error_code ec;
  fs::remove(ready, ec);
  if (ec) throw Failure(ReadyFolder, ec.message());
  syncFolder(club);
}

// Under the club's lock alone: a decided restore finished, the folders of
// restores killed before they were decided removed.
void settle(const fs::path& club) {
  std::error_code ec;
  if (fs::exists(club / ReadyFolder, ec)) finishSwap(club, {});
  std::vector<fs::path> stale;
  for (const auto& e : fs::directory_iterator(club, ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(StagingPrefix) && name != ReadyFolder && e.is_directory())
      stale.push_back(e.path());
  }
  for (const fs::path& p : stale) fs::remove_all(p, ec);
}

void checkCopy(const fs::path& copy, const Entry& e) {
  if (e.records) {
    check(copy, e.name, e.rows);
    return;
  }
  const std::string bytes = readWhole(copy, e.name);
  if (static_cast<std::int64_t>(bytes.size()) != e.bytes || platform::CKSUM(bytes) != e.sum)
    throw Failure(e.name, "differs from the file the backup took");
}

// Gives the caller's lock back as it held it.
class LockedAlone {
 public:
  LockedAlone(const fs::path& club, platform::DirectoryLock& lock)
      : club_(club.string()), lock_(lock), before_(lock.mode()) {
    taken_ = lock.lock(club_, platform::DirectoryLock::Mode::Exclusive, false);
  }
  ~LockedAlone() {
    if (before_ == platform::DirectoryLock::Mode::None)
      lock_.unlock();
    else
      lock_.lock(club_, before_, true);
  }
  LockedAlone(const LockedAlone&) = delete;
  LockedAlone& operator=(const LockedAlone&) = delete;
  bool taken() const { return taken_; }

 private:
  std::string club_;
  platform::DirectoryLock& lock_;
  platform::DirectoryLock::Mode before_;
  bool taken_ = false;
};

std::string failed(const Failure& f) {
  return f.file.empty() ? f.what() : f.file + ": " + f.what();
}

}  // namespace

std::string shown(const Stamp& s) {
  return platform::date::format(s.day) + " " + clockTime(s.minute, ":");
}

std::int64_t Backup::rowsOf(std::string_view name) const {
  for (const Entry& e : files)
    if (e.records && e.name == name) return e.rows;
  return 0;
}

Result backupClub(const fs::path& club, const fs::path& into, Stamp taken, const Steps& steps) {
  Result r;
  fs::path partial;
  try {
    std::error_code ec;
    fs::create_directories(into, ec);
    if (ec) throw Failure(into.string(), "cannot be made: " + ec.message());
    partial = makeHidden(into, PartialPrefix);
    writeBackup(club, partial, taken, steps);
    const fs::path folder = freshName(into, taken);
    renameOver(partial, folder, folder.filename().string());
    syncFolder(into);
    r.ok = true;
    r.folder = folder;
    r.message = "Backup verified: " + folder.string();
  } catch (const Failure& f) {
    std::error_code ec;
    if (!partial.empty()) fs::remove_all(partial, ec);
    r.failedFile = f.file;
    r.message = "Backup failed, nothing was kept: " + failed(f);
  } catch (const fs::filesystem_error& e) {
    std::error_code ec;
    if (!partial.empty()) fs::remove_all(partial, ec);
    r.message = std::string("Backup failed, nothing was kept: ") + e.what();
  }
  return r;
}

std::optional<Backup> readBackup(const fs::path& folder) {
  std::ifstream in(folder / ListFile);
  std::string line;
  if (!std::getline(in, line) || line != ListTitle) return std::nullopt;
  Backup b;
  b.folder = folder;
  bool stamped = false, finished = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "Taken") {
      std::string date, time;
      words >> date >> time;
      const std::optional<Stamp> s = parseStamp(date, time);
      if (!s) return std::nullopt;
      b.taken = *s;
      stamped = true;
    } else if (word == "File") {
      Entry e;
      std::string kind;
      words >> e.name >> kind;
      e.records = kind == "rows";
      if (e.records) {
        words >> e.rows;
      } else {
        std::string sum;
        words >> e.bytes >> sum >> e.sum;
        if (kind != "bytes" || sum != "sum") return std::nullopt;
      }
      if (!words || e.name.empty() || e.name.find('/') != std::string::npos) return std::nullopt;
      b.files.push_back(e);
    } else if (word == Finished) {
      finished = true;
    } else {
      return std::nullopt;
    }
  }
  if (!stamped || !finished || b.files.empty()) return std::nullopt;
  return b;
}

std::vector<Backup> listBackups(const fs::path& folder) {
  std::vector<Backup> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.path().filename().string().starts_with(".") || !e.is_directory(ec)) continue;
    if (std::optional<Backup> b = readBackup(e.path())) found.push_back(std::move(*b));
  }
  std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
    return a.taken != b.taken ? a.taken > b.taken : a.folder.filename() > b.folder.filename();
  });
  return found;
}

Result restoreClub(const fs::path& club, const fs::path& folder, platform::DirectoryLock& lock,
                   const Steps& steps) {
  Result r;
  const std::optional<Backup> b = readBackup(folder);
  if (!b) {
    r.message = folder.string() + " holds no finished backup; nothing was restored.";
    return r;
  }
  LockedAlone alone(club, lock);
  if (!alone.taken()) {
    r.message =
        "Another copy of the program, or a backup, has the club open; close it and try again. "
        "Nothing was restored.";
    return r;
  }
  fs::path staging;
  bool decided = false;
  try {
    settle(club);
    staging = makeHidden(club, StagingPrefix);
    {
      Checks checks;
      for (const Entry& e : b->files) {
        if (steps) steps("Copying", e.name);
        copyBytes(folder / e.name, staging / e.name, e.name);
        checks.add(e.name, [path = staging / e.name, e] { checkCopy(path, e); });
      }
      checks.finish(steps);
    }
    syncFolder(staging);
    if (steps) steps("Deciding", "");
    renameOver(staging, club / ReadyFolder, ReadyFolder);
    decided = true;
    syncFolder(club);
    finishSwap(club, steps);
    r.ok = true;
    r.message = "The club was restored from the backup of " + shown(b->taken) + ".";
  } catch (const Failure& f) {
    std::error_code ec;
    r.failedFile = f.file;
    if (decided) {
      r.message = "The restore is not finished (" + failed(f) +
                  "); it is finished when the program next starts.";
    } else {
      if (!staging.empty()) fs::remove_all(staging, ec);
      r.message = "The backup is not sound, nothing was restored: " + failed(f);
    }
  }
  return r;
}

void enterClub(const fs::path& club, platform::DirectoryLock& lock) {
  using Mode = platform::DirectoryLock::Mode;
  if (lock.lock(club.string(), Mode::Exclusive, false)) {
    try {
      settle(club);
    } catch (const Failure& f) {
      lock.unlock();
      throw FileError(f.file, DiskErr, std::string("the restore cannot be finished: ") + f.what());
    }
  }
  if (!lock.lock(club.string(), Mode::Shared, true))
    throw FileError(club.filename().string(), AccessDeniedErr, std::strerror(errno));
}

}  // namespace data::backup
