#include "reports/report_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <span>

#include "data/filemgr.h"
#include "reports/writer_screen.h"

namespace reports {

std::string inClub(const data::App& app, const std::string& name) {
  return (app.dir() / name).string();
}

std::string workFilePath(const data::App& app) {
  std::string name = app.GLO.REPORTFILE.str();
  if (!name.empty() && name.front() == '+') name.erase(0, 1);
  return inClub(app, name);
}

std::string appendingName(const std::string& name) {
  if (!name.empty() && name.front() == '+') return name;
  if (name.size() >= 3 && name.find(':', 2) != std::string::npos) return name;
  return "+" + name;
}

Line& Line::at(int col, std::string_view text) {
  if (width_ < col - 1) {
    text_.append(static_cast<std::size_t>(col - 1 - width_), ' ');
    width_ = col - 1;
  }
  return add(text);
}

Line& Line::endingAt(int col, std::string_view text) {
  return at(col - platform::printWidth(text) + 1, text);
}

Line& Line::add(std::string_view text) {
  text_ += text;
  width_ += platform::printWidth(text);
  return *this;
}

ReportWriter::ReportWriter(data::App& app, const Start& start)
    : ReportWriter(app, writerScreen(app), start) {}

ReportWriter::ReportWriter(data::App& app, WriterHooks hooks, const Start& start)
    : app_(app), hooks_(std::move(hooks)) {
  name_ = app.GLO.REPORTFILE.str();
  if (!name_.empty() && name_.front() == '+') name_.erase(0, 1);
  path_ = inClub(app, name_);
  app.GLO.PAGENO = 0;
  app.GLO.LINENO = 0;
  app.GLO.REPORTPAGES = 0;
  {
    data::FileScope files(app, "REPORT");
    files.check(app.RP3TOKN);
    if (!app.RP3TOKN.get(data::RecNo{1})) app.RP3TOKN.clear();
  }
  shown_ = true;
  progress();
  if (!holdWorkFile() || !file_.open(path_, platform::ReportFile::Mode::Replace)) {
    failed();
    return;
  }
  if (start) {
    start(*this);
  } else {
    file_.write("\r");
  }
  if (!file_.close() || !reopen()) failed();
}

ReportWriter::~ReportWriter() {
  file_.close();
  app_.workFile.release();
  app_.GLO.REPORTFILE = name_;
  done();
}

bool ReportWriter::holdWorkFile() {
  if (!name_.empty() && app_.workFile.hold(path_)) return true;
  // No name was drawn at the start, or another copy holds it (it was free
  // when this copy drew it): the report takes a name of its own.
  const std::optional<std::string> fresh =
      platform::chooseReportFileName(app_.workFile, app_.dir().string());
  if (!fresh) {
    holdFailure_ = app_.dir().string() + ": no work file can be made: " + std::strerror(errno);
    return false;
  }
  name_ = *fresh;
  path_ = inClub(app_, name_);
  return true;
}

bool ReportWriter::reopen() {
  app_.GLO.REPORTFILE = appendingName(name_);
  const std::string name = app_.GLO.REPORTFILE.str();
  const bool append = name.front() == '+';
  return file_.open(
      path_, append ? platform::ReportFile::Mode::Append : platform::ReportFile::Mode::Replace);
}

void ReportWriter::failed() {
  if (!ok_) return;
  ok_ = false;
  done();
  if (hooks_.failed) hooks_.failed(holdFailure_.empty() ? file_.error() : holdFailure_);
}

void ReportWriter::done() {
  if (!shown_) return;
  shown_ = false;
  if (hooks_.done) hooks_.done();
}

void ReportWriter::progress() {
  if (shown_ && hooks_.progress) hooks_.progress(app_.GLO.PAGENO, app_.GLO.LINENO);
}

void ReportWriter::setPages(Pages pages) {
  pages_ = std::move(pages);
}

void ReportWriter::write(std::string_view bytes) {
  file_.write(bytes);
}

void ReportWriter::raw(std::string_view bytes) {
  write(bytes);
}

void ReportWriter::formFeed() {
  write(std::string_view(&platform::report::FormFeed, 1));
  ++pageCount_;
}

namespace {

std::int16_t plus(std::int16_t counter, std::int64_t n) {
  return static_cast<std::int16_t>(
      std::min<std::int64_t>(counter + n, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void ReportWriter::framed(const std::function<void()>& print) {
  if (!print) return;
  const bool outer = inFrame_;
  inFrame_ = true;
  print();
  inFrame_ = outer;
}

void ReportWriter::openPage() {
  pageOpen_ = true;
  ++pagesOpened_;
  app_.GLO.PAGENO = plus(app_.GLO.PAGENO, 1);
  app_.GLO.LINENO = 0;
  framed(pages_->header);
}

void ReportWriter::closePage() {
  write("\r");
  const int missing = pages_->bodyLines - app_.GLO.LINENO;
  if (missing > 0) write(std::string(static_cast<std::size_t>(missing), '\n'));
  framed(pages_->footer);
  formFeed();
  pageOpen_ = false;
}

template <class Text>
void ReportWriter::lines(std::span<const Text> lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    write(lines[i]);
    write(i + 1 < lines.size() ? "\n\r" : "\r\n");
  }
  // A body-broken page counts its body only; a length-broken one every line.
  if (!inFrame_ || !pages_) {
    app_.GLO.LINENO = plus(app_.GLO.LINENO, static_cast<std::int64_t>(lines.size()));
  }
}

template <class Text>
void ReportWriter::put(std::span<const Text> lines) {
  if (lines.empty() || cancelled_) return;
  const int n = static_cast<int>(lines.size());
  if (pages_ && !inFrame_) {
    if (pageOpen_ && app_.GLO.LINENO > 0 && app_.GLO.LINENO + n > pages_->bodyLines) closePage();
    if (!pageOpen_) openPage();
  }
  this->lines(lines);
  if (inFrame_) return;
  if (breaks_ && app_.GLO.LINENO > app_.GLO.PAGELINES - (breaks_->detail + breaks_->footerHeight))
    nextPage();
  progress();
}

void ReportWriter::block(const std::vector<std::string>& lines) {
  put(std::span<const std::string>(lines));
}

void ReportWriter::block(std::initializer_list<std::string_view> lines) {
  put(std::span<const std::string_view>(lines.begin(), lines.size()));
}

void ReportWriter::startPages(int pageLines, Breaks breaks) {
  app_.GLO.PAGELINES = static_cast<std::int16_t>(pageLines);
  app_.GLO.PAGENO = 1;
  app_.GLO.LINENO = 1;
  breakPages(std::move(breaks));
  framed(breaks_->title);
}

void ReportWriter::breakPages(Breaks breaks) {
  breaks_ = std::move(breaks);
}

void ReportWriter::endPage(const std::vector<std::string>& last) {
  if (cancelled_) return;
  lines(std::span<const std::string>(last));
  for (int line = app_.GLO.LINENO; line <= app_.GLO.PAGELINES - breaks_->footerHeight; ++line) {
    write("\r\n");
  }
  framed(breaks_->footer);
  formFeed();
  app_.GLO.PAGENO = plus(app_.GLO.PAGENO, 1);
  app_.GLO.LINENO = 1;
}

void ReportWriter::nextPage(const std::vector<std::string>& last) {
  endPage(last);
  framed(breaks_->title);
}

bool ReportWriter::cancelled() {
  if (!cancelled_ && hooks_.stop && hooks_.stop()) cancelled_ = true;
  return cancelled_;
}

bool ReportWriter::finish() {
  if (!ok_ || cancelled_) return false;
  if (pages_ && pagesOpened_ == 0) openPage();
  if (pages_ && pageOpen_) closePage();
  if (!file_.close()) failed();
  app_.GLO.REPORTFILE = name_;
  app_.GLO.REPORTPAGES = static_cast<std::int32_t>(
      std::min<std::int64_t>(pageCount_, std::numeric_limits<std::int32_t>::max()));
  done();
  return ok_;
}

}  // namespace reports
