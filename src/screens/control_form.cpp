// The form, inside a frame of 61 columns (rows and columns of the frame):
//
//   row  col  what
//    2   15   "Fairway Scorebook Control Defaults"
//    6    3   "Trend Handicapping"
//    7    9   "Number of Rounds Required for Scoring:", entry (48, 2 digits)
//    8   10   "Number of Scores Used in Calculation:", entry (48, 2 digits)
//    9   24   "Percent of Scores Used:", entry (48, ##9.99), "%" (54)
//   11   17   message line (30 positions)
#include "screens/control_form.h"

#include "data/app.h"
#include "data/filemgr.h"
#include "platform/picture.h"
#include "ui/bind.h"
#include "ui/form.h"

namespace screens {

using platform::Outcome;

namespace {

const platform::Picture kCount = platform::Picture::number(2, 0, false);
const platform::Picture kPercent = platform::Picture::number(6, 2, false);

constexpr data::RecNo ControlRecord = 1;

}  // namespace

void CONFE_H(data::App& app) {
  data::FileScope files(app, "CONFE_H");
  if (!files.check(app.CONTROL)) return;
  bool deletionRefused = app.GLO.ACTION == data::action::Delete;
  const bool exists = app.CONTROL.get(ControlRecord);
  if (!exists) app.CONTROL.clear();
  app.GLO.ACTION = exists ? data::action::Change : data::action::Add;

  platform::Window win(app.con.screen(), 5, 10, 12, 61, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 15, "Fairway Scorebook Control Defaults", platform::palette::Title);
  platform::drawLabels(win, {{6, 3, "Trend Handicapping"},
                             {7, 9, "Number of Rounds Required for Scoring:"},
                             {8, 10, "Number of Scores Used in Calculation:"},
                             {9, 24, "Percent of Scores Used:"},
                             {9, 54, "%"}});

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
}

}  // namespace screens
