#include "shell/procedures.h"

#include <map>

#include "reports/course_hcp_table.h"
#include "reports/player_table.h"
#include "reports/revision.h"
#include "screens/backup.h"
#include "screens/conditions.h"
#include "screens/control_form.h"
#include "screens/courses.h"
#include "screens/game_analysis.h"
#include "screens/players.h"
#include "screens/resorts.h"
#include "screens/scores/scoring.h"
#include "screens/slope_calculator.h"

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
      {"SCOTU", screens::SCOTU},
      {"FINDSCOR", screens::FINDSCOR},
      {"PLATU", updateMode(screens::PLATU)},
      {"RESTU", updateMode(screens::RESTU)},
      {"COUTU", screens::COUTU},
      {"SCOTUMF", screens::SCOTUMF},
      {"SCORPMEM", reports::SCORPMEM},
      {"COUSEL", reports::COUSEL},
      {"CONFE_H", updateMode(screens::CONFE_H)},
      {"SLOPER", screens::SLOPER},
      {"REVISE", reports::REVISE},
      {"BACKUP", screens::BACKUP},
      {"RESTORE", screens::RESTORE},
      {"PCCTU", screens::PCCTU},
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
