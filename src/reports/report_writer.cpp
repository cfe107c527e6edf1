#include "reports/report_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "data/filemgr.h"
#include "platform/fields.h"
#include "platform/keys.h"

namespace reports {

namespace key = platform::key;

std::string inClub(const data::App& app, const std::string& name) {
  return (app.dir() / name).string();
}

void reportFailure(data::App& app, const std::string& what, const std::string& why) {
  platform::messageBox(app.con, {what, why, "", "Press any key to return."});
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
  text_ = platform::padUncut(text_, col - 1);
  text_ += text;
  return *this;
}

Line& Line::endingAt(int col, std::string_view text) {
  return at(col - platform::printWidth(text) + 1, text);
}

Line& Line::add(std::string_view text) {
  text_ += text;
  return *this;
}

int Line::width() const {
  return platform::printWidth(text_);
}

// "Building report" with the page and line counters while a report is written.
class ReportWriter::Progress {
 public:
  explicit Progress(data::App& app)
      : app_(app),
        win_(app.con.screen(), 9, 25, 8, 31, platform::Frame::Double, platform::palette::Window) {
    win_.put(2, 9, "Building report", platform::palette::Title);
    win_.put(4, 6, "Page");
    win_.put(4, 17, "Line");
    win_.put(6, 6, "(Press ESC to Cancel)");
    app.con.screen().hideCursor();
    show();
    app.con.refresh();
    shownAt_ = app.con.nowMs();
  }

  void show() {
    win_.put(4, 11, platform::padOrCut(std::to_string(app_.GLO.PAGENO), 5));
    win_.put(4, 22, platform::padOrCut(std::to_string(app_.GLO.LINENO), 5));
  }

  // Puts the counters on the screen and the terminal now and then; a report
  // of thousands of pages would spend its time drawing otherwise.
  void update() {
    const std::int64_t now = app_.con.nowMs();
    if (now - shownAt_ >= 100) {
      show();
      app_.con.refresh();
      shownAt_ = now;
    }
  }

 private:
  data::App& app_;
  platform::Window win_;
  std::int64_t shownAt_ = 0;
};

ReportWriter::ReportWriter(data::App& app, const Start& start) : app_(app) {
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
  progress_ = std::make_unique<Progress>(app);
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
  progress_.reset();
  reportFailure(
      app_, "The report cannot be written:", holdFailure_.empty() ? file_.error() : holdFailure_);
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

void ReportWriter::openPage() {
  pageOpen_ = true;
  ++pagesOpened_;
  app_.GLO.PAGENO = plus(app_.GLO.PAGENO, 1);
  app_.GLO.LINENO = 0;
  if (pages_ && pages_->header) {
    inFrame_ = true;
    pages_->header();
    inFrame_ = false;
  }
}

void ReportWriter::closePage() {
  write("\r");
  const int missing = pages_->bodyLines - app_.GLO.LINENO;
  if (missing > 0) write(std::string(static_cast<std::size_t>(missing), '\n'));
  inFrame_ = true;
  if (pages_->footer) pages_->footer();
  inFrame_ = false;
  formFeed();
  pageOpen_ = false;
}

void ReportWriter::block(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  const int n = static_cast<int>(lines.size());
  if (pages_ && !inFrame_) {
    if (pageOpen_ && app_.GLO.LINENO > 0 && app_.GLO.LINENO + n > pages_->bodyLines) closePage();
    if (!pageOpen_) openPage();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    write(lines[i]);
    write(i + 1 < lines.size() ? "\n\r" : "\r\n");
  }
  if (!inFrame_ || !pages_) app_.GLO.LINENO = plus(app_.GLO.LINENO, n);
  if (!inFrame_) pollKeys();
}

void ReportWriter::block(std::initializer_list<std::string_view> lines) {
  block(std::vector<std::string>(lines.begin(), lines.end()));
}

bool ReportWriter::pageFull(int detailHeight, int footerHeight) const {
  return app_.GLO.LINENO > app_.GLO.PAGELINES - (detailHeight + footerHeight);
}

void ReportWriter::endPage(int footerHeight, const std::function<void()>& footer) {
  for (int line = app_.GLO.LINENO; line <= app_.GLO.PAGELINES - footerHeight; ++line) {
    write("\r\n");
  }
  inFrame_ = true;
  if (footer) footer();
  inFrame_ = false;
  formFeed();
  app_.GLO.PAGENO = plus(app_.GLO.PAGENO, 1);
  app_.GLO.LINENO = 1;
  pollKeys();
}

void ReportWriter::pollKeys() {
  if (progress_) progress_->update();
  while (!cancelled_ && app_.con.keyWaiting()) {
    const int k = app_.con.getKey();
    if (k == key::Esc || k == key::CtrlEsc) cancelled_ = true;
  }
}

bool ReportWriter::cancelled() {
  pollKeys();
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
  progress_.reset();
  return ok_;
}

}  // namespace reports
