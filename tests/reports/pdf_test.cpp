// The PDF read back as a user's tools read it: pdfinfo (pages, paper),
// pdftotext -layout (the text of each page), pdffonts (the faces of a page)
// and pdftotext -bbox (where the words stand).
#include "reports/pdf.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "data/club_dir.h"
#include "platform/cp437.h"
#include "reports/sample_reports.h"
#include "support/command.h"

namespace reports {
namespace {

struct FileSink : Sink {
  explicit FileSink(const std::string& path) : out(path, std::ios::binary) {}
  std::ofstream out;
  bool write(std::string_view b) override {
    return static_cast<bool>(out.write(b.data(), static_cast<std::streamsize>(b.size())));
  }
};

struct RefusingSink : Sink {
  std::size_t room;
  explicit RefusingSink(std::size_t n) : room(n) {}
  bool write(std::string_view b) override {
    if (b.size() > room) return false;
    room -= b.size();
    return true;
  }
};

bool popplerInstalled() {
  return testsupport::installed("pdftotext") && testsupport::installed("pdfinfo") &&
         testsupport::installed("pdffonts");
}

// The tests that read a PDF back, skipped where the tools are missing.
struct PdfReadBack : ::testing::Test {
  void SetUp() override {
    if (!popplerInstalled()) {
      GTEST_SKIP() << "poppler-utils is not installed (pdftotext, pdfinfo, pdffonts): "
                      "scripts/deps test";
    }
  }
};

// A PDF written into a file of its own, and what the tools read from it.
struct Pdf {
  testing_data::ClubDir dir;
  std::string path = (dir / "report.pdf").string();

  bool write(std::string_view report, PaperSize paper = PaperSize::A4) {
    FileSink out(path);
    std::string error;
    const bool done = writePdf(report, {.paper = paper, .title = "Handicap Cards"}, out, error);
    EXPECT_EQ(error, "");
    return done;
  }
  std::string run(const std::string& tool, const std::string& args = "") const {
    const testsupport::CommandOutput out =
        testsupport::commandOutput(tool + " " + args + " '" + path + "' - 2>&1");
    EXPECT_TRUE(out.ok) << tool << ": " << out.text;
    return out.text;
  }
  std::string info() const {
    return testsupport::commandOutput("pdfinfo '" + path + "' 2>&1").text;
  }
  int pages() const {
    std::smatch m;
    const std::string text = info();
    return std::regex_search(text, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
  }
  // The text of each page as pdftotext -layout lays it out.
  std::vector<std::string> pageTexts() const {
    const std::string text = run("pdftotext", "-layout -enc UTF-8");
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1) {
      out.push_back(text.substr(at, ff - at));
    }
    return out;
  }
  // The fonts page n uses, as pdffonts names them.
  std::string fontsOf(int page) const {
    return testsupport::commandOutput("pdffonts -f " + std::to_string(page) + " -l " +
                                      std::to_string(page) + " '" + path + "' 2>&1")
        .text;
  }
};

// The lines of a page's text with the layout's blanks at their ends cut.
std::vector<std::string> linesOf(const std::string& page) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < page.size()) {
    std::size_t end = page.find('\n', at);
    if (end == std::string::npos) end = page.size();
    std::string line = page.substr(at, end - at);
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
    at = end + 1;
  }
  return out;
}

bool holdsLine(const std::string& page, const std::string& line) {
  for (const std::string& l : linesOf(page)) {
    if (l.find(line) != std::string::npos) return true;
  }
  return false;
}

TEST_F(PdfReadBack, APageForEachFormFeedReadBackLineForLine) {
  const std::string report =
      "\r\a\x0F"
      "First Page\a\x10\r\n"
      "\xDA\xC4\xC4\xC4\xBF\n\r\xB3 1 \xB3\n\r\xC0\xC4\xC4\xC4\xD9\r\n"
      "\r\r\n\n\n\f"
      "Second Page\r\n\r\f"
      "\r\n\f"
      "Fourth Page \xB1\xB2\xDB\r\n\f";
  Pdf pdf;
  ASSERT_TRUE(pdf.write(report));
  EXPECT_EQ(pdf.pages(), 4);
  const std::vector<std::string> pages = pdf.pageTexts();
  ASSERT_EQ(pages.size(), 4U) << pdf.run("pdftotext", "-layout");
  EXPECT_TRUE(holdsLine(pages[0], "First Page")) << pages[0];
  EXPECT_TRUE(holdsLine(pages[0], "┌───┐")) << pages[0];
  EXPECT_TRUE(holdsLine(pages[0], "│ 1 │")) << pages[0];
  EXPECT_TRUE(holdsLine(pages[0], "└───┘")) << pages[0];
  EXPECT_TRUE(holdsLine(pages[1], "Second Page")) << pages[1];
  EXPECT_EQ(pages[2].find_first_not_of(" \n"), std::string::npos) << "a blank sheet: " << pages[2];
  EXPECT_TRUE(holdsLine(pages[3], "Fourth Page ▒▓█")) << pages[3];
}

