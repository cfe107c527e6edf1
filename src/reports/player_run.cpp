#include "reports/player_run.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/filemgr.h"
#include "reports/read_batches.h"
#include "reports/route_file.h"

namespace reports {

namespace {

// Empties the tag list on every way out of a report, an exception included.
class EmptiesTags {
 public:
  explicit EmptiesTags(data::App& app) : app_(app) {}
  ~EmptiesTags() { app_.GLO.TAGLIST.clear(); }
  EmptiesTags(const EmptiesTags&) = delete;
  EmptiesTags& operator=(const EmptiesTags&) = delete;

 private:
  data::App& app_;
};

// Puts a buffer back as it was on every way out.
struct RestoresBuffer {
  std::unique_ptr<data::RecordFileBase::BufferCopy> copy;
  RestoresBuffer() = default;
  ~RestoresBuffer() {
    if (copy) copy->restore();
  }
  RestoresBuffer(const RestoresBuffer&) = delete;
  RestoresBuffer& operator=(const RestoresBuffer&) = delete;
};

}  // namespace

void runPlayerReport(data::App& app, const PlayerReport& report) {
  EmptiesTags emptied(app);
  data::FileScope files(app, "PLAYERRPT");
  if (!files.check(app.PLAYER)) return;
  std::vector<data::RecNo> tagged = app.GLO.TAGLIST.entries();
  if (report.inFileOrder) std::sort(tagged.begin(), tagged.end());

  ReportWriter w(app, report.start);
  if (!w.ok()) return;
  if (report.opening) report.opening(w);
  {
    // A narrow read fills only the named fields, so the others stay blank
    // for the whole run, and the record in hand comes back after it.
    std::optional<data::Fields<data::PlayerRecord>> only;
    RestoresBuffer kept;
    if (!report.fields.empty()) {
      only.emplace(std::span<const std::string_view>(report.fields));
      kept.copy = app.PLAYER.copyBuffer();
      app.PLAYER.clear();
    }
    ReadBatches reads(app);
    if (only) {
      // A batch's players come from one query, in the order of the list.
      std::size_t at = 0;
      while (at < tagged.size()) {
        if (w.cancelled()) return;
        reads.ready();
        const std::size_t n = std::min<std::size_t>(ReadBatches::BatchPlayers, tagged.size() - at);
        at += app.PLAYER.getEach({tagged.data() + at, n}, *only, [&](data::RecNo) {
          reads.read();
          report.player(w);
          return !w.cancelled() && !reads.spent();
        });
      }
    } else {
      for (data::RecNo r : tagged) {
        if (w.cancelled()) return;
        reads.next();
        if (app.PLAYER.get(r)) report.player(w);
      }
    }
  }
  if (w.cancelled()) return;
  if (report.closing) report.closing(w);
  if (!w.finish()) return;
  ROUTE_FILE(app, app.GLO.REPORTFILE.str(), report.title);
}

}  // namespace reports
