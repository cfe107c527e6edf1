// A report as plain text that reads cleanly outside the program (in `less`,
// a mail body, a spreadsheet): UTF-8, each line ended by a line feed alone,
// no carriage returns, no printer tokens or control characters, the frame
// and shading characters as their Unicode shapes. A page ends with a form
// feed on a line of its own. Blanks at the end of a line, and blank lines
// just before a page end or the end of the report, are left out: they only
// filled the printed page.
#pragma once

#include <string>
#include <string_view>

#include "reports/copy_engine.h"
#include "reports/print_head.h"

namespace reports {

// Takes a report's bytes as the copy engine writes them (the work file's,
// or a Text Only copy's) and writes the readable text into `out`.
class ReadableText : public Sink, private PrintHead::Paper {
 public:
  explicit ReadableText(Sink& out) : out_(out) {}

  // False once `out` refused a write.
  bool write(std::string_view bytes) override;
  // Writes the last line; false when `out` refused anything.
  bool finish();

 private:
  void line(const PrintedLine& cells) override;
  void pageEnd() override;
  bool flush();

  Sink& out_;
  PrintHead head_{*this};
  std::string text_;    // converted, not yet written
  std::string line_;    // the line in code page 437
  int blankLines_ = 0;  // held back until a line with text follows
  bool failed_ = false;
};

// The readable text of a whole report.
std::string toReadableText(std::string_view report);

}  // namespace reports