TEST_F(PdfReadBack, TextAfterTheLastFormFeedMakesAPageAndBlankLinesMakeNone) {
  Pdf pdf;
  ASSERT_TRUE(pdf.write("One\r\n\f\r\n\n\a\x03"));
  EXPECT_EQ(pdf.pages(), 1);
  ASSERT_TRUE(pdf.write("One\r\n\f" + std::string(55, ' ') + "Fairway Scorebook  \a\x03\r\n"));
  EXPECT_EQ(pdf.pages(), 2);
  EXPECT_TRUE(holdsLine(pdf.pageTexts()[1], "Fairway Scorebook"));
}

TEST_F(PdfReadBack, EmphasisedTextIsSetInTheBoldFaceAndTheFontIsEmbedded) {
  Pdf pdf;
  ASSERT_TRUE(
      pdf.write("Plain \a\x0FStrong\a\x10 Plain\r\n\f"
                "Only plain \xB3 here\r\n\f"
                "\a\x0F"
                "Strong \xCD\xCD\xCD\a\x10\r\n\f"));
  const std::vector<std::string> pages = pdf.pageTexts();
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_TRUE(holdsLine(pages[0], "Plain Strong Plain")) << pages[0];
  EXPECT_TRUE(holdsLine(pages[2], "Strong ═══")) << pages[2];
  struct Case {
    int page;
    bool regular, bold;
  };
  for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, true}}) {
    const std::string fonts = pdf.fontsOf(c.page);
    EXPECT_EQ(std::regex_search(fonts, std::regex("DejaVuSansMono(?!-Bold)\\s")), c.regular)
        << "page " << c.page << ":\n"
        << fonts;
    EXPECT_EQ(fonts.find("DejaVuSansMono-Bold") != std::string::npos, c.bold)
        << "page " << c.page << ":\n"
        << fonts;
  }
  const std::string all = pdf.fontsOf(1);
  for (const std::string& line : linesOf(all)) {
    if (line.find("DejaVu") == std::string::npos) continue;
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(\+DejaVuSansMono\S*\s+\S+.*\byes\b)")))
        << "embedded as a subset: " << line;
  }
}

TEST_F(PdfReadBack, EveryCharacterOfTheCodePageReadsBackAsItsUnicodeShape) {
  std::string report;
  std::string expected;
  for (int row = 2; row < 16; ++row) {
    std::string line;
    for (int c = row * 16; c < row * 16 + 16; ++c) {
      // A blank, DEL and the no-break space print nothing to read back.
      if (c == ' ' || c == 127 || c == 255) continue;
      line += static_cast<char>(c);
    }
    report += line + "\r\n";
    expected += platform::cp437::toUtf8(line) + "\n";
  }
  Pdf pdf;
  ASSERT_TRUE(pdf.write(report + "\f"));
  const std::vector<std::string> pages = pdf.pageTexts();
  ASSERT_EQ(pages.size(), 1U);
  std::string read;
  for (const std::string& l : linesOf(pages[0])) {
    if (!l.empty()) read += l + "\n";
  }
  EXPECT_EQ(read, expected);
}

TEST_F(PdfReadBack, ThePaperIsA4OrLetter) {
  struct Case {
    PaperSize paper;
    const char* size;
  };
  for (const Case& c : {Case{PaperSize::A4, R"(595\.276 x 841\.89 pts \(A4\))"},
                        Case{PaperSize::Letter, R"(612 x 792 pts \(letter\))"}}) {
    Pdf pdf;
    ASSERT_TRUE(pdf.write("Page\r\n\fPage\r\n\f", c.paper));
    const std::string info = pdf.info();
    EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page size: +") + c.size))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Handicap Cards"))) << info;
  }
}

// The right edge of the words of a page, from pdftotext -bbox.
double rightmostWord(const Pdf& pdf) {
  const std::string boxes = pdf.run("pdftotext", "-bbox");
  double right = 0;
  const std::regex word("xMax=\"([0-9.]+)\"");
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       it != std::sregex_iterator(); ++it) {
    right = std::max(right, std::stod((*it)[1]));
  }
  return right;
}

struct PdfReport : PdfReadBack, test::SampleReports {};

TEST_F(PdfReport, TheCondensedScorecardFitsTheWidthOfEitherPaper) {
  const std::string work = scorecard(2);
  std::string rule;
  for (int i = 0; i < 126; ++i) rule += "─";
  for (const auto& [paper, width] :
       {std::pair{PaperSize::A4, 595.276}, {PaperSize::Letter, 612.0}}) {
    Pdf pdf;
    ASSERT_TRUE(pdf.write(work, paper));
    const std::vector<std::string> pages = pdf.pageTexts();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(holdsLine(pages[0], rule)) << pages[0];
    EXPECT_TRUE(holdsLine(pages[0], "Players' Scorecard")) << pages[0];
    const double right = rightmostWord(pdf);
    EXPECT_GT(right, width / 2);
    EXPECT_LE(right, width - 17) << "inside the right margin";
  }
}

