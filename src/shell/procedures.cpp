#include "shell/procedures.h"

#include <map>

#include "handicap/control_form.h"
#include "handicap/game_analysis.h"
#include "handicap/slope_calculator.h"
#include "maintenance/courses.h"
#include "maintenance/players.h"
#include "maintenance/resorts.h"
#include "reports/player_table.h"
#include "scores/scoring.h"

namespace shell {

namespace {

// A table run from a menu works in update mode, whatever a lookup left in
// GLO.ACTION.
Procedure updateMode(void (*table)(data::App&)) {
  return [table](data::App& app) {
    app.GLO.ACTION = data::action::Done;
    table(app);
  };
}

const std::map<std::string_view, Procedure>& procedures() {
  static const std::map<std::string_view, Procedure> table = {
      {"SCOTU", scores::SCOTU},
      {"FINDSCOR", handicap::FINDSCOR},
      {"PLATU", updateMode(maintenance::PLATU)},
      {"RESTU", updateMode(maintenance::RESTU)},
      {"COUTU", maintenance::COUTU},
      {"SCOTUMF", scores::SCOTUMF},
      {"SCORPMEM", reports::SCORPMEM},
      {"COUSEL", maintenance::COUSEL},
      {"CONFE_H", updateMode(handicap::CONFE_H)},
      {"SLOPER", handicap::SLOPER},
  };
  return table;
}

}  // namespace

const Procedure& procedure(const data::App& app, std::string_view name) {
  const Procedure& own = procedures().at(name);
  const auto instead = app.procedures.find(name);
  return instead != app.procedures.end() ? instead->second : own;
}

}  // namespace shell
