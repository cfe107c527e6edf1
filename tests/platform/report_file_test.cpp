#include "platform/report_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/case_names.h"
#include "support/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ReportFileTest : public testing::Test {
 protected:
  ReportFileTest() {
    std::string templ = (fs::temp_directory_path() / "fairway-report-XXXXXX").string();
    dir = ::mkdtemp(templ.data());
  }
  ~ReportFileTest() override { fs::remove_all(dir); }

  std::string path(const std::string& name) const { return (dir / name).string(); }
  static void write(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }

  fs::path dir;
};

TEST_F(ReportFileTest, LinesEndWithCrLfAndPagesWithAFormFeed) {
  ReportFile f;
  ASSERT_TRUE(f.open(path("VOR1234.TMP"), ReportFile::Mode::Create)) << f.error();
  f.line("Page one");
  f.line("");
  f.endPage();
  f.line("Page " + printerToken(7) + "two" + printerToken(8));
  f.endPage();
  ASSERT_TRUE(f.close()) << f.error();
  EXPECT_EQ(testsupport::readFile(path("VOR1234.TMP")),
            "Page one\r\n\r\n\fPage \a\x07two\a\x08\r\n\f");
}

TEST_F(ReportFileTest, ALongReportIsWrittenWhole) {
  ReportFile f;
  ASSERT_TRUE(f.open(path("long.txt"), ReportFile::Mode::Create));
  const std::string text(78, 'x');
  for (int i = 0; i < 5000; ++i) f.line(text);
  ASSERT_TRUE(f.close());
  EXPECT_EQ(fs::file_size(path("long.txt")), 5000u * 80u);
}

TEST_F(ReportFileTest, AFailedWriteIsReportedOnClose) {
  // A file size limit makes the write fail the way a full disk would.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ReportFile f;
  bool opened = f.open(path("full.txt"), ReportFile::Mode::Create);
  for (int i = 0; i < 100; ++i) f.line(std::string(78, 'x'));
  bool closed = f.close();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(closed);
  EXPECT_EQ(f.errorCode(), EFBIG);
  EXPECT_NE(f.error().find("cannot write"), std::string::npos);
}

TEST_F(ReportFileTest, CreatingRefusesAnExistingFileAndLeavesItAlone) {
  write(path("taken.TMP"), "someone else's");
  ReportFile f;
  EXPECT_FALSE(f.open(path("taken.TMP"), ReportFile::Mode::Create));
  EXPECT_EQ(f.errorCode(), EEXIST);
  EXPECT_NE(f.error().find("taken.TMP"), std::string::npos);
  EXPECT_FALSE(f.isOpen());
  f.line("ignored");
  f.close();
  EXPECT_EQ(testsupport::readFile(path("taken.TMP")), "someone else's");
}

TEST_F(ReportFileTest, NoModeWritesThroughASymbolicLink) {
  write(path("target"), "precious");
  fs::create_symlink(path("target"), path("link"));
  fs::create_symlink(path("nowhere"), path("dangling"));
  for (ReportFile::Mode mode : {ReportFile::Mode::Create, ReportFile::Mode::Append}) {
    for (const char* name : {"link", "dangling"}) {
      ReportFile f;
      EXPECT_FALSE(f.open(path(name), mode)) << name;
      EXPECT_FALSE(f.error().empty());
    }
  }
  EXPECT_EQ(testsupport::readFile(path("target")), "precious");
  EXPECT_FALSE(fs::exists(path("nowhere")));
}

TEST_F(ReportFileTest, AppendingAddsToTheEndOrCreates) {
  write(path("old.txt"), "first\r\n");
  {
    ReportFile f;
    ASSERT_TRUE(f.open(path("old.txt"), ReportFile::Mode::Append));
    f.line("second");
  }
  EXPECT_EQ(testsupport::readFile(path("old.txt")), "first\r\nsecond\r\n");

  ReportFile g;
  ASSERT_TRUE(g.open(path("new.txt"), ReportFile::Mode::Append));
  g.line("only");
  ASSERT_TRUE(g.close());
  EXPECT_EQ(testsupport::readFile(path("new.txt")), "only\r\n");
}

