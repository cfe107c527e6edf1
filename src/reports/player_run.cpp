#include "reports/player_run.h"

#include <algorithm>
#include <vector>

#include "data/filemgr.h"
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
  for (data::RecNo r : tagged) {
    if (w.cancelled()) return;
    if (!app.PLAYER.get(r)) continue;
    report.player(w);
  }
  if (w.cancelled()) return;
  if (report.closing) report.closing(w);
  if (!w.finish()) return;
  ROUTE_FILE(app, app.GLO.REPORTFILE.str());
}

}  // namespace reports
