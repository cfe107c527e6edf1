// The printer set-up: printers A to D, each a printer model of RP3PNTR.dat
// and a port of RP3PORT.dat, in record 1 of RP3CNFG.dat.
#pragma once

#include <optional>
#include <string>

#include "data/app.h"

namespace reports {

// UPDCNFG: the "Setup Printer/Port" form over record 1, which its first save
// adds. F4 on a field, or a name that is not on file, opens the list.
void UPDCNFG(data::App& app);

// VUPNTR and VUPORT: the lists of printer models ("Select a Printer", with a
// locator) and ports ("Select a Port"), opened at `current`; the name chosen,
// nothing when the list was left.
std::optional<std::string> VUPNTR(data::App& app, const std::string& current);
std::optional<std::string> VUPORT(data::App& app, const std::string& current);

// The model and port fields of printer `letter` ('A' to 'D') in app.CFG.
data::Str<20>& printerModel(data::ConfigRecord& cfg, char letter);
data::Str<4>& printerPort(data::ConfigRecord& cfg, char letter);

// Reads record 1 into app.CFG (blank when there is none yet); true when it exists.
bool readConfig(data::App& app);

}  // namespace reports