TEST_F(ReportFileTest, SomethingOtherThanAPlainFileIsRefused) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  fs::create_directory(path("folder"));
  for (const char* name : {"pipe", "folder"}) {
    ReportFile f;
    EXPECT_FALSE(f.open(path(name), ReportFile::Mode::Append)) << name;
  }
}

TEST_F(ReportFileTest, AMovedFileKeepsWriting) {
  ReportFile f;
  ASSERT_TRUE(f.open(path("moved.txt"), ReportFile::Mode::Create));
  f.line("a");
  ReportFile g = std::move(f);
  EXPECT_FALSE(f.isOpen());
  g.line("b");
  ASSERT_TRUE(g.close());
  EXPECT_EQ(testsupport::readFile(path("moved.txt")), "a\r\nb\r\n");
}

struct WidthCase {
  std::string line;
  int width;
};

class PrintWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(PrintWidth, TokensTakeNoColumn) {
  EXPECT_EQ(printWidth(GetParam().line), GetParam().width);
}

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << '"' << test::escaped(c.line) << "\" takes " << c.width;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintWidth,
    testing::Values(WidthCase{"", 0}, WidthCase{"abc", 3}, WidthCase{printerToken(3) + "abc", 3},
                    WidthCase{"ab" + printerToken(12) + "c", 3},  // BEL + form feed is a token
                    WidthCase{printerToken(7) + printerToken(8), 0},
                    WidthCase{"ab" + std::string(1, report::Bel), 2}),
    [](const auto& p) { return test::caseName(p.index, p.param.line); });

TEST(ReportLayout, PaddingAndCentringCountPrintColumns) {
  const std::string on = printerToken(15), off = printerToken(16);
  EXPECT_EQ(padTo("ab", 5), "ab   ");
  EXPECT_EQ(padTo(on + "ab" + off, 5), on + "ab" + off + "   ");
  EXPECT_EQ(padTo("abcdef", 3), "abcdef");
  EXPECT_EQ(center("ab", 6), "  ab  ");
  EXPECT_EQ(center("abc", 6), " abc  ");
  EXPECT_EQ(center(on + "ab" + off, 6), "  " + on + "ab" + off + "  ");
  EXPECT_EQ(center("toolong", 4), "toolong");
  EXPECT_EQ(printWidth(center("Fairway Scorebook", 21)), 21);
}

TEST_F(ReportFileTest, TheWorkFileNameIsDrawnUntilItNamesNothing) {
  write(path("VOR1234.TMP"), "");
  fs::create_symlink(path("nowhere"), path("VOR2345.TMP"));
  std::vector<int> draws = {1234, 2345, 1234, 5678};
  std::size_t next = 0;
  EXPECT_EQ(chooseReportFileName(dir.string(), [&] { return draws.at(next++); }), "VOR5678.TMP");
  EXPECT_EQ(next, 4u);
}

TEST_F(ReportFileTest, TheNameSearchEndsWhenDrawsKeepColliding) {
  for (int n = 1000; n <= 9999; ++n) {
    if (n != 4321) write(path("VOR" + std::to_string(n) + ".TMP"), "");
  }
  auto always = [] { return 1234; };
  EXPECT_EQ(chooseReportFileName(dir.string(), always), "VOR4321.TMP");
  write(path("VOR4321.TMP"), "");
  EXPECT_EQ(chooseReportFileName(dir.string(), always), std::nullopt);
}

TEST_F(ReportFileTest, ARandomNameIsFreeAndWellFormed) {
  std::optional<std::string> name = chooseReportFileName(dir.string());
  ASSERT_TRUE(name);
  ASSERT_EQ(name->size(), 11u);
  EXPECT_EQ(name->substr(0, 3), "VOR");
  EXPECT_EQ(name->substr(7), ".TMP");
  const int n = std::atoi(name->substr(3, 4).c_str());
  EXPECT_GE(n, 1000);
  EXPECT_LE(n, 9999);
  EXPECT_FALSE(fs::exists(dir / *name));
  EXPECT_EQ(chooseReportFileName(path("no-such-dir")), std::nullopt);
}

}  // namespace
}  // namespace platform
