#include "platform/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

namespace platform {

namespace {

int systemOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

constexpr FileCalls kSystemCalls{systemOpen, ::write, ::fsync, ::close, std::rename};
std::atomic<const FileCalls*> gCalls{&kSystemCalls};

}  // namespace

const FileCalls& fileCalls() {
  return *gCalls.load();
}

void useFileCalls(const FileCalls* calls) {
  gCalls = calls != nullptr ? calls : &kSystemCalls;
}

std::string printerToken(std::uint8_t code) {
  return {report::Bel, static_cast<char>(code)};
}

int printWidth(std::string_view line) {
  int width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == report::Bel) {
      ++i;  // the code byte belongs to the token
    } else {
      ++width;
    }
  }
  return width;
}

std::string padUncut(std::string_view line, int width) {
  std::string out(line);
  int w = printWidth(line);
  if (w < width) out.append(static_cast<std::size_t>(width - w), ' ');
  return out;
}

std::string centreUncut(std::string_view text, int width) {
  int w = printWidth(text);
  if (w >= width) return std::string(text);
  std::string out(static_cast<std::size_t>((width - w) / 2), ' ');
  out += text;
  return padUncut(out, width);
}

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

}  // namespace

ReportFile::~ReportFile() {
  close();
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      path_(std::move(other.path_)),
      what_(other.what_),
      errno_(other.errno_) {}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    path_ = std::move(other.path_);
    what_ = other.what_;
    errno_ = other.errno_;
  }
  return *this;
}

void ReportFile::fail(int err, const char* what) {
  if (errno_ != 0) return;  // the first failure is the one worth telling
  errno_ = err;
  what_ = what;
}

std::string ReportFile::reason() const {
  if (errno_ == 0) return "";
  return std::string(what_) + ": " + std::strerror(errno_);
}

std::string ReportFile::error() const {
  if (errno_ == 0) return "";
  return path_ + ": " + reason();
}

bool ReportFile::open(const std::string& path, Mode mode, int permissions) {
  close();
  path_ = path;
  what_ = "";
  errno_ = 0;
  // O_NONBLOCK keeps a FIFO under the name from holding the program; the
  // descriptor is made blocking again once it is known to be a regular file.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  flags |= mode == Mode::Create ? O_EXCL : mode == Mode::Append ? O_APPEND : 0;
  int fd = fileCalls().open(path.c_str(), flags, static_cast<mode_t>(permissions));
  if (fd < 0) {
    fail(errno, mode == Mode::Create ? "cannot create" : "cannot open");
    return false;
  }
  struct stat st {};
  int fl = -1;
  if (::fstat(fd, &st) != 0 || (fl = ::fcntl(fd, F_GETFL)) < 0) {
    fail(errno, "cannot open");
  } else if (!S_ISREG(st.st_mode)) {
    fail(EINVAL, "not a plain file");
  } else if (::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
    fail(errno, "cannot open");
  } else if (mode == Mode::Replace && ::ftruncate(fd, 0) != 0) {
    fail(errno, "cannot open");
  }
  if (errno_ != 0) {
    fileCalls().close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void ReportFile::write(std::string_view bytes) {
  if (fd_ < 0 || errno_ != 0) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) flush();
}

void ReportFile::line(std::string_view text) {
  write(text);
  write("\r\n");
}

void ReportFile::endPage() {
  write(std::string_view(&report::FormFeed, 1));
}

void ReportFile::flush() {
  std::size_t done = 0;
  while (done < buffer_.size() && errno_ == 0) {
    ssize_t n = fileCalls().write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno != EINTR) fail(errno, "cannot write");
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  buffer_.clear();
}

bool ReportFile::sync() {
  if (fd_ < 0) return errno_ == 0;
  flush();
  if (errno_ == 0 && fileCalls().fsync(fd_) != 0) fail(errno, "cannot write");
  return errno_ == 0;
}

bool ReportFile::close() {
  if (fd_ < 0) return errno_ == 0;
  flush();
  if (fileCalls().close(std::exchange(fd_, -1)) != 0) fail(errno, "cannot close");
  return errno_ == 0;
}

ReplacingFile::~ReplacingFile() {
  discard();
}

void ReplacingFile::discard() {
  if (temp_.empty()) return;
  file_.close();
  ::unlink(temp_.c_str());
  temp_.clear();
}

std::string ReplacingFile::error() const {
  if (!error_.empty()) return error_;
  if (file_.errorCode() != 0) return target_ + ": " + file_.reason();
  return "";
}

bool ReplacingFile::open(const std::string& target, int permissions) {
  discard();
  target_ = target;
  error_.clear();
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      error_ = target + ": not a plain file";
      return false;
    }
    permissions = static_cast<int>(st.st_mode & 0777);
  } else if (errno != ENOENT) {
    error_ = target + ": cannot open: " + std::strerror(errno);
    return false;
  }
  // The new file is hidden beside the target, under a name of its own.
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string leaf = target.substr(dir.size());
  std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> letters(0, 25);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tag(6, 'a');
    for (char& c : tag) c = static_cast<char>('a' + letters(engine));
    temp_ = dir + "." + leaf + "." + tag;
    if (file_.open(temp_, ReportFile::Mode::Create, permissions)) return true;
    if (file_.errorCode() != EEXIST) break;
  }
  temp_.clear();
  return false;
}

