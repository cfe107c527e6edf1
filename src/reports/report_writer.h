// The report writer every report prints through.
//
// Contract. A report makes one ReportWriter for its run. The constructor
// resets GLO.PAGENO, GLO.LINENO and GLO.REPORTPAGES, reads printer token
// record 1 into app.TOK, opens the "Building report" progress window and
// starts the work file GLO.REPORTFILE afresh (one carriage return, or what
// the report gives), then reopens it for appending ("+" in front of the name
// while the report runs). The work file is held (app.workFile) from then on;
// when another copy of the program holds that name, the report draws a new
// one into GLO.REPORTFILE.
// The report prints blocks (a block is a group of lines printed together and
// never split by a page break) with block(); it looks at cancelled() between
// players and blocks and returns at once when it is true. finish() ends the
// last page, closes the file, takes the "+" off, sets GLO.REPORTPAGES and
// closes the progress window; when it returns true the report calls
// ROUTE_FILE (reports/route_file.h) with GLO.REPORTFILE. The destructor closes
// the file and deletes the work file on every way out, cancel and exceptions
// included, so a report never leaves its work file behind.
//
// Pages come in two models. Writer-broken (setPages): every page starts with
// the header, the body holds at most bodyLines lines, a block that does not
// fit starts a new page, and a page is closed by one carriage return, a line
// feed per missing body line and the footer; the writer writes the form feed
// after the footer. Report-broken (no setPages): the report counts its lines
// in GLO.LINENO itself, asks pageFull() after each block and calls endPage().
// A procedure that prints a part of its caller's report (an inner procedure)
// takes the caller's writer by reference; the counters stay in GLO.
//
// GLO.REPORTPAGES is the number of form feeds written with formFeed() (page
// ends included), the page count the copies dialog and the page range use.
//
// The writer reads every key typed while it runs (Esc cancels, others are
// dropped). A test on the headless terminal puts a pause before the keys
// meant for the screens after the report, the routing menu say, so that the
// report does not read them.
//
// Columns are print columns: a printer token (app.TOK.EMP_BEG.str(), say)
// takes its two bytes but no column, so Line::at() places text by what
// prints. The work file is written as a stream; no page is held in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app.h"
#include "platform/report_file.h"
#include "platform/screen.h"

namespace reports {

// A file name as the program means it: a relative name lies in the club
// directory (the directory the program works in).
std::string inClub(const data::App& app, const std::string& name);
// Says in a message box that something of a report failed, and why.
void reportFailure(data::App& app, const std::string& what, const std::string& why);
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
  explicit Line(std::string_view text) : text_(text) {}
  // Blanks up to print column `col` (from 1), then the text. A line already
  // past that column gets the text right after it; nothing is cut.
  Line& at(int col, std::string_view text);
  // The text ending at print column `col`.
  Line& endingAt(int col, std::string_view text);
  // A printer token (or any text) right where the line stands.
  Line& add(std::string_view text);
  // Print columns taken so far.
  int width() const;
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: a line is its text

 private:
  std::string text_;
};

class ReportWriter {
 public:
  // Writer-broken pages: the header and footer are printed through the
  // writer with block() (they do not count toward the body).
  struct Pages {
    int bodyLines = 0;
    std::function<void()> header;
    std::function<void()> footer;
  };

  // What a fresh work file starts with, written before the file is closed
  // and reopened for appending.
  using Start = std::function<void(ReportWriter&)>;

  // Starts the work file with `start`, or with one carriage return when
  // there is none.
  explicit ReportWriter(data::App& app, const Start& start = {});
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // False when the work file could not be started (the reason was shown).
  bool ok() const { return ok_; }

  void setPages(Pages pages);

  // One block: lines separated by a line feed and a carriage return, the
  // last ended by a carriage return and a line feed. GLO.LINENO grows by the
  // number of lines. The waiting key is read afterwards (see cancelled()).
  void block(const std::vector<std::string>& lines);
  void block(std::initializer_list<std::string_view> lines);
  // Bytes as they stand (a closing carriage return); a page ends with
  // formFeed(), which counts it.
  void raw(std::string_view bytes);
  void formFeed();

  // Report-broken pages: true when GLO.LINENO > GLO.PAGELINES - (detail +
  // footer), the test after every block.
  bool pageFull(int detailHeight, int footerHeight) const;
  // Ends the page: a blank line for each line number from GLO.LINENO to
  // GLO.PAGELINES - footerHeight, the footer (printed by `footer` through
  // block()), a form feed; then GLO.PAGENO + 1 and GLO.LINENO = 1.
  void endPage(int footerHeight, const std::function<void()>& footer);

  // True once Esc or Ctrl-Esc was pressed; reads a waiting key (other keys
  // are dropped, as the report asks for nothing else).
  bool cancelled();

  // Ends the report as described above; false when the work file could not
  // be written (the reason was shown) or the report was cancelled.
  bool finish();

 private:
  class Progress;
  void write(std::string_view bytes);
  void openPage();
  void closePage();
  void pollKeys();
  bool holdWorkFile();
  bool reopen();
  void failed();

  data::App& app_;
  std::string name_;  // GLO.REPORTFILE as it was, restored by finish()
  std::string path_;
  std::string holdFailure_;  // why no work file could be held
  platform::ReportFile file_;
  std::optional<Pages> pages_;
  std::unique_ptr<Progress> progress_;
  bool pageOpen_ = false;
  bool inFrame_ = false;  // printing a header or footer
  bool cancelled_ = false;
  bool ok_ = true;
  bool finished_ = false;
  std::int64_t pagesOpened_ = 0;
  std::int64_t pageCount_ = 0;  // form feeds written
};

}  // namespace reports
