// Report files: the text file every report is written into before the routing
// shows, prints or copies it.
//
// Lines end with CR LF and each page ends with a form feed. Printer tokens (BEL
// followed by one code byte) stand inside the lines where printer functions
// belong; they take no print column, so the layout helpers below count columns
// without them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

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
std::string padTo(std::string_view line, int width);
// The text centred in `width` print columns (an odd blank goes to the right);
// a wider text is returned unchanged.
std::string center(std::string_view text, int width);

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
  // Writes out what is buffered and closes the file. False when any write or
  // the close failed; error() says why.
  bool close();

  // The reason of the first failure; empty while all went well.
  const std::string& error() const { return error_; }
  // The errno of the first failure, 0 while all went well.
  int errorCode() const { return errno_; }

 private:
  void flush();
  void fail(int err, const std::string& what);

  int fd_ = -1;
  std::string buffer_;
  std::string path_;
  std::string error_;
  int errno_ = 0;
};

// Draws a number from 1000 to 9999 (inclusive).
using NameDraw = std::function<int()>;

// A report work file name "VORnnnn.TMP" (nnnn from 1000 to 9999, drawn at
// random) that names nothing in `dir` yet; drawn again while it does. The name
// is returned without the directory. Nothing when every name is taken or the
// directory cannot be read.
std::optional<std::string> chooseReportFileName(const std::string& dir);
// The same with the numbers from `draw`.
std::optional<std::string> chooseReportFileName(const std::string& dir, const NameDraw& draw);

}  // namespace platform
