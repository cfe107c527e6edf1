// The set-up form, 12 rows by 44 columns:
//
//   row  col  what
//    2   14   "Setup Printer/Port"
//    4    3   "Printer", "Model" (8), "Port" (31)
//   5-8   5   A to D; the model (20) at 8, the port (4) at 31
//   10    8   message line (30 positions)
//   11    3   "F4" "Lookup"
#include "reports/printer_setup.h"

#include <cctype>
#include <iterator>

#include "platform/keys.h"
#include "ui/bind.h"
#include "ui/browse.h"
#include "ui/form.h"

namespace reports {

namespace key = platform::key;
using platform::Outcome;

data::Str<20>& printerModel(data::ConfigRecord& cfg, char letter) {
  switch (letter) {
    case 'B':
      return cfg.PNTRB;
    case 'C':
      return cfg.PNTRC;
    case 'D':
      return cfg.PNTRD;
    default:
      return cfg.PNTRA;
  }
}

data::Str<4>& printerPort(data::ConfigRecord& cfg, char letter) {
  switch (letter) {
    case 'B':
      return cfg.PORTB;
    case 'C':
      return cfg.PORTC;
    case 'D':
      return cfg.PORTD;
    default:
      return cfg.PORTA;
  }
}

bool readConfig(data::App& app) {
  if (app.RP3CNFG.get(data::RecNo{1})) return true;
  app.RP3CNFG.clear();
  return false;
}

namespace {

constexpr char Letters[] = {'A', 'B', 'C', 'D'};

bool modelOnFile(data::App& app, const std::string& id) {
  app.PRN.ID = id;
  return app.RP3PNTR.get(data::PrinterRecord::PNTR_KEY);
}

bool portOnFile(data::App& app, const std::string& name) {
  app.POR.NAME = name;
  return app.RP3PORT.get(data::PortRecord::PORT_KEY);
}

// A lookup list: the table in lookup mode, the record chosen in the buffer.
bool lookup(data::App& app, platform::Window& win, data::RecordFileBase& file,
            ui::BrowseSpec spec) {
  ui::Browse table(app, win, file, std::move(spec));
  return table.run(true) == ui::Browse::Result::Chosen;
}

}  // namespace

std::optional<std::string> VUPNTR(data::App& app, const std::string& current) {
  platform::Window win(app.con.screen(), 5, 44, 15, 30, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 8, "Select a Printer", platform::palette::Title);
  win.put(14, 3, "Locate:");
  ui::BrowseSpec spec;
  spec.procName = "VUPNTR";
  spec.key = data::PrinterRecord::PNTR_KEY;
  spec.rows = 10;
  spec.listRow = 3;
  spec.listCol = 4;
  spec.listWidth = 22;
  spec.locatorMax = 18;
  spec.locatorRow = 14;
  spec.locatorCol = 11;
  spec.locate = [&app](const std::string& text) { app.PRN.ID = text; };
  spec.rowText = [&app] { return " " + app.PRN.ID.str(); };
  app.PRN.ID = current;
  if (!lookup(app, win, app.RP3PNTR, std::move(spec))) return std::nullopt;
  return app.PRN.ID.str();
}

std::optional<std::string> VUPORT(data::App& app, const std::string& current) {
  platform::Window win(app.con.screen(), 8, 56, 10, 19, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 4, "Select a Port", platform::palette::Title);
  ui::BrowseSpec spec;
  spec.procName = "VUPORT";
  spec.key = data::PortRecord::PORT_KEY;
  spec.rows = 6;
  spec.listRow = 4;
  spec.listCol = 6;
  spec.listWidth = 8;
  spec.rowText = [&app] { return "  " + app.POR.NAME.str(); };
  app.POR.NAME = current;
  if (!lookup(app, win, app.RP3PORT, std::move(spec))) return std::nullopt;
  return app.POR.NAME.str();
}

void UPDCNFG(data::App& app) {
  app.GLO.ACTION = readConfig(app) ? data::action::Change : data::action::Add;

  platform::Window win(app.con.screen(), 6, 19, 12, 44, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 14, "Setup Printer/Port", platform::palette::Title);
  platform::drawLabels(win, {{4, 3, "Printer"}, {4, 12, "Model"}, {4, 31, "Port"}});
  platform::drawLabels(win, {{11, 3, "F4"}, {11, 6, "Lookup"}});
  platform::drawLabels(win, {{9, 3, "PDF paper:"}, {9, 17, "(A = A4, L = US Letter)"}});

  ui::Form::Spec spec{"UPDCNFG", 10, 8};
  // Record 1 is the one every print reads: a first save that another
  // station made meanwhile is a change, not a second record.
  spec.addAs = 1;
  ui::Form form(app, win, app.RP3CNFG, spec);
  auto& f = form.fields();
  // Field 2i is printer i's model, 2i + 1 its port.
  for (int i = 0; i < 4; ++i) {
    const char letter = Letters[i];
    win.put(5 + i, 5, std::string(1, letter));
    data::Str<20>& model = printerModel(app.CFG, letter);
    data::Str<4>& port = printerPort(app.CFG, letter);
    const int modelField = f.entry(5 + i, 8, ui::bind(model), [&app, &f, &model, &port, i] {
      const bool required = i == 0;
      if (model.blank()) {
        if (required) {
          app.con.beep();
          return Outcome::stay();
        }
        port = "";
        f.setSkipped(2 * i + 1, true);
        return Outcome::next();
      }
      f.setSkipped(2 * i + 1, false);
      if (modelOnFile(app, model.str())) return Outcome::next();
      if (auto chosen = VUPNTR(app, model.str())) {
        model = *chosen;
        return Outcome::next();
      }
      app.con.beep();
      return Outcome::stay();
    });
    f.entry(5 + i, 31, ui::bind(port), [&app, &port, required = i == 0] {
      if (port.blank()) {
        if (!required) return Outcome::next();
        app.con.beep();
        return Outcome::stay();
      }
      if (portOnFile(app, port.str())) return Outcome::next();
      if (auto chosen = VUPORT(app, port.str())) {
        port = *chosen;
        return Outcome::next();
      }
      app.con.beep();
      return Outcome::stay();
    });
    f.setSkipped(modelField + 1, i > 0 && model.blank());
  }
  // The paper of a PDF copy, where the locale names none: A4 unless L.
  f.entry(9, 14, ui::bind(app.CFG.PAPER), [&app] {
    const char c = static_cast<char>(std::toupper(
        static_cast<unsigned char>(app.CFG.PAPER.blank() ? 'A' : app.CFG.PAPER.str().front())));
    if (c != 'A' && c != 'L') {
      app.con.beep();
      return Outcome::stay();
    }
    app.CFG.PAPER = std::string(1, c);
    return Outcome::next();
  });
  form.onKey({key::F4}, [&app, &f](int) {
    const int field = f.current();
    if (field >= 2 * static_cast<int>(std::size(Letters))) return Outcome::stay();
    const char letter = Letters[field / 2];
    if (field % 2 == 0) {
      data::Str<20>& model = printerModel(app.CFG, letter);
      if (auto chosen = VUPNTR(app, model.str())) model = *chosen;
    } else {
      data::Str<4>& port = printerPort(app.CFG, letter);
      if (auto chosen = VUPORT(app, port.str())) port = *chosen;
    }
    return Outcome::stay();
  });
  form.run();
}

}  // namespace reports