TEST_F(PdfReadBack, ATooWideLineWithoutTokensIsNarrowedToFit) {
  std::string line = "Start";
  line += std::string(120, '.') + "End";
  Pdf pdf;
  ASSERT_TRUE(pdf.write(line + "\r\n\f"));
  EXPECT_TRUE(holdsLine(pdf.pageTexts()[0], "End"));
  EXPECT_LE(rightmostWord(pdf), 595.276 - 17);
}

TEST_F(PdfReport, AListingThroughTheCopyEngineGivesAPageForEachOfItsPages) {
  const std::string work = playerListing(14);
  Pdf pdf;
  {
    FileSink out(pdf.path);
    PdfWriter writer(out, {});
    EXPECT_EQ(copyReport(work, {0, work.size()}, 1, pdfControls(), writer, {}, 5),
              CopyResult::Done);
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(writer.pages(), app.GLO.REPORTPAGES);
  }
  const std::vector<std::string> pages = pdf.pageTexts();
  ASSERT_EQ(pages.size(), 2U);
  for (const std::string& page : pages) {
    EXPECT_TRUE(holdsLine(page, "Player Listing")) << page;
  }
  EXPECT_NE(pdf.fontsOf(2).find("DejaVuSansMono-Bold"), std::string::npos) << "the title is bold";
}

TEST_F(PdfReadBack, AStoppedCopyEndsWithTheCancelledLineOnItsLastPage) {
  std::string work;
  for (int page = 1; page <= 5; ++page) work += "Page " + std::to_string(page) + "\r\n\f";
  Pdf pdf;
  {
    FileSink out(pdf.path);
    PdfWriter writer(out, {});
    CopyHooks hooks;
    hooks.stop = [] { return true; };
    EXPECT_EQ(copyReport(work, {0, work.size()}, 1, pdfControls(), writer, hooks, 16),
              CopyResult::Stopped);
    EXPECT_TRUE(writer.finish());
  }
  const std::vector<std::string> pages = pdf.pageTexts();
  ASSERT_EQ(pages.size(), 2U) << "the first block ends in page 2";
  EXPECT_TRUE(holdsLine(pages[1], "Page 2")) << pages[1];
  EXPECT_TRUE(holdsLine(pages[1], "((Cancelled))")) << pages[1];
}

TEST(Pdf, AnOutputThatRefusesEndsThePdfWithoutAnErrorOfItsOwn) {
  RefusingSink out(1000);
  std::string error = "unset";
  std::string work;
  for (int page = 0; page < 50; ++page) work += "A page of its own\r\n\f";
  EXPECT_FALSE(writePdf(work, {}, out, error));
  EXPECT_EQ(error, "") << "the output says why";
}

TEST(Pdf, AMissingFontIsSaidByName) {
  // A process of its own, where fontconfig finds no font at all.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing_data::ClubDir dir;
  const std::string conf = (dir / "fonts.conf").string();
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        RefusingSink out(1 << 20);
        std::string error;
        const bool done = writePdf("Text\r\n\f", {}, out, error);
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(done ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "no font DejaVu Sans Mono \\(install fonts-dejavu-core\\)");
}

// --- the paper of the locale ------------------------------------------------

// The environment's variables for one test, put back afterwards.
struct Environment {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  void set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  ~Environment() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }
};

TEST(Pdf, ThePaperComesFromTheLocalesPaperSize) {
  if (!testsupport::installed("localedef")) GTEST_SKIP() << "localedef is not installed";
  testing_data::ClubDir dir;
  for (const char* name : {"en_US", "en_GB"}) {
    const testsupport::CommandOutput made =
        testsupport::commandOutput(std::string("localedef -i ") + name + " -f UTF-8 '" +
                                   (dir / name).string() + ".UTF-8' 2>&1");
    if (!made.ok) GTEST_SKIP() << "no locale " << name << " to make: " << made.text;
  }
  Environment env;
  env.set("LOCPATH", dir.path.string());
  env.set("LC_ALL", "");
  env.set("LANG", "en_GB.UTF-8");
  struct Case {
    const char* paper;
    std::optional<PaperSize> expected;
  };
  for (const Case& c : {Case{"en_US.UTF-8", PaperSize::Letter}, Case{"en_GB.UTF-8", PaperSize::A4},
                        Case{"C", std::nullopt}, Case{"POSIX", std::nullopt},
                        Case{"C.UTF-8", std::nullopt}, Case{"xx_XX.UTF-8", std::nullopt}}) {
    env.set("LC_PAPER", c.paper);
    EXPECT_EQ(localePaper(), c.expected) << c.paper;
  }
  env.set("LC_ALL", "en_US.UTF-8");
  EXPECT_EQ(localePaper(), PaperSize::Letter) << "LC_ALL comes first";
}

}  // namespace
}  // namespace reports
