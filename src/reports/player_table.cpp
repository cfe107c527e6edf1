#include "reports/player_table.h"

#include <array>
#include <string>

#include "data/filemgr.h"
#include "platform/keys.h"
#include "reports/analysis.h"
#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/revision.h"
#include "reports/scorecard.h"
#include "screens/courses.h"
#include "ui/browse.h"
#include "ui/tag_keys.h"

namespace reports {

namespace {

namespace key = platform::key;

// A report key of the right half, Alt-F1 to Alt-F6 in table order: its
// text, the report it runs, whether the course pop-up comes first and
// whether stale handicaps are offered a revision first.
struct ReportKey {
  const char* text;
  void (*run)(data::App&);
  bool courseFirst = false;
  bool revisionFirst = false;
};

const std::array<ReportKey, 6> kReportKeys = {{
    {"Print Player Demographics", PLAYRLST},
    {"Print Player Analysis Report", SCORP_A},
    {"Print Handicap Cards", PLAHCARD, false, true},
    {"Print Player Course Handicaps", PLAHR_CH},
    {"Print Player Summary Listing", PLALST, false, true},
    {"Print Score Card", PLASCARD, true},
}};

constexpr int FirstKeyRow = 5;

// The row of the table: the tag marker, then "Last, First" in 27 positions.
std::string rowText(const data::App& app) {
  const data::PlayerRecord& p = app.PLA;
  return ui::tagMarker(app.GLO.TAGLIST, app.PLAYER.pointer()) +
         platform::padOrCut(p.LASTNAME.str() + ", " + p.FIRSTNAME.str(), 27);
}

// Runs a report with the record action kept, then repaints the table, which
// shows no markers any more: every report empties the tag list.
void runReport(data::App& app, ui::Browse& table, const ReportKey& r) {
  const std::uint8_t action = app.GLO.ACTION;
  if (r.courseFirst) screens::POPCRSE(app);
  if (r.revisionFirst) offerRevision(app);
  r.run(app);
  app.GLO.ACTION = action;
  table.reload();
}

}  // namespace

void SCORPMEM(data::App& app) {
  data::FileScope files(app, "SCORPMEM");
  if (!files.check(app.PLAYER)) return;

  platform::Window win(app.con.screen(), 1, 1, 16, 80, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 11, "Player Table", platform::palette::Title);
  win.put(2, 42, "Tag the Players for Reporting", platform::palette::Title);
  for (std::size_t i = 0; i < kReportKeys.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    win.put(FirstKeyRow + n - 1, 38, "Alt-F" + std::to_string(n), platform::palette::Title);
    win.put(FirstKeyRow + n - 1, 45, kReportKeys[i].text);
  }
  win.put(15, 4, "Selector:");

  ui::BrowseSpec spec;
  spec.procName = "SCORPMEM";
  spec.key = data::PlayerRecord::NAMEKEY;
  spec.rows = 10;
  spec.listRow = 4;
  spec.listCol = 2;
  spec.listWidth = 28;
  spec.markCol = 30;
  spec.locatorMax = 15;
  spec.locatorRow = 15;
  spec.locatorCol = 14;
  spec.locate = [&app](const std::string& text) { app.PLA.LASTNAME = text; };
  spec.rowText = [&app] { return rowText(app); };

  ui::Browse table(app, win, app.PLAYER, spec);
  table.onKey([&app, &table](int k) {
    for (std::size_t i = 0; i < kReportKeys.size(); ++i) {
      if (k != key::altF(static_cast<int>(i) + 1)) continue;
      runReport(app, table, kReportKeys[i]);
      return true;
    }
    return ui::tagKey(app, app.GLO.TAGLIST, table, k);
  });
  table.run(false);
}

}  // namespace reports
