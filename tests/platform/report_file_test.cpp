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
#include "support/faulty_files.h"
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
  EXPECT_EQ(padUncut("ab", 5), "ab   ");
  EXPECT_EQ(padUncut(on + "ab" + off, 5), on + "ab" + off + "   ");
  EXPECT_EQ(padUncut("abcdef", 3), "abcdef");
  EXPECT_EQ(centreUncut("ab", 6), "  ab  ");
  EXPECT_EQ(centreUncut("abc", 6), " abc  ");
  EXPECT_EQ(centreUncut(on + "ab" + off, 6), "  " + on + "ab" + off + "  ");
  EXPECT_EQ(centreUncut("toolong", 4), "toolong");
  EXPECT_EQ(printWidth(centreUncut("Fairway Scorebook", 21)), 21);
}

TEST_F(ReportFileTest, TheWorkFileNameIsDrawnUntilItNamesNothing) {
  write(path("VOR1234.TMP"), "");
  fs::create_symlink(path("nowhere"), path("VOR2345.TMP"));
  std::vector<int> draws = {1234, 2345, 1234, 5678};
  std::size_t next = 0;
  WorkFile held;
  EXPECT_EQ(chooseReportFileName(held, dir.string(), [&] { return draws.at(next++); }),
            "VOR5678.TMP");
  EXPECT_EQ(next, 4u);
  EXPECT_TRUE(held.holds(path("VOR5678.TMP"))) << "the file is made when its name is drawn";
  EXPECT_FALSE(fs::exists(path("nowhere")));
}

TEST_F(ReportFileTest, TheNameSearchEndsWhenDrawsKeepColliding) {
  for (int n = 1000; n <= 9999; ++n) {
    if (n != 4321) write(path("VOR" + std::to_string(n) + ".TMP"), "");
  }
  auto always = [] { return 1234; };
  WorkFile first, second;
  EXPECT_EQ(chooseReportFileName(first, dir.string(), always), "VOR4321.TMP");
  EXPECT_EQ(chooseReportFileName(second, dir.string(), always), std::nullopt);
}

TEST_F(ReportFileTest, TwoCopiesDrawingTheSameNumberGetTwoFiles) {
  auto always = [] { return 1234; };
  WorkFile one, two;
  EXPECT_EQ(chooseReportFileName(one, dir.string(), always), "VOR1234.TMP");
  EXPECT_EQ(chooseReportFileName(two, dir.string(), always), "VOR1235.TMP");
  EXPECT_FALSE(two.hold(path("VOR1234.TMP"))) << "held by the first copy";
  EXPECT_TRUE(one.holds(path("VOR1234.TMP")));
}

TEST_F(ReportFileTest, ARandomNameIsHeldAndWellFormedUntilItIsLetGo) {
  WorkFile held;
  std::optional<std::string> name = chooseReportFileName(held, dir.string());
  ASSERT_TRUE(name);
  ASSERT_EQ(name->size(), 11u);
  EXPECT_EQ(name->substr(0, 3), "VOR");
  EXPECT_EQ(name->substr(7), ".TMP");
  const int n = std::atoi(name->substr(3, 4).c_str());
  EXPECT_GE(n, 1000);
  EXPECT_LE(n, 9999);
  EXPECT_TRUE(fs::exists(dir / *name));
  held.release();
  EXPECT_FALSE(fs::exists(dir / *name));
  EXPECT_EQ(chooseReportFileName(held, path("no-such-dir")), std::nullopt);
}

// Work files left by a copy that was killed are taken for stale: no one
// holds their lock.
TEST_F(ReportFileTest, OnlyStaleWorkFilesAreRemovedOrTakenOver) {
  WorkFile running;
  ASSERT_TRUE(running.hold(path("VOR3333.TMP")));
  for (const char* name : {"VOR2222.TMP", "VOR4444.TMP", "VOR0999.TMP", "vor5555.tmp", "VOR55.TMP"})
    write(path(name), "left over");
  fs::create_symlink(path("VOR4444.TMP"), path("VOR6666.TMP"));
  removeStaleWorkFiles(dir.string());
  EXPECT_FALSE(fs::exists(path("VOR2222.TMP")));
  EXPECT_FALSE(fs::exists(path("VOR4444.TMP")));
  EXPECT_TRUE(running.holds(path("VOR3333.TMP"))) << "a running copy's file is kept";
  for (const char* name : {"VOR0999.TMP", "vor5555.tmp", "VOR55.TMP"})
    EXPECT_TRUE(fs::exists(path(name))) << name << " is no work file's name";
  EXPECT_TRUE(fs::is_symlink(path("VOR6666.TMP"))) << "links are left alone";

  write(path("VOR7777.TMP"), "left over");
  WorkFile next;
  EXPECT_TRUE(next.hold(path("VOR7777.TMP"))) << "a stale file of its own name is taken over";
  EXPECT_EQ(testsupport::readFile(path("VOR7777.TMP")), "");
  EXPECT_FALSE(next.hold(path("VOR3333.TMP")));
  EXPECT_TRUE(running.holds(path("VOR3333.TMP")));
}

