// The run every player report follows: the tagged players read by record
// number into PLA, a few hundred at a time inside one read transaction, each
// printed by the report, then the routing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app.h"
#include "reports/print_path.h"
#include "reports/report_writer.h"

namespace reports {

struct PlayerReport {
  std::function<void(ReportWriter&)> opening;  // before the first player
  std::function<void(ReportWriter&)> player;   // one tagged player, in PLA
  std::function<void(ReportWriter&)> closing;  // after the last player
  // What the fresh work file starts with; one carriage return if none.
  ReportWriter::Start start = {};
  // The tagged players in the order of the player file instead of the order
  // they were tagged.
  bool inFileOrder = false;
  // The report's name, which its print job and its PDF are titled with.
  std::string title = DefaultTitle;
  // The player fields the report uses, by name; every field when empty. A
  // report that names them reads only those, the rest of PLA blank.
  std::vector<std::string_view> fields = {};
};

// Prints `report` over GLO.TAGLIST (in list order, or in file order when the
// report asks) through one ReportWriter; a tagged record that cannot be read
// is left out. PLA is as it was before the run when the report names its
// fields, and holds the last player read otherwise. Esc or Ctrl-Esc, looked for between players,
// ends the run without routing. The report is routed with ROUTE_FILE, and GLO.TAGLIST is empty
// afterwards by whatever way the run ends. The report procedure opens the other files it reads
// beforehand.
void runPlayerReport(data::App& app, const PlayerReport& report);

}  // namespace reports
