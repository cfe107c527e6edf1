// Report output, each beside the plain work on the same bytes: the writer on
// a report of 10,000 pages beside the same lines written through stdio; the
// copy engine on a report of 2,000 pages with tokens beside a plain
// read-and-write copy of the file; the viewer's first screen of a
// 100,000-line report beside reading its first 24 lines, and a search to
// its last line beside reading the file through once for the text, case
// ignored, as `grep -i` does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_club.h"
#include "pair.h"
#include "platform/keys.h"
#include "platform/report_file.h"
#include "reports/copy_engine.h"
#include "reports/mapped_file.h"
#include "reports/report_writer.h"
#include "reports/viewer.h"

namespace {

namespace key = platform::key;

constexpr int Pages = 10000;
constexpr int BodyLines = 52;

struct ReportClub : bench::BenchApp {
  ReportClub() : BenchApp("fairway-report-bench") { app.GLO.REPORTFILE = "VOR1234.TMP"; }
  std::string path(const char* name) const { return (dir / name).string(); }
};

ReportClub& club() {
  static ReportClub c;
  return c;
}

// 2,000 pages of 56 lines, each with an emphasis token pair.
const std::string& tokenReport() {
  static const std::string text = [] {
    std::string t;
    const std::string line =
        "\a\x0F"
        "Player Name\a\x10" +
        std::string(60, '.') + "  -12.3\r\n";
    for (int page = 0; page < 2000; ++page) {
      for (int l = 0; l < 56; ++l) t += line;
      t += '\f';
    }
    return t;
  }();
  return text;
}

bench::Sides writer(benchmark::State& state) {
  ReportClub& c = club();
  const std::string line(78, 'x');
  const std::string rule(80, '-');
  return {
      .program =
          [&c, &state, line, rule] {
            reports::ReportWriter w(c.app);
            w.setPages({BodyLines,
                        [&w] {
                          w.block({"Summary Player Listing", ""});
                        },
                        [&w, &rule] {
                          w.block({rule, "Page"});
                        }});
            for (int i = 0; i < BodyLines * Pages; ++i) w.block({line});
            if (!w.finish()) state.SkipWithError("the report was not written");
          },
      .baseline =
          [&c, line, rule] {
            std::FILE* f = std::fopen(c.path("plain.TMP").c_str(), "wb");
            std::vector<char> buffer(1 << 20);
            std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
            std::fputs("\r", f);
            for (int page = 0; page < Pages; ++page) {
              std::fputs("Summary Player Listing\r\n\r\n", f);
              for (int l = 0; l < BodyLines; ++l) {
                std::fputs(line.c_str(), f);
                std::fputs("\r\n", f);
              }
              std::fprintf(f, "\r%s\r\nPage\r\n\f", rule.c_str());
            }
            std::fclose(f);
          },
  };
}

struct FileSink : reports::Sink {
  platform::ReportFile file;
  bool write(std::string_view b) override {
    file.write(b);
    return file.errorCode() == 0;
  }
};

bench::Sides copy(benchmark::State&) {
  ReportClub& c = club();
  std::ofstream(c.path("source.TMP"), std::ios::binary) << tokenReport();
  reports::ControlStrings controls;
  controls[15] = "\033E";
  controls[16] = "\033F";
  return {
      .program =
          [&c, controls] {
            reports::MappedFile source;
            source.open(c.path("source.TMP"));
            FileSink sink;
            sink.file.open(c.path("copy.prn"), platform::ReportFile::Mode::Replace, 0666);
            const std::string_view text = source.bytes();
            reports::copyReport(text, {0, text.size()}, 1, controls, sink, {});
            sink.file.close();
          },
      .baseline =
          [&c] {
            std::string buf(64 * 1024, '\0');
            const int in = ::open(c.path("source.TMP").c_str(), O_RDONLY);
            const int out = ::open(c.path("plain.prn").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;) {
              if (::write(out, buf.data(), static_cast<std::size_t>(n)) != n) break;
            }
            ::close(in);
            ::close(out);
          },
  };
}

// "Row 000001" ... "Row 100000", the last with the text searched for.
void writeLongReport(const std::string& path) {
  std::string t;
  char row[24];
  for (int i = 1; i <= 100000; ++i) {
    std::snprintf(row, sizeof row, "Row %06d", i);
    t += row;
    t += i == 100000 ? " needle\r\n" : "   Player Name      -12.3   Springfield\r\n";
  }
  std::ofstream(path, std::ios::binary) << t;
}

// The file's first 24 lines, read as a plain pager reads them.
void firstLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (int i = 0; i < 24 && std::getline(in, line); ++i) benchmark::DoNotOptimize(line.data());
}

bool containsIgnoringCase(std::string_view text, std::string_view upper) {
  return std::search(text.begin(), text.end(), upper.begin(), upper.end(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         }) != text.end();
}

// The file read through in blocks, each searched with the tail of the last.
void grepIgnoringCase(const std::string& path, std::string_view upper, benchmark::State& state) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::string buf(1 << 20, '\0');
  std::size_t kept = 0;
  bool found = false;
  for (ssize_t n; !found && (n = ::read(fd, buf.data() + kept, buf.size() - kept)) > 0;) {
    const std::size_t size = kept + static_cast<std::size_t>(n);
    found = containsIgnoringCase({buf.data(), size}, upper);
    kept = std::min(size, upper.size() - 1);
    std::copy(buf.begin() + static_cast<std::ptrdiff_t>(size - kept),
              buf.begin() + static_cast<std::ptrdiff_t>(size), buf.begin());
  }
  ::close(fd);
  if (!found) state.SkipWithError("the text was not found");
}

bench::Sides viewerFirstScreen(benchmark::State&) {
  ReportClub& c = club();
  writeLongReport(c.path("long.TMP"));
  return {
      .program =
          [&c] {
            c.term.key(key::Esc);
            reports::SHOW_FILE(c.app, c.path("long.TMP"));
          },
      .baseline = [&c] { firstLines(c.path("long.TMP")); },
  };
}

bench::Sides viewerSearch(benchmark::State& state) {
  ReportClub& c = club();
  writeLongReport(c.path("long.TMP"));
  return {
      .program =
          [&c] {
            c.term.key(key::ctrl('s')).type("NEEDLE").keys({key::Enter, key::Enter, key::Esc});
            reports::SHOW_FILE(c.app, c.path("long.TMP"));
          },
      .baseline = [&c, &state] { grepIgnoringCase(c.path("long.TMP"), "NEEDLE", state); },
  };
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("WriterTenThousandPages", writer);
  bench::pair("CopyEngine", copy);
  bench::pair("ViewerFirstScreen", viewerFirstScreen);
  bench::pair("ViewerSearchToTheLastLine", viewerSearch);
  return true;
}();

}  // namespace
