// The PDF of the handicap cards of the association's club (bench/big_club.h),
// written from the report's work file, beside CUPS's own text-to-PDF filter
// (texttopdf of cups-filters, else cupsfilter) on the same report as the
// print road sends it as text: the Text Only copy in UTF-8, pica, never
// wrapped, the filter run as a child process with its output thrown away.
// The filter lays its pages out on Letter, so the PDF does too.
//
// PdfHandicapCards compares the times on every player's cards (about 2,500
// pages). PdfHandicapCardsMemory compares the peak memory on the cards of
// 1,000 and of every player: the PDF's is the memory the writing added to
// the benchmark's process, the filter's the peak of its process; the PDF's
// stays the same as the report grows ten times.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_club.h"
#include "big_club.h"
#include "child.h"
#include "pair.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "reports/copy_engine.h"
#include "reports/handicap_cards.h"
#include "reports/pdf.h"
#include "reports/report_writer.h"

namespace {

constexpr const char* Title = "Handicap Cards";

// The bytes a PDF takes, counted and thrown away.
struct Discard : reports::Sink {
  std::uint64_t bytes = 0;
  bool write(std::string_view b) override {
    bytes += b.size();
    return true;
  }
};

struct Collect : reports::Sink {
  std::string bytes;
  bool write(std::string_view b) override {
    bytes += b;
    return true;
  }
};

// The cards of the first `players` players: the work file, and the text the
// print road sends in a file for the filter.
struct Cards {
  std::string work;
  std::string textFile;
};

struct Files {
  std::filesystem::path dir = bench::makeDir("fairway-pdf-bench");
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const Cards& cards(int players) {
  static Files files;
  static std::map<int, Cards> made;
  const auto [it, fresh] = made.try_emplace(players);
  Cards& c = it->second;
  if (!fresh) return c;
  bench::BenchApp& b = bench::big::app();
  for (data::RecNo r = 1; r <= players; ++r) b.app.GLO.TAGLIST.add(r);
  b.term.pause(1)
      .then([&b, &c] {
        std::ifstream in(reports::workFilePath(b.app), std::ios::binary);
        c.work.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      })
      .key(platform::key::Esc);
  reports::PLAHCARD(b.app);
  Collect textOnly;
  reports::copyReport(c.work, {0, c.work.size()}, 1, {}, textOnly, {});
  c.textFile = (files.dir / ("cards-" + std::to_string(players) + ".txt")).string();
  std::ofstream(c.textFile, std::ios::binary) << platform::cp437::toUtf8(textOnly.bytes);
  return c;
}

// The filter's command line for the file; empty when neither is installed.
std::vector<std::string> filter(const std::string& file) {
  const std::string texttopdf = "/usr/lib/cups/filter/texttopdf";
  // The cards are 80 columns wide: pica, as the print road asks.
  if (access(texttopdf.c_str(), X_OK) == 0) {
    return {texttopdf, "1", "bench", Title, "1", "cpi=10 wrap=false", file};
  }
  std::string cupsfilter = bench::onPath("cupsfilter");
  if (cupsfilter.empty() && access("/usr/sbin/cupsfilter", X_OK) == 0) {
    cupsfilter = "/usr/sbin/cupsfilter";
  }
  if (cupsfilter.empty()) return {};
  return {cupsfilter, "-m", "application/pdf", "-i", "text/plain", "-o",
          "cpi=10",   "-o", "wrap=false",      file};
}

void writePdf(benchmark::State& state, const Cards& c) {
  Discard out;
  reports::PdfWriter pdf(out, {.paper = reports::PaperSize::Letter, .title = Title});
  pdf.write(c.work);
  if (!pdf.finish()) state.SkipWithError(("no PDF: " + pdf.error()).c_str());
  state.counters["pages"] = pdf.pages();
  benchmark::DoNotOptimize(out.bytes);
}

// The PDF of the first `players` players' cards beside the filter; with
// `memory`, the peaks are measured.
bench::Sides pdfOfCards(benchmark::State& state, int players, bool memory) {
  const Cards& c = cards(players);
  bench::big::checkKeysUsed(state);
  const std::vector<std::string> argv = filter(c.textFile);
  if (argv.empty()) state.SkipWithError("no text-to-PDF filter of CUPS: install cups-filters");
  auto peak = std::make_shared<std::array<double, 2>>();
  bench::Sides sides{
      .program =
          [&state, &c, peak, memory] {
            if (!memory) return writePdf(state, c);
            // Free memory goes back first, so that what the writing takes
            // counts even where the heap had room for it.
            malloc_trim(0);
            (*peak)[0] = bench::addedPeakBytes([&state, &c] { writePdf(state, c); });
          },
      .baseline =
          [&state, argv, peak] {
            if (argv.empty()) return;
            const bench::ChildRun child = bench::runMeasured(argv);
            if (child.status != 0) state.SkipWithError((argv.front() + " failed").c_str());
            (*peak)[1] = child.peakBytes;
          },
  };
  if (memory) {
    sides.peakBytes = [peak](bench::Side side) {
      return (*peak)[side == bench::Side::Program ? 0 : 1];
    };
  }
  return sides;
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("PdfHandicapCards",
              [](benchmark::State& s) { return pdfOfCards(s, bench::big::Players, false); });
  bench::pair("PdfHandicapCardsMemory",
              [](benchmark::State& s) { return pdfOfCards(s, static_cast<int>(s.range(0)), true); })
      ->Arg(1000)
      ->Arg(bench::big::Players)
      ->Repetitions(3);
  return true;
}();

}  // namespace
