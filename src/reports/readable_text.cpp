#include "reports/readable_text.h"

#include "platform/cp437.h"

namespace reports {

bool ReadableText::write(std::string_view bytes) {
  head_.read(bytes);
  return flush();
}

bool ReadableText::finish() {
  head_.finish();
  return flush();
}

void ReadableText::line(const PrintedLine& cells) {
  line_.clear();
  for (const Cell& c : cells) line_ += static_cast<char>(c.ch);
  line_.erase(line_.find_last_not_of(' ') + 1);
  if (line_.empty()) {
    ++blankLines_;
    return;
  }
  text_.append(static_cast<std::size_t>(blankLines_), '\n');
  blankLines_ = 0;
  text_ += platform::cp437::toUtf8(line_);
  text_ += '\n';
}

void ReadableText::pageEnd() {
  blankLines_ = 0;
  text_ += "\f\n";
}

bool ReadableText::flush() {
  if (!failed_ && !text_.empty()) failed_ = !out_.write(text_);
  text_.clear();
  return !failed_;
}

namespace {

struct StringSink : Sink {
  std::string text;
  bool write(std::string_view bytes) override {
    text += bytes;
    return true;
  }
};

}  // namespace

std::string toReadableText(std::string_view report) {
  StringSink out;
  ReadableText readable(out);
  readable.write(report);
  readable.finish();
  return std::move(out.text);
}

}  // namespace reports