class ReplacingFileTest : public ReportFileTest {
 protected:
  std::vector<std::string> names() const { return testsupport::namesIn(dir); }
};

TEST_F(ReplacingFileTest, TheTargetIsReplacedOnlyWhenTheCopyIsWhole) {
  write(path("copy.prn"), "old copy");
  ASSERT_EQ(::chmod(path("copy.prn").c_str(), 0640), 0);
  ReplacingFile f;
  ASSERT_TRUE(f.open(path("copy.prn"))) << f.error();
  f.write("new ");
  f.write(std::string(100 * 1024, 'x'));
  EXPECT_EQ(testsupport::readFile(path("copy.prn")), "old copy") << "not before the commit";
  ASSERT_TRUE(f.commit()) << f.error();
  EXPECT_EQ(testsupport::readFile(path("copy.prn")), "new " + std::string(100 * 1024, 'x'));
  EXPECT_EQ(static_cast<mode_t>(fs::status(path("copy.prn")).permissions()) & 0777, 0640u)
      << "the replaced file's permissions";
  EXPECT_EQ(names(), std::vector<std::string>{"copy.prn"});

  {
    ReplacingFile dropped;
    ASSERT_TRUE(dropped.open(path("copy.prn")));
    dropped.write("never committed");
  }
  EXPECT_EQ(testsupport::readFile(path("copy.prn")), "new " + std::string(100 * 1024, 'x'));
  EXPECT_EQ(names(), std::vector<std::string>{"copy.prn"});
}

TEST_F(ReplacingFileTest, AFailingCopyLeavesNothingAndTheOldFileAsItWas) {
  using Call = testsupport::FaultyFilesScope::Call;
  struct Case {
    const char* what;
    Call call;
    int err;
    const char* says;
  };
  for (const Case& c : {Case{"a full disk", Call::Write, ENOSPC, "cannot write: No space left"},
                        Case{"a flush to the disk", Call::Sync, EIO, "cannot write: Input/output"},
                        Case{"the close", Call::Close, EIO, "cannot close: Input/output"},
                        Case{"the rename", Call::Rename, EXDEV, "cannot replace: Invalid cross"}}) {
    SCOPED_TRACE(c.what);
    write(path("copy.prn"), "old copy");
    testsupport::FaultyFilesScope files;
    ReplacingFile f;
    ASSERT_TRUE(f.open(path("copy.prn")));
    files.failNext(c.call, c.err);
    f.write("the new copy");
    EXPECT_FALSE(f.commit());
    EXPECT_FALSE(files.armed());
    EXPECT_EQ(f.error().rfind(path("copy.prn") + ": " + c.says, 0), 0u) << f.error();
    EXPECT_EQ(testsupport::readFile(path("copy.prn")), "old copy");
    EXPECT_EQ(names(), std::vector<std::string>{"copy.prn"});
  }
}

TEST_F(ReplacingFileTest, OnlyAPlainFileIsReplaced) {
  write(path("target"), "precious");
  fs::create_symlink(path("target"), path("link"));
  fs::create_directory(path("folder"));
  for (const char* name : {"link", "folder"}) {
    ReplacingFile f;
    EXPECT_FALSE(f.open(path(name))) << name;
    EXPECT_NE(f.error().find("not a plain file"), std::string::npos) << f.error();
    EXPECT_FALSE(f.commit());
  }
  EXPECT_EQ(testsupport::readFile(path("target")), "precious");
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(names(), (std::vector<std::string>{"folder", "link", "target"}));
}

}  // namespace
}  // namespace platform
