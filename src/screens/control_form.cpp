// The form, inside a frame of 61 columns (rows and columns of the frame):
//
//   row  col  what
//    2   15   "Fairway Scorebook Control Defaults"
//    6    3   "Trend Handicapping"
//    7    9   "Number of Rounds Required for Scoring:", entry (48, 2 digits)
//    8   10   "Number of Scores Used in Calculation:", entry (48, 2 digits)
//    9   24   "Percent of Scores Used:", entry (48, ##9.99), "%" (54)
//   11   17   message line (30 positions)
//   13    3   "Handicap Rules"
//   14    3   "Rules:", entry (10, C or W), the rules' name (12, 21), the
//             choices (36)
//   16    3   "Printed indexes:", entry (20, S or G), the choice's name (22,
//             20), the choices (43)
#include "screens/control_form.h"

#include <cctype>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/filemgr.h"
#include "data/saving.h"
#include "handicap/recalc.h"
#include "platform/picture.h"
#include "ui/ask_ok.h"
#include "ui/bind.h"
#include "ui/form.h"

namespace screens {

using platform::Outcome;

namespace {

const platform::Picture kCount = platform::Picture::number(2, 0, false);
const platform::Picture kPercent = platform::Picture::number(6, 2, false);

constexpr data::RecNo ControlRecord = 1;

// A field of two choices, each shown and typed as its letter: `first` for
// the value 0, `second` for the value 1.
platform::Binding bindChoice(std::uint8_t& value, char first, char second) {
  platform::Binding b;
  b.width = 1;
  b.show = [&value, first, second] { return std::string(1, value == 1 ? second : first); };
  b.store = [&value, first, second](std::string_view typed) {
    const char c = typed.empty() ? ' ' : static_cast<char>(std::toupper(typed.front()));
    if (c != first && c != second) return false;
    value = c == second ? 1 : 0;
    return true;
  };
  b.accepts = [first, second](int ch) {
    return std::toupper(ch) == first || std::toupper(ch) == second;
  };
  return b;
}

const char* rulesName(std::uint8_t rules) {
  return rules == data::ControlRecord::WorldRules ? "World Handicap System" : "Classic USGA rules";
}

const char* printedIndexName(std::uint8_t printed) {
  return printed == data::ControlRecord::AsGolfersRead ? "As golfers read them" : "As stored";
}

// Every player's number, in number order.
std::vector<std::int16_t> everyPlayer(data::App& app) {
  std::vector<std::int16_t> players;
  app.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
  while (app.PLAYER.next()) players.push_back(app.PLA.NUMBER);
  return players;
}

}  // namespace

bool recalculateEveryPlayer(data::App& app) {
  data::FileScope files(app, "RECALALL");
  if (!files.check(app.PLAYER) || !files.check(app.SCORES)) return false;
  const std::vector<std::int16_t> players = everyPlayer(app);
  const data::PlayerRecord kept = app.PLA;

  platform::Window win(app.con.screen(), 10, 22, 7, 37, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 8, "Recalculating players", platform::palette::Title);
  win.put(6, 9, "(Press ESC to Stop)");
  app.con.screen().hideCursor();
  bool whole = true;
  for (std::size_t i = 0; i < players.size(); ++i) {
    win.put(4, 4,
            platform::padOrCut(
                "Player " + std::to_string(i + 1) + " of " + std::to_string(players.size()), 30));
    app.con.refresh();
    // Each player in a transaction of his own: one stopped is as he was.
    const data::Saved done = data::atomically(app, [&app, p = players[i]] {
      handicap::recalculateWithRounds(app, p);
      return true;
    });
    if (done != data::Saved::Done || ui::stopKeyWaiting(app.con)) {
      whole = i + 1 == players.size() && done == data::Saved::Done;
      break;
    }
  }
  app.PLA = kept;
  return whole;
}

void CONFE_H(data::App& app) {
  data::FileScope files(app, "CONFE_H");
  if (!files.check(app.CONTROL)) return;
  bool deletionRefused = app.GLO.ACTION == data::action::Delete;
  const bool exists = app.CONTROL.get(ControlRecord);
  if (!exists) app.CONTROL.clear();
  app.GLO.ACTION = exists ? data::action::Change : data::action::Add;

  platform::Window win(app.con.screen(), 5, 10, 17, 61, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 15, "Fairway Scorebook Control Defaults", platform::palette::Title);
  platform::drawLabels(win, {{6, 3, "Trend Handicapping"},
                             {7, 9, "Number of Rounds Required for Scoring:"},
                             {8, 10, "Number of Scores Used in Calculation:"},
                             {9, 24, "Percent of Scores Used:"},
                             {9, 54, "%"},
                             {13, 3, "Handicap Rules"},
                             {14, 3, "Rules:"},
                             {14, 36, "(C = Classic, W = World)"},
                             {16, 3, "Printed indexes:"},
                             {16, 43, "(S or G)"}});
  const std::uint8_t openedRules = app.CON.RULES;

  ui::Form::Spec spec{"CONFE_H", 11, 17};
  // The only record the trend calculation reads, whatever record numbers
  // the file has used before.
  spec.addAs = ControlRecord;
  ui::Form form(app, win, app.CONTROL, spec);
  auto& f = form.fields();
  f.entry(7, 48, ui::bind(app.CON.ROUNDSREQ, kCount));
  f.entry(8, 48, ui::bind(app.CON.SCORESUSED, kCount), [&app] {
    if (app.CON.ROUNDSREQ < app.CON.SCORESUSED) {
      app.con.beep();
      app.X_T.NOTE = ScoresOverRounds;
      return Outcome::stay();
    }
    app.X_T.NOTE = "";
    return Outcome::next();
  });
  f.entry(9, 48, ui::bind(app.CON.PERCENT, kPercent));
  f.entry(14, 10, bindChoice(app.CON.RULES, 'C', 'W'));
  f.display(14, 12, [&app] { return platform::padOrCut(rulesName(app.CON.RULES), 21); });
  f.entry(16, 20, bindChoice(app.CON.PRINTEDINDEX, 'S', 'G'));
  f.display(16, 22,
            [&app] { return platform::padOrCut(printedIndexName(app.CON.PRINTEDINDEX), 20); });
  // A deletion asked for by the caller is refused as the form opens, in
  // place of its mode's message.
  f.onRefresh([&app, &deletionRefused] {
    if (!deletionRefused) return;
    app.GLO.MESSAGE = NoDeletion;
    deletionRefused = false;
  });
  form.onKey({DeleteKey}, [&app](int) {
    app.con.beep();
    app.GLO.MESSAGE = NoDeletion;
    return Outcome::stay();
  });
  form.run();
  if (app.GLO.ACTION == data::action::Done && app.CON.RULES != openedRules &&
      ui::ASK_OK(app.con, RecalculateQuestion)) {
    recalculateEveryPlayer(app);
  }
}

}  // namespace screens
