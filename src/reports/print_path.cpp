// The print and disk roads of the routing: the copy engine run with its
// progress window over the report file, into a print job or a disk file.
#include "reports/print_path.h"

#include <cctype>
#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "platform/report_file.h"
#include "reports/copy_engine.h"
#include "reports/cups_printer.h"
#include "reports/mapped_file.h"
#include "reports/pdf.h"
#include "reports/print_progress.h"
#include "reports/printer_setup.h"
#include "reports/readable_text.h"
#include "reports/report_writer.h"
#include "reports/writer_screen.h"

namespace reports {

namespace {

// A disk copy's destination, which takes the target's place only once it is
// written whole.
class FileSink : public Sink {
 public:
  bool open(const std::string& path) { return file_.open(path); }
  bool write(std::string_view bytes) override {
    file_.write(bytes);
    return file_.good();
  }
  bool close() { return file_.commit(); }
  // The reason, for the screen.
  std::string error() const { return platform::cp437::fromUtf8(file_.error()); }

 private:
  platform::ReplacingFile file_;
};

// Resets the copies and the page range on every way out of the engine.
struct RoutingReset {
  data::App& app;
  ~RoutingReset() {
    app.GLO.COPIES = 0;
    app.GLO.FROMPAGE = 0;
    app.GLO.TOPAGE = 0;
  }
};

}  // namespace

std::string GETCTLSTR(data::App& app, std::uint8_t code) {
  if (!(app.PRN.ID == app.GLO.PRINTER.str())) {
    app.PRN.ID = app.GLO.PRINTER.str();
    if (!app.RP3PNTR.get(data::PrinterRecord::PNTR_KEY)) app.RP3PNTR.clear();
  }
  return app.PRN.controlString(code);
}

namespace {

// The paper of the printer set-up, for a PDF where the locale names none.
PaperSize setUpPaper(data::App& app) {
  readConfig(app);
  return app.CFG.PAPER.str() == "L" ? PaperSize::Letter : PaperSize::A4;
}

// A disk file name that asks for a PDF: it ends in .pdf, in any case.
bool isPdfName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

}  // namespace

bool WRITE_FILE(data::App& app, const std::string& source, const std::string& destination,
                bool printer, const std::string& title) {
  RoutingReset reset{app};
  if (app.GLO.COPIES == 0 || source.empty() || destination.empty()) return false;
  std::optional<std::string> queue;
  if (printer && !(queue = readyDestination(app))) return false;

  MappedFile file;
  if (!file.open(source)) {
    reportFailure(app, "The report cannot be read:", file.error());
    return false;
  }
  const std::string_view text = file.bytes();
  ControlStrings controls;
  bool textOnly = true;
  for (int code = 0; code < 256; ++code) {
    controls[static_cast<std::size_t>(code)] = GETCTLSTR(app, static_cast<std::uint8_t>(code));
    textOnly = textOnly && controls[static_cast<std::size_t>(code)].empty();
  }
  const ByteRange range = pageRange(text, app.GLO.FROMPAGE, app.GLO.TOPAGE, app.GLO.REPORTPAGES);

  FileSink disk;
  std::unique_ptr<cups::Job> job;
  std::string error;
  const std::string target =
      printer ? destination : inClub(app, platform::cp437::toUtf8(destination));
  // Quitting, or cancelling at the not-ready window, ends the print unprinted
  // without more ado.
  bool quit = false;
  if (printer) {
    cups::Wait wait = printWait(app, quit);
    wait.stalled = [&app, &quit, port = app.GLO.PORT.str()] {
      quit = !notReady(app, port);
      return !quit;
    };
    job = cups::Job::start(*queue, title, textOnly ? cups::Format::Text : cups::Format::Raw,
                           textOnly ? widestLine(text, range) : 0, wait, error);
    if (!job) {
      if (!quit) reportFailure(app, "The report cannot be printed:", error);
      return false;
    }
  } else if (!disk.open(target)) {
    reportFailure(app, "The report cannot be written to " + destination + ":", disk.error());
    return false;
  }

  // On disk, a name ending in .pdf gets a PDF of the pages, and a Text Only
  // copy is readable text; a printer model's copy keeps its printer's bytes.
  std::optional<PdfWriter> pdf;
  std::optional<ReadableText> readable;
  if (!printer && isPdfName(target)) {
    pdf.emplace(
        disk, PdfOptions{localePaper().value_or(setUpPaper(app)), platform::cp437::toUtf8(title)});
  } else if (!printer && textOnly) {
    readable.emplace(disk);
  }

  std::optional<PrintProgress> progress(std::in_place, app);
  CopyHooks hooks;
  hooks.progress = [&progress](int percent) { progress->show(percent); };
  hooks.stop = [&app] { return quitAsked(app); };
  Sink& sink = printer    ? static_cast<Sink&>(*job)
               : pdf      ? static_cast<Sink&>(*pdf)
               : readable ? static_cast<Sink&>(*readable)
                          : disk;
  const CopyResult result =
      copyReport(text, range, app.GLO.COPIES, pdf ? pdfControls() : controls, sink, hooks);
  // The renderer ends its output before the disk file is put in place.
  const bool closed = printer ? job->finish()
                              : (pdf        ? pdf->finish()
                                 : readable ? readable->finish()
                                            : true) &&
                                    disk.close();
  progress.reset();
  if (result == CopyResult::Failed || !closed) {
    if (printer) {
      if (!quit) reportFailure(app, "The report was not printed:", job->error());
    } else {
      const std::string why =
          pdf && !pdf->error().empty() ? platform::cp437::fromUtf8(pdf->error()) : disk.error();
      reportFailure(app, "The report was not written to " + destination + ":", why);
    }
    return false;
  }
  return result == CopyResult::Done;
}

bool PRNT_FILE(data::App& app, const std::string& path, const std::string& title) {
  if (app.GLO.COPIES == 0) {
    app.GLO.COPIES = GET_CPY(app);
    if (app.GLO.COPIES == 0) return false;
  }
  return WRITE_FILE(app, path, app.GLO.PORT.str(), true, title);
}

void COPY_FILE(data::App& app, const std::string& path, const std::string& title) {
  if (app.GLO.DISKFILE.blank()) {
    app.GLO.DISKFILE = GET_FILENAME(app);
    if (app.GLO.DISKFILE.blank()) return;
  }
  app.GLO.FROMPAGE = 0;
  app.GLO.TOPAGE = 0;
  app.GLO.COPIES = 1;
  WRITE_FILE(app, path, app.GLO.DISKFILE.str(), false, title);
  app.GLO.DISKFILE = "";
}

}  // namespace reports
