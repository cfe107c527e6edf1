// The report writer every report prints through.
//
// Contract. A report makes one ReportWriter for its run. The constructor
// resets GLO.PAGENO, GLO.LINENO and GLO.REPORTPAGES, reads printer token
// record 1 into app.TOK, shows the progress and starts the work file
// GLO.REPORTFILE afresh (one carriage return, or what the report gives),
// then reopens it for appending ("+" in front of the name while the report
// runs). The work file is held (app.workFile) from then on; when another copy
// of the program holds that name, the report draws a new one into
// GLO.REPORTFILE.
// The report prints blocks (a block is a group of lines printed together and
// never split by a page break) with block(); it looks at cancelled() between
// players and wherever it loops long, and stops when it is true (blocks
// printed after it are dropped). finish() ends the last page, closes the
// file, takes the "+" off, sets GLO.REPORTPAGES and ends the progress; when
// it returns true the report calls ROUTE_FILE (reports/route_file.h) with
// GLO.REPORTFILE. The destructor closes the file and deletes the work file on
// every way out, cancel and exceptions included, so a report never leaves
// its work file behind.
//
// Pages come in two models, both broken by the writer. Body-broken
// (setPages): every page starts with the header, the body holds at most
// bodyLines lines, a block that does not fit starts a new page, and a page is
// closed by one carriage return, a line feed per missing body line and the
// footer; the writer writes the form feed after the footer. Length-broken
// (startPages): the lines are counted in GLO.LINENO from 1 against
// GLO.PAGELINES; after each block a page that cannot take another detail and
// the footer is ended (endPage) and the next one starts with the title. A
// procedure and the inner one it calls may break differently
// (breakPages). A procedure that prints a part of its caller's report (an
// inner procedure) takes the caller's writer by reference; the counters stay
// in GLO.
//
// GLO.REPORTPAGES is the number of form feeds written with formFeed() (page
// ends included), the page count the copies dialog and the page range use.
//
// The screen's part comes through hooks (WriterHooks); ReportWriter(app)
// takes the screen's own (reports/writer_screen.h): the "Building report"
// window, Esc from the keyboard (other keys are dropped), the message box of
// a report that cannot be written. A test on the headless terminal puts a
// pause before the keys meant for the screens after the report, the routing
// menu say, so that the report does not read them.
//
// Columns are print columns: a printer token (app.TOK.EMP_BEG.str(), say)
// takes its two bytes but no column, so Line::at() places text by what
// prints. The work file is written as a stream; no page is held in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/app.h"
#include "platform/report_file.h"

namespace reports {

// A file name as the program means it: a relative name lies in the club
// directory (the directory the program works in).
std::string inClub(const data::App& app, const std::string& name);
// The report work file of the club: GLO.REPORTFILE in the club directory,
// without a leading "+".
std::string workFilePath(const data::App& app);
// GLO.REPORTFILE as a report opens it for appending: "+" in front unless it
// starts with "+" already or has a colon at or after its third character (a
// device name such as "LPT1:").
std::string appendingName(const std::string& name);

// One printed line built by print columns.
class Line {
 public:
  Line() = default;
  explicit Line(std::string_view text) : text_(text), width_(platform::printWidth(text)) {}
  // Blanks up to print column `col` (from 1), then the text. A line already
  // past that column gets the text right after it; nothing is cut.
  Line& at(int col, std::string_view text);
  // The text ending at print column `col`.
  Line& endingAt(int col, std::string_view text);
  // A printer token (or any text) right where the line stands.
  Line& add(std::string_view text);
  // Print columns taken so far.
  int width() const { return width_; }
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: a line is its text

 private:
  std::string text_;
  int width_ = 0;
};

// What the writer leaves to the screen, as the copy engine does. Unset hooks
// do nothing.
struct WriterHooks {
  // When the report starts and after each block: the page and line counters.
  std::function<void(int page, int line)> progress;
  // Asked by cancelled() until it answers true: whether the user stops the
  // report.
  std::function<bool()> stop;
  // The report is written, cancelled or given up: its progress goes.
  std::function<void()> done;
  // After done: the report cannot be written, and why.
  std::function<void(const std::string& why)> failed;
};

class ReportWriter {
 public:
  // Body-broken pages: the header and footer are printed through the
  // writer with block() (they do not count toward the body).
  struct Pages {
    int bodyLines = 0;
    std::function<void()> header;
    std::function<void()> footer;
  };

  // How length-broken pages end: a page ends after a block when
  // GLO.LINENO > GLO.PAGELINES - (detail + footerHeight); the footer and
  // the title print through block().
  struct Breaks {
    int detail = 0;
    int footerHeight = 0;
    std::function<void()> title;
    std::function<void()> footer;
  };

  // What a fresh work file starts with, written before the file is closed
  // and reopened for appending.
  using Start = std::function<void(ReportWriter&)>;

  // Starts the work file with `start`, or with one carriage return when
  // there is none; the screen's hooks.
  explicit ReportWriter(data::App& app, const Start& start = {});
  ReportWriter(data::App& app, WriterHooks hooks, const Start& start = {});
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // False when the work file could not be started (the reason was shown).
  bool ok() const { return ok_; }

  void setPages(Pages pages);

  // Length-broken pages of `pageLines` lines: page 1 starts at line 1 with
  // the title of `breaks`, which break the pages from then on.
  void startPages(int pageLines, Breaks breaks);
  // The breaks for the blocks from now on.
  void breakPages(Breaks breaks);
  // Ends the page now: the lines of `last` (no page ends after them), a
  // blank line for each line number from GLO.LINENO to GLO.PAGELINES -
  // footerHeight, the footer, a form feed; then GLO.PAGENO + 1 and
  // GLO.LINENO = 1.
  void endPage(const std::vector<std::string>& last = {});
  // endPage(), then the title.
  void nextPage(const std::vector<std::string>& last = {});

  // One block: lines separated by a line feed and a carriage return, the
  // last ended by a carriage return and a line feed. GLO.LINENO grows by the
  // number of lines.
  void block(const std::vector<std::string>& lines);
  void block(std::initializer_list<std::string_view> lines);
  // Bytes as they stand (a closing carriage return); a page ends with
  // formFeed(), which counts it.
  void raw(std::string_view bytes);
  void formFeed();

  // True once the stop hook said so.
  bool cancelled();

  // Ends the report as described above; false when the work file could not
  // be written (the reason was shown) or the report was cancelled.
  bool finish();

 private:
  void write(std::string_view bytes);
  // A block of std::string or std::string_view lines.
  template <class Text>
  void put(std::span<const Text> lines);
  template <class Text>
  void lines(std::span<const Text> lines);
  // A header, footer or title: no page breaks around it.
  void framed(const std::function<void()>& print);
  void openPage();
  void closePage();
  void progress();
  bool holdWorkFile();
  bool reopen();
  void failed();
  void done();

  data::App& app_;
  WriterHooks hooks_;
  std::string name_;  // GLO.REPORTFILE as it was, restored by finish()
  std::string path_;
  std::string holdFailure_;  // why no work file could be held
  platform::ReportFile file_;
  std::optional<Pages> pages_;
  std::optional<Breaks> breaks_;
  bool pageOpen_ = false;
  bool inFrame_ = false;  // printing a header, footer or title
  bool cancelled_ = false;
  bool ok_ = true;
  bool shown_ = false;  // the progress is on the screen
  std::int64_t pagesOpened_ = 0;
  std::int64_t pageCount_ = 0;  // form feeds written
};

}  // namespace reports
