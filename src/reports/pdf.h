// A report as a PDF, page for page as the printer prints it: a page ends at
// each form feed, the text is DejaVu Sans Mono (embedded) in the pitch the
// printer tokens choose (pica 10, elite 12, condensed 17.14 characters an
// inch) on a 66-line form, emphasised and enhanced text bold, the frame and
// shading characters in their Unicode shapes, filling their cells so that
// frames join. A page whose lines are wider than the paper, or longer than
// the form, is narrowed or its lines drawn closer until it fits. Pages are
// drawn one at a time: memory stays the same however long the report.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reports/copy_engine.h"
#include "reports/print_head.h"

namespace reports {

enum class PaperSize { A4, Letter };

// The paper of the locale's LC_PAPER (LC_ALL, LC_PAPER or LANG, as the
// environment sets them): nothing for the C and POSIX locales, which name
// no paper of their own, for a size other than A4 and Letter, and where the
// C library knows no paper sizes.
std::optional<PaperSize> localePaper();

struct PdfOptions {
  PaperSize paper = PaperSize::A4;
  std::string title;  // UTF-8, the document's title
};

// The control strings a report is copied into a PdfWriter with: each token
// as itself, so that the PDF prints the faces and pitches it asks for.
const ControlStrings& pdfControls();

// Takes a report's bytes as the copy engine writes them and writes the PDF
// into `out`.
class PdfWriter : public Sink, private PrintHead::Paper {
 public:
  PdfWriter(Sink& out, const PdfOptions& options);
  ~PdfWriter() override;
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // False once anything failed: the font is missing, drawing failed, or
  // `out` refused a write.
  bool write(std::string_view bytes) override;
  // Draws the last page and ends the PDF; false when anything failed. Text
  // after the last form feed makes a page; blank lines alone make none.
  bool finish();

  // Why the PDF could not be made (the font, the drawing); empty when all
  // went well or only `out` refused, which says why itself.
  std::string error() const;
  // Pages drawn so far.
  int pages() const;

 private:
  struct Impl;
  void line(const PrintedLine& cells) override;
  void pageEnd() override;

  std::unique_ptr<Impl> impl_;
  PrintHead head_{*this};
};

// The PDF of a whole report (its work file's bytes) into `out`; false, with
// `error` telling why unless `out` refused, when it could not be made.
bool writePdf(std::string_view report, const PdfOptions& options, Sink& out, std::string& error);

}  // namespace reports
