// The viewer on a large work file, through SHOW_FILE on a headless terminal:
// opening it and going to its end, and a search for a text it does not hold,
// each beside the plain work on the same mapped file (counting the line feeds
// with memchr; memmem, or a Boyer-Moore-Horspool search that folds the case). Every
// iteration runs the viewer and then the plain work, each timed and measured
// on its own; the counters give the plain time, the ratio and the peak memory
// each added (the peak resident size after resetting it). The file is run at
// two sizes, ten times apart: the viewer's memory stays the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "child.h"
#include "data/app.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "reports/viewer.h"

namespace {

namespace key = platform::key;

constexpr const char* Missing = "Nowhere Text";

// A club directory with a work file of `mb` megabytes, as the listings write
// them: pages of 56 lines, each page's title in emphasis tokens, a form feed
// before every page but the first.
struct WorkFile {
  explicit WorkFile(int mb) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairway-viewer-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a directory");
    dir = tmpl;
    path = (dir / "VOR1234.TMP").string();
    std::ofstream out(path, std::ios::binary);
    const std::size_t size = static_cast<std::size_t>(mb) << 20;
    std::string page;
    char row[96];
    std::size_t written = 0;
    for (int number = 1; written < size; ++number) {
      page.clear();
      if (number > 1) page += '\f';
      std::snprintf(row, sizeof row, "\a\x0FSummary Player Listing\a\x10%44s Page %5d\r\n", "",
                    number);
      page += row;
      for (int l = 1; l < 56; ++l) {
        std::snprintf(row, sizeof row, "%7d  Player Name %-24s -12.3  Springfield   %3d\r\n",
                      number * 56 + l, "", l);
        page += row;
        ++lines;
      }
      ++lines;
      out << page;
      written += page.size();
    }
    bytes = written;
  }
  ~WorkFile() { std::filesystem::remove_all(dir); }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  std::filesystem::path dir;
  std::string path;
  std::size_t bytes = 0;
  std::int64_t lines = 0;
};

WorkFile& workFile(int mb) {
  static std::map<int, WorkFile> files;
  return files.try_emplace(mb, mb).first->second;
}

struct Headless {
  explicit Headless(const std::filesystem::path& dir) : app(con, dir) {}
  platform::HeadlessBackend term;
  platform::Clock clock;
  platform::Console con{term, clock};
  data::App app;
};

// The run of f, timed, and the memory it added at its peak (in bytes).
struct Run {
  double seconds;
  double peakBytes;
};
Run measured(const std::function<void()>& f) {
  Run run{};
  run.peakBytes = bench::addedPeakBytes([&] {
    const auto start = std::chrono::steady_clock::now();
    f();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  return run;
}

// The file mapped for the plain work.
struct Mapped {
  explicit Mapped(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    size = static_cast<std::size_t>(st.st_size);
    data = static_cast<const char*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    ::close(fd);
  }
  ~Mapped() { ::munmap(const_cast<char*>(data), size); }
  const char* data;
  std::size_t size;
};

char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Boyer-Moore-Horspool without regard to the letter case, its shifts in a
// table of the 256 bytes.
const char* foldedSearch(const char* text, std::size_t size, std::string_view what) {
  const std::size_t m = what.size();
  std::size_t shift[256];
  std::fill(std::begin(shift), std::end(shift), m);
  for (std::size_t i = 0; i + 1 < m; ++i) {
    for (int c = 0; c < 256; ++c) {
      if (fold(static_cast<char>(c)) == fold(what[i])) shift[c] = m - 1 - i;
    }
  }
  for (std::size_t at = 0; at + m <= size;
       at += shift[static_cast<unsigned char>(text[at + m - 1])]) {
    std::size_t i = m;
    while (i > 0 && fold(text[at + i - 1]) == fold(what[i - 1])) --i;
    if (i == 0) return text + at;
  }
  return nullptr;
}

// Runs the viewer and the plain work in turn each iteration.
void compare(benchmark::State& state, const WorkFile& file, const std::function<void()>& viewer,
             const std::function<void()>& plain) {
  double viewerPeak = 0, plainPeak = 0, plainSeconds = 0, viewerSeconds = 0;
  for (auto _ : state) {
    const Run v = measured(viewer);
    const Run p = measured(plain);
    state.SetIterationTime(v.seconds);
    viewerSeconds += v.seconds;
    plainSeconds += p.seconds;
    viewerPeak = std::max(viewerPeak, v.peakBytes);
    plainPeak = std::max(plainPeak, p.peakBytes);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plainSeconds / n * 1000;
  state.counters["ratio"] = viewerSeconds / plainSeconds;
  state.counters["peak_MB"] = viewerPeak / (1 << 20);
  state.counters["plain_peak_MB"] = plainPeak / (1 << 20);
  state.counters["lines"] = static_cast<double>(file.lines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes));
}

void BM_ViewerOpenAndEnd(benchmark::State& state) {
  const WorkFile& file = workFile(static_cast<int>(state.range(0)));
  Headless h(file.dir);
  compare(
      state, file,
      [&] {
        h.term.keys({key::End, key::Esc});
        reports::SHOW_FILE(h.app, file.path);
      },
      [&] {
        const Mapped m(file.path);
        std::int64_t lines = 0;
        for (const char* p = m.data;
             (p = static_cast<const char*>(std::memchr(p, '\n', m.size - (p - m.data)))) != nullptr;
             ++p)
          ++lines;
        benchmark::DoNotOptimize(lines);
      });
}
BENCHMARK(BM_ViewerOpenAndEnd)
    ->Arg(25)
    ->Arg(250)
    ->UseManualTime()
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// Ctrl-S for a text the file does not hold; range(1) 1 with the letter case.
void BM_ViewerSearchNotFound(benchmark::State& state) {
  const WorkFile& file = workFile(static_cast<int>(state.range(0)));
  const bool caseSensitive = state.range(1) == 1;
  Headless h(file.dir);
  const std::string_view what = Missing;
  compare(
      state, file,
      [&] {
        h.term.key(key::ctrl('s')).type(what).key(key::Enter);
        if (caseSensitive) h.term.key(key::Left);
        h.term.keys({key::Enter, key::Esc});
        reports::SHOW_FILE(h.app, file.path);
      },
      [&] {
        const Mapped m(file.path);
        const void* at = nullptr;
        if (caseSensitive) {
          at = ::memmem(m.data, m.size, what.data(), what.size());
        } else {
          at = foldedSearch(m.data, m.size, what);
        }
        benchmark::DoNotOptimize(at);
      });
}
BENCHMARK(BM_ViewerSearchNotFound)
    ->Args({25, 1})
    ->Args({250, 1})
    ->Args({25, 0})
    ->Args({250, 0})
    ->UseManualTime()
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
