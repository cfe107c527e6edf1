// Report output: the writer on a report of 10,000 pages; the copy engine on a
// report of 2,000 pages with tokens, beside a plain read-and-write copy of
// the same file; the viewer's first screen and a search to the last line of a
// 100,000-line report, through SHOW_FILE on a headless terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_club.h"
#include "platform/keys.h"
#include "platform/report_file.h"
#include "reports/copy_engine.h"
#include "reports/mapped_file.h"
#include "reports/report_writer.h"
#include "reports/viewer.h"

namespace {

namespace key = platform::key;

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

void BM_WriterTenThousandPages(benchmark::State& state) {
  ReportClub& c = club();
  const std::string line(78, 'x');
  for (auto _ : state) {
    reports::ReportWriter w(c.app);
    w.setPages({52,
                [&w] {
                  w.block({"Summary Player Listing", ""});
                },
                [&w] {
                  w.block({std::string(80, '-'), "Page"});
                }});
    for (int i = 0; i < 52 * 10000; ++i) w.block({line});
    if (!w.finish()) state.SkipWithError("the report was not written");
    benchmark::DoNotOptimize(c.app.GLO.REPORTPAGES);
  }
  state.SetBytesProcessed(state.iterations() * 52 * 10000 * 80);
}
BENCHMARK(BM_WriterTenThousandPages)->Unit(benchmark::kMillisecond);

struct FileSink : reports::Sink {
  platform::ReportFile file;
  bool write(std::string_view b) override {
    file.write(b);
    return file.errorCode() == 0;
  }
};

void BM_CopyEngine(benchmark::State& state) {
  ReportClub& c = club();
  std::ofstream(c.path("source.TMP"), std::ios::binary) << tokenReport();
  reports::ControlStrings controls;
  controls[15] = "\033E";
  controls[16] = "\033F";
  for (auto _ : state) {
    reports::MappedFile source;
    source.open(c.path("source.TMP"));
    FileSink sink;
    sink.file.open(c.path("copy.prn"), platform::ReportFile::Mode::Replace, 0666);
    const std::string_view text = source.bytes();
    reports::copyReport(text, {0, text.size()}, 1, controls, sink, {});
    sink.file.close();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tokenReport().size()));
}
BENCHMARK(BM_CopyEngine)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
  ReportClub& c = club();
  std::ofstream(c.path("source.TMP"), std::ios::binary) << tokenReport();
  std::string buf(64 * 1024, '\0');
  for (auto _ : state) {
    const int in = ::open(c.path("source.TMP").c_str(), O_RDONLY);
    const int out = ::open(c.path("plain.prn").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;) {
      if (::write(out, buf.data(), static_cast<std::size_t>(n)) != n) break;
    }
    ::close(in);
    ::close(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tokenReport().size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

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

void BM_ViewerFirstScreen(benchmark::State& state) {
  ReportClub& c = club();
  writeLongReport(c.path("long.TMP"));
  for (auto _ : state) {
    c.term.key(key::Esc);
    reports::SHOW_FILE(c.app, c.path("long.TMP"));
  }
}
BENCHMARK(BM_ViewerFirstScreen)->Unit(benchmark::kMillisecond);

void BM_ViewerSearchToTheLastLine(benchmark::State& state) {
  ReportClub& c = club();
  writeLongReport(c.path("long.TMP"));
  for (auto _ : state) {
    c.term.key(key::ctrl('s')).type("NEEDLE").keys({key::Enter, key::Enter, key::Esc});
    reports::SHOW_FILE(c.app, c.path("long.TMP"));
  }
}
BENCHMARK(BM_ViewerSearchToTheLastLine)->Unit(benchmark::kMillisecond);

}  // namespace
