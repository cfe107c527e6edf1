// The copy engine under the print and disk roads: a page range of a report
// file, as many copies as asked, each printer token replaced by the control
// string of the chosen printer model, into a destination (a file or a print
// job). No screen here: progress and cancelling come through hooks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace reports {

// Where the copied bytes go.
class Sink {
 public:
  virtual ~Sink() = default;
  // False when the destination took nothing more.
  virtual bool write(std::string_view bytes) = 0;
};

// The control string written for each token code (BEL and the code byte).
using ControlStrings = std::array<std::string, 256>;

// The bytes written when the user stops a print: CR, LF, LF, "((Cancelled))",
// CR, LF, the byte 18 and a form feed.
extern const std::string_view CancelBytes;

struct ByteRange {
  std::uint64_t begin = 0, end = 0;
  bool operator==(const ByteRange&) const = default;
};

// Pages `from` to `to` of a report of `pages` pages: from byte 0 when from is
// below 2, else after the (from - 1)-th page break; to the end when to is 0
// or the page count, else up to and with the to-th page break. A page break
// is a form feed that does not follow a BEL.
ByteRange pageRange(std::string_view text, std::int32_t from, std::int32_t to, std::int32_t pages);

struct CopyHooks {
  // After each block: the percent done of the whole job (every copy).
  std::function<void(int percent)> progress;
  // After each block: true when the user chose to stop.
  std::function<bool()> stop;
};

enum class CopyResult { Done, Stopped, Failed };

// The report is read in blocks of this many bytes; a token cut by a block's
// end is still one token.
inline constexpr std::size_t BlockSize = 64 * 1024;

// Copies the range of `text` `copies` times into `sink`, block by block.
// Stopped: the cancel bytes were written after the block in progress.
// Failed: the sink refused a write.
CopyResult copyReport(std::string_view text, ByteRange range, int copies,
                      const ControlStrings& controls, Sink& sink, const CopyHooks& hooks,
                      std::size_t blockSize = BlockSize);

// The widest line of the range in print columns (tokens and carriage
// returns take none), for a printer that lays out plain text itself.
int widestLine(std::string_view text, ByteRange range);

}  // namespace reports
