#include "reports/readable_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "data/club_dir.h"
#include "platform/cp437.h"
#include "reports/sample_reports.h"
#include "support/command.h"

namespace reports {
namespace {

struct StringSink : Sink {
  std::string bytes;
  bool refuse = false;
  bool write(std::string_view b) override {
    if (refuse) return false;
    bytes += b;
    return true;
  }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    out.push_back(text.substr(at, end - at));
  }
  return out;
}

// What `file` calls the text.
std::string fileCalls(const std::string& text) {
  testing_data::ClubDir dir;
  const std::string path = (dir / "report.txt").string();
  std::ofstream(path, std::ios::binary) << text;
  return testsupport::commandOutput("file -b '" + path + "'").text;
}

struct ReadableReport : ::testing::Test, test::SampleReports {
  // Checks what every readable report holds: UTF-8 that `file` takes for
  // plain text, lines ended by LF alone with no blanks at their end, no
  // control character but the line feeds and the form feeds, each of those
  // on a line of its own, one for each page of the work file.
  void expectReadable(const std::string& work, const std::string& text) {
    EXPECT_EQ(platform::cp437::toUtf8(platform::cp437::fromUtf8(text)), text) << "UTF-8 throughout";
    for (const char c : text) {
      const auto u = static_cast<unsigned char>(c);
      ASSERT_TRUE(u >= ' ' || c == '\n' || c == '\f') << "control " << int(u) << " in\n" << text;
    }
    for (const std::string& line : linesOf(text)) {
      EXPECT_TRUE(line == "\f" || line.find('\f') == std::string::npos) << line;
      EXPECT_FALSE(!line.empty() && line.back() == ' ') << "a blank at the end of\n" << line;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'),
              std::count(work.begin(), work.end(), '\f'));
    if (!testsupport::installed("file")) return;
    const std::string calls = fileCalls(text);
    EXPECT_NE(calls.find("UTF-8 text"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("line terminators"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("escape"), std::string::npos) << calls;
  }
};

TEST_F(ReadableReport, TheCardsReadAsUtf8LinesWithTheirFrames) {
  const std::string work = cards(5);
  ASSERT_NE(work.find("\r\r"), std::string::npos) << "the fixture has a page end of lone CRs";
  const std::string text = toReadableText(work);
  expectReadable(work, text);
  const std::vector<std::string> lines = linesOf(text);
  std::string top = "┌", bottom = "└";
  for (int i = 0; i < 78; ++i) top += "─", bottom += "─";
  top += "┐", bottom += "┘";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), top), 5);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), bottom), 5);
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "│ Player: Al Player03" + std::string(58, ' ') + "│"),
      lines.end())
      << text;
  const std::size_t lastPage = text.rfind("\f\n", text.size() - 3);
  EXPECT_EQ(text.substr(lastPage, top.size() + 3), "\f\n" + top + "\n")
      << "the last card starts its page";
  EXPECT_EQ(text.substr(text.size() - 83), std::string(80, '-') + "\n\f\n")
      << "the blank lines that filled the page are left out";
}

TEST_F(ReadableReport, TheListingDropsItsTokensAndKeepsItsColumns) {
  const std::string work = playerListing(14);
  ASSERT_NE(work.find("\a\x0F"), std::string::npos);
  const std::string text = toReadableText(work);
  expectReadable(work, text);
  const std::vector<std::string> lines = linesOf(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], std::string(33, ' ') + "Player Listing");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(33, ' ') + "Player Listing"), 2);
}

TEST_F(ReadableReport, TheScorecardKeepsItsWholeWidth) {
  const std::string work = scorecard(2);
  const std::string text = toReadableText(work);
  expectReadable(work, text);
  std::string rule;
  for (int i = 0; i < 126; ++i) rule += "─";
  const std::vector<std::string> lines = linesOf(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], rule);
}

TEST(ReadableText, EveryFrameAndShadeCharacterIsItsUnicodeShape) {
  std::string work;
  for (int c = 0xB0; c <= 0xDF; ++c) work += static_cast<char>(c);
  work += "\r\n";
  const std::string text = toReadableText(work);
  EXPECT_EQ(text, "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀\n");
  EXPECT_EQ(platform::cp437::fromUtf8(text), work.substr(0, work.size() - 2) + "\n")
      << "each shape reads back as its byte";
}

TEST(ReadableText, CarriageReturnsLineFeedsAndFormFeedsAsThePrinterTakesThem) {
  struct Case {
    const char* what;
    std::string work, text;
  };
  for (const Case& c : {
           Case{"a carriage return that starts the report", "\rA\r\n", "A\n"},
           Case{"lines of a block: LF, then CR", "A\n\rB\n\rC\r\n", "A\nB\nC\n"},
           Case{"a line printed over", "ABC\rX\r\n", "XBC\n"},
           Case{"a page end of lone CRs and line feeds", "A\r\n\r\r\n\n\n\fB\r\n", "A\n\f\nB\n"},
           Case{"a CR before the form feed", "A\r\n\r\fB\r\n\f", "A\n\f\nB\n\f\n"},
           Case{"blank lines between lines stay", "A\r\n\r\n\r\nB\r\n", "A\n\n\nB\n"},
           Case{"blank lines at the start of a page stay", "\f\r\n\r\nB\r\n", "\f\n\n\nB\n"},
           Case{"blanks at the end of a line go", "A   \r\n    \r\nB\r\n", "A\n\nB\n"},
           Case{"a last line with no line feed", "A\r\nB", "A\nB\n"},
           Case{"tokens print nothing",
                "\a\x0F"
                "A\a\x10 B\r\n",
                "A B\n"},
           Case{"BEL and form feed is a token", "A\a\fB\r\n", "AB\n"},
           Case{"the bytes of a stopped copy", std::string("A\r\n") + std::string(CancelBytes),
                "A\n\n\n((Cancelled))\n\f\n"},
       }) {
    EXPECT_EQ(toReadableText(c.work), c.text) << c.what;
  }
}

TEST(ReadableText, ACopyThroughTheEngineIsTheSameAsTheWholeAtOnce) {
  std::string work = "\r";
  for (int page = 1; page <= 3; ++page) {
    for (int l = 1; l <= 20; ++l) work += "\xB3 \a\x0FLine\a\x10 " + std::to_string(l) + "\n\r";
    work += "\r\r\n\n\n\f";
  }
  StringSink out;
  ReadableText readable(out);
  const CopyResult result = copyReport(work, {0, work.size()}, 1, {}, readable, {}, 7);
  EXPECT_EQ(result, CopyResult::Done);
  EXPECT_TRUE(readable.finish());
  EXPECT_EQ(out.bytes, toReadableText(work));

  StringSink full;
  full.refuse = true;
  ReadableText refused(full);
  EXPECT_EQ(copyReport(work, {0, work.size()}, 1, {}, refused, {}, 7), CopyResult::Failed);
  EXPECT_FALSE(refused.finish());
}

}  // namespace
}  // namespace reports
