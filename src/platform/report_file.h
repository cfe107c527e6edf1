// Report files: the text file every report is written into before the routing
// shows, prints or copies it.
//
// Lines end with CR LF and each page ends with a form feed. Printer tokens (BEL
// followed by one code byte) stand inside the lines where printer functions
// belong; they take no print column, so the layout helpers below count columns
// without them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The system calls the report files write through, in one table so that a
// test can put failing ones in their place (a full disk, a close that fails).
struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* bytes, std::size_t n);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};
// The calls in use: the system's own unless useFileCalls put others.
const FileCalls& fileCalls();
// Puts `calls` in place for every report file; nullptr puts the system's own
// back.
void useFileCalls(const FileCalls* calls);

namespace report {
inline constexpr char Bel = 7;
inline constexpr char FormFeed = 12;
}  // namespace report

// The printer token of a printer function code: BEL and the code byte.
std::string printerToken(std::uint8_t code);

// Print columns a line takes: every byte but the tokens.
int printWidth(std::string_view line);
// The line with blanks appended up to `width` print columns; a wider line is
// returned unchanged, never cut.
std::string padUncut(std::string_view line, int width);
// The text centred in `width` print columns (an odd blank goes to the right);
// a wider text is returned unchanged.
std::string centreUncut(std::string_view text, int width);

class ReportFile {
 public:
  enum class Mode {
    Create,   // a new file; anything already under the name is an error
    Append,   // add to the end of a file (created when missing)
    Replace,  // a plain file started afresh (created when missing)
  };

  ReportFile() = default;
  ~ReportFile();
  ReportFile(ReportFile&& other) noexcept;
  ReportFile& operator=(ReportFile&& other) noexcept;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Opens the file. No mode writes through a symbolic link or into anything
  // but a plain file, and Create refuses any existing name, so a report never
  // lands in a file it did not make. A file created gets `permissions` less
  // the umask. False, with error() telling why, when the file cannot be opened.
  bool open(const std::string& path, Mode mode, int permissions = 0600);
  bool isOpen() const { return fd_ >= 0; }

  // Writes the text and CR LF. After a failure writing does nothing (close()
  // reports the failure); so does writing to a file that is not open.
  void line(std::string_view text);
  // Ends the page with a form feed.
  void endPage();
  // Writes the bytes as they are.
  void write(std::string_view bytes);
  // Writes out what is buffered and has the file put on the disk. False when
  // any write or the flush failed.
  bool sync();
  // Writes out what is buffered and closes the file. False when any write or
  // the close failed; error() says why.
  bool close();

  // The first failure with the file's name ("name: cannot write: No space
  // left on device"); empty while all went well.
  std::string error() const;
  // The same without the name.
  std::string reason() const;
  // The errno of the first failure, 0 while all went well.
  int errorCode() const { return errno_; }

 private:
  void flush();
  void fail(int err, const char* what);

  int fd_ = -1;
  std::string buffer_;
  std::string path_;
  const char* what_ = "";
  int errno_ = 0;
};

// A file that takes the place of its target only once it is written whole:
// the bytes go into a new file beside the target, which commit() puts on the
// disk and renames over the target. A copy that fails, or is never committed,
// leaves no file behind and an older file of the target's name as it was.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts the new file. The target must be a plain file or not exist yet; a
  // new one gets `permissions` less the umask, one that replaces a file that
  // file's permissions. False, with error() telling why, when it cannot start.
  bool open(const std::string& target, int permissions = 0666);
  // Writes the bytes; after a failure writing does nothing.
  void write(std::string_view bytes) { file_.write(bytes); }
  // True while every write went well.
  bool good() const { return error_.empty() && file_.errorCode() == 0; }
  // Puts the file on the disk under the target's name. False when anything
  // failed since open(); the new file is then removed.
  bool commit();

  // The first failure, with the target's name; empty while all went well.
  std::string error() const;

 private:
  void discard();

  ReportFile file_;
  std::string target_;
  std::string temp_;
  std::string error_;
};

// The report work file a running copy of the program holds. The file is made
// exclusively under its name and locked (flock) for as long as it is held, so
// no other copy draws the same name, and a work file whose lock anyone can
// take was left by a copy that is no longer running.
class WorkFile {
 public:
  WorkFile() = default;
  ~WorkFile() { release(); }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  enum class Claim { Held, Taken, Failed };
  // Makes `path` and holds it; Taken when the name names anything already.
  // A file held before is let go.
  Claim create(const std::string& path);
  // Holds `path`: the file held already, a new file, or a stale one of that
  // name taken over. False when another copy holds it or it cannot be made.
  bool hold(const std::string& path);
  // True while `path` is the file held.
  bool holds(const std::string& path) const;
  // Removes the file held, when it is still there, and lets it go.
  void release();

 private:
  int fd_ = -1;
  std::string path_;
};

// Draws a number from 1000 to 9999 (inclusive).
using NameDraw = std::function<int()>;

// A report work file name "VORnnnn.TMP" (nnnn from 1000 to 9999, drawn at
// random) that names nothing in `dir` yet, drawn again while it does; the
// file is made under it and held by `file`. The name is returned without the
// directory. Nothing when every name is taken or no file can be made there.
std::optional<std::string> chooseReportFileName(WorkFile& file, const std::string& dir);
// The same with the numbers from `draw`.
std::optional<std::string> chooseReportFileName(WorkFile& file, const std::string& dir,
                                                const NameDraw& draw);

// Removes the work files in `dir` that no running copy holds, left behind by
// a copy that was killed.
void removeStaleWorkFiles(const std::string& dir);

}  // namespace platform
