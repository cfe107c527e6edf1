/*
 * Picks a byte range of a report by its page breaks and streams it to a sink, copy by copy and
 * block by block, with each printer token replaced by its control string. A token is a BEL and the
 * code byte after it; the scans step over that byte, so a code that equals a form feed or a
 * newline does not count as layout.
 */
#include "reports/copy_engine.h"

#include <algorithm>
#include <cstring>

#include "platform/report_file.h"

namespace reports {

using platform::report::Bel;
using platform::report::FormFeed;

const std::string_view CancelBytes{"\r\n\n((Cancelled))\r\n\x12\f", 20};

ByteRange pageRange(std::string_view text, std::int32_t from, std::int32_t to, std::int32_t pages) {
  const std::uint64_t n = text.size();
  ByteRange r{0, n};
  // Pages 2 to 3 of 5 give start break 1 and end break 3: the range begins after the first form
  // feed and ends with the third.
  const std::int64_t startBreak = from >= 2 ? from - 1 : 0;
  const std::int64_t endBreak = to == 0 || to == pages ? 0 : to;
  // Until the start break is found the range is empty, so a first page past the end selects
  // nothing.
  if (startBreak > 0) r.begin = n;
  std::int64_t breaks = 0;
  for (std::uint64_t i = 0; i < n && (breaks < startBreak || breaks < endBreak); ++i) {
    if (text[i] == Bel) {
      ++i;
    } else if (text[i] == FormFeed) {
      ++breaks;
      if (breaks == startBreak) r.begin = i + 1;
      if (breaks == endBreak) r.end = i + 1;
    }
  }
  // Pages 4 to 2 would put the end before the beginning; this makes the range empty.
  r.end = std::max(r.end, r.begin);
  return r;
}

namespace {

// Translates one block: text runs as they are, each token as its control
// string. `pendingBel` carries a BEL that ended the block before.
void translate(std::string_view block, const ControlStrings& controls, bool& pendingBel,
               std::string& out) {
  std::size_t i = 0;
  // The first byte here is the code of a BEL that ended the block before. An empty block leaves
  // the flag set.
  if (pendingBel && !block.empty()) {
    out += controls[static_cast<unsigned char>(block[0])];
    pendingBel = false;
    i = 1;
  }
  while (i < block.size()) {
    const void* hit = std::memchr(block.data() + i, Bel, block.size() - i);
    if (hit == nullptr) {
      out.append(block.data() + i, block.size() - i);
      return;
    }
    const std::size_t bel = static_cast<std::size_t>(static_cast<const char*>(hit) - block.data());
    out.append(block.data() + i, bel - i);
    if (bel + 1 < block.size()) {
      out += controls[static_cast<unsigned char>(block[bel + 1])];
      i = bel + 2;
    } else {
      pendingBel = true;
      return;
    }
  }
}

}  // namespace

CopyResult copyReport(std::string_view text, ByteRange range, int copies,
                      const ControlStrings& controls, Sink& sink, const CopyHooks& hooks,
                      std::size_t blockSize) {
  const std::uint64_t size = text.size();
  const std::uint64_t total = size * static_cast<std::uint64_t>(std::max(copies, 1));
  std::string out;
  out.reserve(blockSize * 2);
  for (int copy = 1; copy <= copies; ++copy) {
    // Reset for each copy, so a BEL at the very end of the range does not take the next copy's
    // first byte as its code.
    bool pendingBel = false;
    for (std::uint64_t pos = range.begin; pos < range.end;) {
      const std::uint64_t end = std::min<std::uint64_t>(pos + blockSize, range.end);
      out.clear();
      translate(text.substr(pos, end - pos), controls, pendingBel, out);
      if (!out.empty() && !sink.write(out)) return CopyResult::Failed;
      pos = end;
      if (hooks.progress) {
        // Two copies of 1000 bytes, 500 into the second: 1500 * 100 / 2000 = 75.
        const std::uint64_t done = pos + static_cast<std::uint64_t>(copy - 1) * size;
        hooks.progress(total == 0 ? 100 : static_cast<int>(done * 100 / total));
      }
      if (hooks.stop && hooks.stop()) {
        return sink.write(CancelBytes) ? CopyResult::Stopped : CopyResult::Failed;
      }
    }
  }
  return CopyResult::Done;
}

int widestLine(std::string_view text, ByteRange range) {
  int widest = 0;
  int width = 0;
  for (std::uint64_t i = range.begin; i < range.end; ++i) {
    const char c = text[i];
    if (c == Bel) {
      ++i;
    } else if (c == '\n' || c == FormFeed) {
      width = 0;
    } else if (c != '\r') {
      widest = std::max(widest, ++width);
    }
  }
  return widest;
}

}  // namespace reports