bool ReplacingFile::commit() {
  if (temp_.empty()) return false;
  bool ok = good() && file_.sync();
  ok = file_.close() && ok;
  if (ok && fileCalls().rename(temp_.c_str(), target_.c_str()) != 0) {
    error_ = target_ + ": cannot replace: " + std::strerror(errno);
    ok = false;
  }
  if (ok) {
    temp_.clear();
  } else {
    discard();
  }
  return ok;
}

namespace {

// True when `path` names the file open as `fd`.
bool sameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes `path` when it is a plain file whose lock can be taken: no running
// copy holds it.
bool removeIfStale(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool removed = false;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      sameFile(fd, path)) {
    removed = ::unlink(path.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

std::string nameFor(int n) {
  return "VOR" + std::to_string(n) + ".TMP";
}

constexpr int kLowest = 1000;
constexpr int kHighest = 9999;
// Random draws before the remaining names are tried in turn, so that a
// directory holding all 9000 names ends the search.
constexpr int kDraws = 100;

bool isWorkFileName(const std::string& name) {
  if (name.size() != 11) return false;
  int n = 0;
  for (std::size_t i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    n = n * 10 + (name[i] - '0');
  }
  return n >= kLowest && name == nameFor(n);
}

}  // namespace

WorkFile::Claim WorkFile::create(const std::string& path) {
  release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? Claim::Taken : Claim::Failed;
  // Between the making and the lock, another copy starting up may have taken
  // the new file for a stale one and removed it.
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if ((!locked && errno == EWOULDBLOCK) || !sameFile(fd, path)) {
    ::close(fd);
    return Claim::Taken;
  }
  fd_ = fd;
  path_ = path;
  return Claim::Held;
}

bool WorkFile::hold(const std::string& path) {
  if (holds(path)) return true;
  Claim claim = create(path);
  if (claim == Claim::Taken && removeIfStale(path)) claim = create(path);
  return claim == Claim::Held;
}

bool WorkFile::holds(const std::string& path) const {
  return fd_ >= 0 && sameFile(fd_, path);
}

void WorkFile::release() {
  if (fd_ < 0) return;
  if (sameFile(fd_, path_)) ::unlink(path_.c_str());
  ::close(std::exchange(fd_, -1));
  path_.clear();
}

std::optional<std::string> chooseReportFileName(WorkFile& file, const std::string& dir,
                                                const NameDraw& draw) {
  const std::filesystem::path base = dir.empty() ? "." : dir;
  struct stat st {};
  if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  const auto claim = [&](int n) { return file.create((base / nameFor(n)).string()); };
  int n = kLowest;
  for (int i = 0; i < kDraws; ++i) {
    const int drawn = draw();
    if (drawn < kLowest || drawn > kHighest) continue;
    n = drawn;
    switch (claim(n)) {
      case WorkFile::Claim::Held:
        return nameFor(n);
      case WorkFile::Claim::Failed:
        return std::nullopt;
      case WorkFile::Claim::Taken:
        break;
    }
  }
  for (int i = 0; i <= kHighest - kLowest; ++i) {
    int m = kLowest + (n - kLowest + i) % (kHighest - kLowest + 1);
    switch (claim(m)) {
      case WorkFile::Claim::Held:
        return nameFor(m);
      case WorkFile::Claim::Failed:
        return std::nullopt;
      case WorkFile::Claim::Taken:
        break;
    }
  }
  return std::nullopt;
}

std::optional<std::string> chooseReportFileName(WorkFile& file, const std::string& dir) {
  std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> numbers(kLowest, kHighest);
  return chooseReportFileName(file, dir, [&] { return numbers(engine); });
}

void removeStaleWorkFiles(const std::string& dir) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (isWorkFileName(it->path().filename().string())) found.push_back(it->path());
  }
  for (const auto& path : found) removeIfStale(path.string());
}

}  // namespace platform
