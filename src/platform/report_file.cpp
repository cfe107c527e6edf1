#include "platform/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace platform {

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

std::string padTo(std::string_view line, int width) {
  std::string out(line);
  int w = printWidth(line);
  if (w < width) out.append(static_cast<std::size_t>(width - w), ' ');
  return out;
}

std::string center(std::string_view text, int width) {
  int w = printWidth(text);
  if (w >= width) return std::string(text);
  std::string out(static_cast<std::size_t>((width - w) / 2), ' ');
  out += text;
  return padTo(out, width);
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
      error_(std::move(other.error_)),
      errno_(other.errno_) {}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
    errno_ = other.errno_;
  }
  return *this;
}

void ReportFile::fail(int err, const std::string& what) {
  if (errno_ != 0) return;  // the first failure is the one worth telling
  errno_ = err;
  error_ = path_ + ": " + what + ": " + std::strerror(err);
}

bool ReportFile::open(const std::string& path, Mode mode, int permissions) {
  close();
  path_ = path;
  error_.clear();
  errno_ = 0;
  // O_NONBLOCK keeps a FIFO under the name from holding the program; the
  // descriptor is made blocking again once it is known to be a regular file.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  flags |= mode == Mode::Create ? O_EXCL : mode == Mode::Append ? O_APPEND : 0;
  int fd = ::open(path.c_str(), flags, static_cast<mode_t>(permissions));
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
    ::close(fd);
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
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno != EINTR) fail(errno, "cannot write");
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  buffer_.clear();
}

bool ReportFile::close() {
  if (fd_ < 0) return errno_ == 0;
  flush();
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno, "cannot close");
  return errno_ == 0;
}

namespace {

enum class NameState { Free, Taken, Unknown };

NameState probe(const std::string& dir, const std::string& name) {
  struct stat st {};
  if (::lstat((dir + "/" + name).c_str(), &st) == 0) return NameState::Taken;
  return errno == ENOENT ? NameState::Free : NameState::Unknown;
}

std::string nameFor(int n) {
  return "VOR" + std::to_string(n) + ".TMP";
}

constexpr int kLowest = 1000;
constexpr int kHighest = 9999;
// Random draws before the remaining names are tried in turn, so that a
// directory holding all 9000 names ends the search.
constexpr int kDraws = 100;

}  // namespace

std::optional<std::string> chooseReportFileName(const std::string& dir, const NameDraw& draw) {
  const std::string base = dir.empty() ? "." : dir;
  struct stat st {};
  if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  int n = kLowest;
  for (int i = 0; i < kDraws; ++i) {
    const int drawn = draw();
    if (drawn < kLowest || drawn > kHighest) continue;
    n = drawn;
    switch (probe(base, nameFor(n))) {
      case NameState::Free:
        return nameFor(n);
      case NameState::Unknown:
        return std::nullopt;
      case NameState::Taken:
        break;
    }
  }
  for (int i = 0; i <= kHighest - kLowest; ++i) {
    int m = kLowest + (n - kLowest + i) % (kHighest - kLowest + 1);
    switch (probe(base, nameFor(m))) {
      case NameState::Free:
        return nameFor(m);
      case NameState::Unknown:
        return std::nullopt;
      case NameState::Taken:
        break;
    }
  }
  return std::nullopt;
}

std::optional<std::string> chooseReportFileName(const std::string& dir) {
  std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> numbers(kLowest, kHighest);
  return chooseReportFileName(dir, [&] { return numbers(engine); });
}

}  // namespace platform
