#include "screens/resorts.h"

#include <string>
#include <vector>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "platform/keys.h"
#include "screens/lookups.h"
#include "ui/bind.h"
#include "ui/browse.h"
#include "ui/form.h"

namespace screens {

using platform::Outcome;
namespace key = platform::key;

namespace {

// The form is the table's right box on its own: the same rows, every column
// this much further left.
constexpr int kFormShift = 30;
constexpr int kMemoLine = 35;

// A value of the resort pane and the field that edits it on the form, at the
// table's row and column.
struct Place {
  int row, col;
  platform::Binding binding;
};

std::vector<Place> resortPlaces(data::ResortRecord& r) {
  return {
      {7, 48, ui::bind(r.NAME)},
      {8, 48, ui::bind(r.ADDRESS1)},
      {9, 48, ui::bind(r.ADDRESS2)},
      {10, 48, ui::bind(r.CITY)},
      {10, 64, ui::bind(r.STATE)},
      {10, 67, ui::bind(r.ZIP, platform::pictures::Zip)},
      {12, 65, ui::bind(r.INFOPHONE, platform::pictures::Phone)},
      {13, 65, ui::bind(r.TEEPHONE, platform::pictures::Phone)},
      {15, 48, ui::bind(r.TEACHPRO)},
      {16, 48, ui::bind(r.TOURPRO)},
      {18, 45, ui::bindArea(r.AMENITIES, 2, kMemoLine)},
  };
}

// Prompts of the resort pane, `shift` columns left of the table's.
void drawPaneLabels(platform::Window& win, int shift) {
  static constexpr platform::Label labels[] = {
      {5, 62, "Resort Number:"},
      {7, 34, " Club/Resort:"},
      {8, 39, "Address:"},
      {10, 34, " City,ST,Zip:"},
      {12, 32, "  Main Information Phone Number:"},
      {13, 40, "Starting Tee Time Phone:"},
      {15, 34, "Teaching Pro:"},
      {16, 34, "PGA Tour Pro:"},
      {18, 33, "Amentities:"},
  };
  for (const platform::Label& l : labels) win.put(l.row, l.col - shift, l.text);
}

// The resort number as it heads the pane and the form.
constexpr int kNumberRow = 5, kNumberCol = 77;

}  // namespace

void RESTU(data::App& app) {
  data::FileScope files(app, "REStu");
  if (!files.check(app.RESORTS)) return;
  const bool lookup = app.GLO.ACTION == data::action::Lookup;

  platform::Window win(app.con.screen(), 1, 1, 22, 80, platform::Frame::None,
                       platform::palette::Window);
  win.box(1, 1, 22, 30, platform::Frame::Double);
  win.box(1, 31, 22, 50, platform::Frame::Double);
  win.put(3, 9, "Resort Listing", platform::palette::Title);
  win.put(20, 2, "Selector:");
  win.put(3, 41, "Update Resort/Club Information", platform::palette::Title);
  drawPaneLabels(win, 0);

  std::vector<Place> pane = resortPlaces(app.RES);
  ui::BrowseSpec spec;
  spec.procName = "RESTU";
  spec.key = data::ResortRecord::NAMEKEY;
  spec.rows = 13;
  spec.listRow = 6;
  spec.listCol = 2;
  spec.listWidth = 28;
  spec.markCol = 30;
  spec.locatorMax = 28;
  spec.locatorRow = 21;
  spec.locatorCol = 2;
  spec.locate = [&app](const std::string& text) { app.RES.NAME = text; };
  spec.rowText = [&app] { return app.RES.NAME.str(); };
  spec.pane = [&app, &win, &pane] {
    win.put(kNumberRow, kNumberCol, platform::pictures::Number3.format(app.RES.NUMBER));
    for (const Place& p : pane) platform::putField(win, p.row, p.col, p.binding, p.binding.show());
  };

  ui::Browse table(app, win, app.RESORTS, spec);
  table.form([&app] { RESFE(app); });
  table.numberInserts(data::ResortRecord::NUMBERKEY, app.RES.NUMBER);
  table.run(lookup);
}

void RESFE(data::App& app) {
  data::FileScope files(app, "RESfe");
  if (!files.check(app.RESORTS) || !files.check(app.COURSES)) return;
  if (app.GLO.ACTION == data::action::Add && app.RES.NUMBER == 0) {
    platform::messageBox(app.con, {"Every resort number is in use."});
    return;
  }

  platform::Window win(app.con.screen(), 1, 1 + kFormShift, 22, 50, platform::Frame::Double,
                       platform::palette::Window);
  win.put(3, 10, "Update Resort/Club Information", platform::palette::Title);
  drawPaneLabels(win, kFormShift);

  ui::Form::Spec spec;
  spec.procName = "RESFE";
  spec.messageRow = 21;
  spec.messageCol = 12;
  ui::Form form(app, win, app.RESORTS, spec);
  auto& f = form.fields();
  f.display(kNumberRow, kNumberCol - kFormShift,
            [&app] { return platform::pictures::Number3.format(app.RES.NUMBER); });
  std::vector<Place> places = resortPlaces(app.RES);
  for (std::size_t i = 0; i < places.size(); ++i) {
    Place& p = places[i];
    platform::FieldEngine::Rule rule;
    if (i == 0) {
      rule = [&app] {
        // The course screens that follow work on this resort.
        app.GLO.SELRESORT = app.RES.NUMBER;
        return Outcome::next();
      };
    }
    f.entry(p.row, p.col - kFormShift, std::move(p.binding), std::move(rule));
  }
  form.watch([&app] { return std::string(app.RES.AMENITIES.raw()); });
  form.beforeDelete([&app] {
    app.COU.RESORTNO = app.RES.NUMBER;
    return RESRIRP(app);
  });
  form.run();
}

void RESTUQK(data::App& app) {
  data::FileScope files(app, "REStuqk");
  if (!files.check(app.RESORTS)) return;

  platform::Window win(app.con.screen(), 1, 23, 21, 36, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 12, "Resort Look-UP", platform::palette::Title);
  win.put(5, 3, "(Enter Partial Resort Name Key)");
  win.put(7, 3, "Num  Resort Name");

  ui::BrowseSpec spec;
  spec.procName = "RESTUQK";
  spec.key = data::ResortRecord::NAMEKEY;
  spec.rows = 13;
  spec.listRow = 8;
  spec.listCol = 3;
  spec.listWidth = 32;
  spec.markCol = 36;
  spec.locatorMax = 28;
  spec.locatorRow = 4;
  spec.locatorCol = 5;
  spec.locate = [&app](const std::string& text) { app.RES.NAME = text; };
  spec.rowText = [&app] {
    return platform::pictures::Number3.format(app.RES.NUMBER) + " " + app.RES.NAME.str();
  };

  ui::Browse table(app, win, app.RESORTS, spec);
  quickLookupKeys(app, table);
  table.run(true);
}

void RESSO(data::App& app) {
  const auto window = app.GLO.HELPWINDOW;
  const auto keyword = app.GLO.HELPKEYWORD;
  app.GLO.HELPWINDOW = "RESSO";
  app.GLO.HELPKEYWORD = "VOR_Generic";
  {
    platform::Window win(app.con.screen(), 8, 16, 11, 50, platform::Frame::Double,
                         platform::palette::Notice);
    platform::drawLabels(win, {{3, 12, "Resort & Course Update Notice"},
                               {5, 5, "Note:"},
                               {5, 12, "Resort and Course records may only"},
                               {6, 12, "be created using the \"Courses\" or"},
                               {7, 12, "\"Resorts\" section of the main menu."}});
    app.con.screen().hideCursor();
    // Shown until the next key, which then reaches the screen below; F1 is
    // the notice's own.
    for (;;) {
      const int k = app.con.getKey();
      if (k != key::F1) {
        app.con.pushKey(k);
        break;
      }
      app.showHelp("Notice");
    }
  }
  app.GLO.HELPWINDOW = window;
  app.GLO.HELPKEYWORD = keyword;
}

bool RESRIRP(data::App& app) {
  data::FileScope files(app, "RESrirp");
  if (!files.check(app.COURSES)) return false;
  const std::int16_t resort = app.COU.RESORTNO;
  data::clearField(app.COU.NUMBER, data::Clear::Lowest);
  app.COURSES.set(data::CourseRecord::NUMBERKEY);
  const bool deleted =
      ui::deleteRelated(app, app.COURSES, [&app, resort] { return app.COU.RESORTNO == resort; });
  app.COU.RESORTNO = resort;
  return deleted;
}

void quickLookupKeys(data::App& app, ui::Browse& table) {
  table.onKey([&app](int k) {
    if (k != key::CtrlEnter && k != key::Del) return false;
    RESSO(app);
    return true;
  });
  table.onEmpty([&app] {
    switch (app.con.getKey()) {
      case key::Esc:
      case key::CtrlEsc:
        return false;
      case key::CtrlEnter:
      case key::Del:
        RESSO(app);
        break;
      case key::F1:
        app.showHelp("Empty");
        break;
      default:
        break;
    }
    return true;
  });
}

namespace {

// Runs one of the resort lookups on the resort `current`; the number chosen.
std::optional<std::int16_t> chooseResort(data::App& app, std::int16_t current, const char* procName,
                                         void (*lookup)(data::App&)) {
  data::FileScope files(app, procName);
  if (!files.check(app.RESORTS)) return std::nullopt;
  data::readResort(app, current);
  app.GLO.ACTION = data::action::Lookup;
  lookup(app);
  if (app.GLO.ACTION != data::action::Done) return std::nullopt;
  return app.RES.NUMBER;
}

}  // namespace

std::optional<std::int16_t> lookupResort(data::App& app, std::int16_t current) {
  return chooseResort(app, current, "REStu", RESTU);
}

std::optional<std::int16_t> lookupResortQuick(data::App& app, std::int16_t current) {
  return chooseResort(app, current, "REStuqk", RESTUQK);
}

}  // namespace screens
