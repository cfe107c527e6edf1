#include "screens/players.h"

#include <cctype>
#include <limits>

#include "data/filemgr.h"
#include "data/round_buffers.h"
#include "handicap/course_handicap.h"
#include "handicap/index.h"
#include "handicap/recalc.h"
#include "platform/date.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "rules/classic.h"
#include "screens/lookups.h"
#include "ui/bind.h"
#include "ui/browse.h"
#include "ui/form.h"

namespace screens {

using platform::Outcome;
using platform::Picture;
namespace key = platform::key;

namespace {

const Picture kNine = Picture::number(2, 0, false);

// Prompts of the player pane, shared by the table and the form.
void drawPaneLabels(platform::Window& win) {
  platform::drawLabels(win, {{2, 71, "ID#:"},
                             {4, 38, "Player:"},
                             {5, 37, "Address:"},
                             {8, 41, "Sex:"},
                             {9, 36, "Home:"},
                             {9, 58, "Work:"},
                             {11, 33, "USGA HCP Index:"},
                             {11, 56, "Trend HCP Index:"},
                             {13, 45, "Home Course Information"},
                             {16, 35, "Course USGA HCP:"},
                             {16, 57, "Course Trend HCP:"},
                             {18, 46, "Last Round Information"}});
}

// The name as listed and shown: "Last, First", or the last name alone.
std::string listName(const data::PlayerRecord& p) {
  return p.FIRSTNAME.blank() ? p.LASTNAME.str() : p.LASTNAME.str() + ", " + p.FIRSTNAME.str();
}

// Home resort and course of the player in the buffer, into their buffers
// (cleared when missing).
void readHome(data::App& app) {
  data::readResort(app, app.PLA.HOMERESORT);
  data::readCourse(app, app.PLA.HOMERESORT, app.PLA.HOMECOURSE);
}

void computeCourseHandicaps(data::App& app) {
  readHome(app);
  handicap::setCourseHandicaps(handicap::clubRules(app), app.PLA, app.COU);
}

// The values of the pane that no field edits.
void drawPaneValues(data::App& app, platform::Window& win, bool withName) {
  const data::PlayerRecord& p = app.PLA;
  win.put(2, 75, platform::pictures::PlayerNumber.format(p.NUMBER));
  if (withName) {
    win.put(4, 46, platform::padOrCut(p.FIRSTNAME.blank() ? p.LASTNAME.str() : p.NAME.str(), 30));
    win.put(5, 46, platform::padOrCut(p.ADDRESS1.str(), 25));
    win.put(6, 46, platform::padOrCut(p.ADDRESS2.str(), 25));
    win.put(7, 46, platform::padOrCut(p.CITY.str(), 15));
    win.put(7, 63, platform::padOrCut(p.STATE.str(), 2));
    win.put(7, 68, platform::pictures::Zip.format(p.ZIP.str()));
    win.put(8, 46, platform::padOrCut(p.SEX.str(), 1));
    win.put(9, 42, platform::pictures::Phone.format(p.HOMEPHONE.str()));
    win.put(9, 64, platform::pictures::Phone.format(p.WORKPHONE.str()));
    win.put(14, 37, platform::pictures::Number3.format(p.HOMERESORT));
    win.put(14, 41, platform::pictures::Number3.format(p.HOMECOURSE));
  }
  win.put(10, 36,
          platform::centreOrCut(p.REDUCED ? "Note:Handicap Reduced by Tourney Play" : "", 40));
  win.put(11, 49, platform::pictures::Index.format(p.HCPINDEX));
  win.put(11, 73, platform::pictures::Index.format(p.TRENDINDEX));
  win.put(16, 52, platform::pictures::CourseHcp.format(p.COURSEHCP));
  win.put(16, 75, platform::pictures::CourseHcp.format(p.TRENDCHCP));

  readHome(app);
  win.put(14, 47, platform::padOrCut(app.RES.NAME.str(), 28));
  win.put(15, 38,
          app.COU.NUMBER == 0 && app.COU.NAME.blank()
              ? std::string(5, ' ')
              : platform::pictures::Slope.format(app.COU.SLOPE));
  win.put(15, 47, platform::padOrCut(app.COU.NAME.str(), 25));

  // The two most recent rounds, newest in the left slot.
  struct Slot {
    int date, out, in, total;
  };
  constexpr Slot slots[] = {{33, 45, 48, 52}, {57, 69, 72, 76}};
  app.SCO.PLAYERNO = p.NUMBER;
  app.SCO.NEGDATE = std::numeric_limits<std::int32_t>::min();
  app.SCO.RESORTNO = 0;
  app.SCO.COURSENO = 0;
  app.SCORES.set(data::ScoreRecord::DATEKEY);
  for (const Slot& s : slots) {
    const bool found = app.SCORES.next() && app.SCO.PLAYERNO == p.NUMBER;
    win.put(19, s.date, found ? platform::date::format(app.SCO.DATE) : std::string(8, ' '));
    win.put(19, s.out, found ? kNine.format(app.SCO.OUT) : "  ");
    win.put(19, s.in, found ? kNine.format(app.SCO.IN) : "  ");
    win.put(19, s.total, found ? platform::pictures::Total.format(app.SCO.TOTAL) : "   ");
    if (!found) {
      for (const Slot& rest : slots) {
        if (rest.date <= s.date) continue;
        win.put(19, rest.date, std::string(8, ' '));
        win.put(19, rest.out, "  ");
        win.put(19, rest.in, "  ");
        win.put(19, rest.total, "   ");
      }
      break;
    }
  }
}

}  // namespace

std::optional<PlayerName> playerNameRule(std::string_view typed) {
  const std::size_t comma = typed.rfind(',');
  if (comma == std::string_view::npos) return std::nullopt;
  if (comma + 1 >= typed.size() || typed[comma + 1] != ' ') return std::nullopt;

  std::string text(typed);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  // Figures alone, such as "123, 456", are no name.
  const bool number = text.find_first_not_of("0123456789+-., ") == std::string::npos;
  if (number) return std::nullopt;

  // A word starts the name, or follows a blank, an apostrophe or a hyphen:
  // "O'Neill", "Smith-Jones".
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool startsWord =
        i == 0 || std::string_view(" '-").find(text[i - 1]) != std::string_view::npos;
    text[i] = static_cast<char>(startsWord ? std::toupper(c) : std::tolower(c));
  }
  const std::size_t p = text.rfind(',');
  PlayerName out;
  out.name = text;
  std::string last = text.substr(0, p);
  last.erase(last.find_last_not_of(' ') + 1);
  out.last = last.substr(0, 15);
  std::string first = p + 2 < text.size() ? text.substr(p + 2) : std::string();
  first.erase(first.find_last_not_of(' ') + 1);
  out.first = first.substr(0, 12);
  return out;
}

void PLATU(data::App& app) {
  data::FileScope files(app, "PLAtu");
  files.check(app.PLAYER);
  files.check(app.RESORTS);
  files.check(app.COURSES);
  files.check(app.SCORES);
  const bool lookup = app.GLO.ACTION == data::action::Lookup;

  platform::Window win(app.con.screen(), 1, 1, 22, 80, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 11, "Player Table", platform::palette::Title);
  win.box(3, 2, 18, 29, platform::Frame::Single);
  win.put(21, 3, "Selector:");
  win.put(2, 45, "Player Information", platform::palette::Title);
  drawPaneLabels(win);

  ui::BrowseSpec spec;
  spec.procName = "PLATU";
  spec.key = data::PlayerRecord::NAMEKEY;
  spec.rows = 16;
  spec.listRow = 4;
  spec.listCol = 3;
  spec.listWidth = 27;
  spec.markCol = 30;
  spec.locatorMax = 15;
  spec.locatorRow = 21;
  spec.locatorCol = 13;
  spec.locate = [&app](const std::string& text) { app.PLA.LASTNAME = text; };
  spec.rowText = [&app] { return listName(app.PLA); };
  spec.pane = [&app, &win] { drawPaneValues(app, win, true); };

  ui::Browse table(app, win, app.PLAYER, spec);
  table.form([&app] { PLAFE(app); });
  table.numberInserts(data::PlayerRecord::NUMBERKEY, app.PLA.NUMBER, ui::MaxPlayerNumber);
  table.run(lookup);
}

void PLAFE(data::App& app) {
  data::FileScope files(app, "PLAfe");
  files.check(app.PLAYER);
  files.check(app.RESORTS);
  files.check(app.COURSES);
  files.check(app.SCORES);
  if (app.GLO.ACTION == data::action::Add && app.PLA.NUMBER == 0) {
    platform::messageBox(app.con, {"No player can be added: the next player number",
                                   "would be above 9999, the highest there is."});
    return;
  }

  platform::Window win(app.con.screen(), 1, 1, 22, 80, platform::Frame::Double,
                       platform::palette::Window);
  win.put(2, 39, "Enter/Update Player Information", platform::palette::Title);
  drawPaneLabels(win);

  ui::Form form(app, win, app.PLAYER, {"PLAFE", 3, 41});
  auto& f = form.fields();
  // The course handicaps follow every completed field, and only that: opening
  // the form leaves the stored ones, so Esc there still leaves at once.
  auto completing = [&app](platform::FieldEngine::Rule rule = {}) {
    return [&app, rule = std::move(rule)] {
      const Outcome o = rule ? rule() : Outcome::next();
      if (o.kind != Outcome::Stay) computeCourseHandicaps(app);
      return o;
    };
  };
  f.entry(4, 46, ui::bind(app.PLA.NAME), completing([&app] {
            auto n = playerNameRule(app.PLA.NAME.raw());
            if (!n) {
              app.con.beep();
              return Outcome::stay();
            }
            app.PLA.NAME = n->name;
            app.PLA.LASTNAME = n->last;
            app.PLA.FIRSTNAME = n->first;
            return Outcome::next();
          }));
  f.entry(5, 46, ui::bind(app.PLA.ADDRESS1), completing());
  f.entry(6, 46, ui::bind(app.PLA.ADDRESS2), completing());
  f.entry(7, 46, ui::bind(app.PLA.CITY), completing());
  f.entry(7, 63, ui::bind(app.PLA.STATE), completing());
  f.entry(7, 68, ui::bind(app.PLA.ZIP, platform::pictures::Zip), completing());
  // Without "M" or "F" the player would never get an index.
  f.entry(8, 46, ui::bindSex(app.PLA.SEX), completing([&app, &form] {
            if (!rules::classic::figuresIndex(app.PLA.SEX.str())) {
              app.con.beep();
              app.GLO.MESSAGE = SexRequired;
              return Outcome::stay();
            }
            if (app.GLO.MESSAGE == SexRequired) {
              app.GLO.MESSAGE =
                  form.action() == data::action::Add ? ui::message::Adding : ui::message::Editing;
            }
            return Outcome::next();
          }));
  f.entry(9, 42, ui::bind(app.PLA.HOMEPHONE, platform::pictures::Phone), completing());
  f.entry(9, 64, ui::bind(app.PLA.WORKPHONE, platform::pictures::Phone), completing());
  const int resortField =
      f.entry(14, 37, ui::bind(app.PLA.HOMERESORT, platform::pictures::Number3), completing([&app] {
                if (app.PLA.HOMERESORT == 0) return Outcome::next();
                if (data::readResort(app, app.PLA.HOMERESORT)) return Outcome::next();
                if (auto chosen = lookupResort(app, app.PLA.HOMERESORT)) {
                  app.PLA.HOMERESORT = *chosen;
                  return Outcome::next();
                }
                return Outcome::stay();
              }));
  const int courseField =
      f.entry(14, 41, ui::bind(app.PLA.HOMECOURSE, platform::pictures::Number3), completing([&app] {
                if (app.PLA.HOMECOURSE == 0) return Outcome::next();
                if (data::readCourse(app, app.PLA.HOMERESORT, app.PLA.HOMECOURSE)) {
                  return Outcome::next();
                }
                if (auto chosen = lookupCourse(app, app.PLA.HOMERESORT, app.PLA.HOMECOURSE)) {
                  app.PLA.HOMECOURSE = *chosen;
                  return Outcome::next();
                }
                return Outcome::stay();
              }));
  f.onRefresh([&app, &win] { drawPaneValues(app, win, false); });
  form.onKey({key::F5}, [&app, &f, resortField, courseField](int) {
    std::optional<std::int16_t> chosen;
    if (f.current() == resortField) {
      chosen = lookupResort(app, app.PLA.HOMERESORT);
      if (chosen) app.PLA.HOMERESORT = *chosen;
    } else if (f.current() == courseField) {
      chosen = lookupCourse(app, app.PLA.HOMERESORT, app.PLA.HOMECOURSE);
      if (chosen) app.PLA.HOMECOURSE = *chosen;
    }
    if (!chosen) return Outcome::stay();
    computeCourseHandicaps(app);
    return Outcome::next();
  });
  form.beforeWrite([&app] { computeCourseHandicaps(app); });
  form.beforeDelete([&app, &form] {
    app.SCO.PLAYERNO = app.PLA.NUMBER;
    app.GLO.MESSAGE = "Deleting Related Scores";
    form.showMessage();
    return PLARIRP(app);
  });
  form.run();
}

std::optional<std::int16_t> lookupPlayer(data::App& app, std::int16_t current) {
  data::FileScope files(app, "PLAtu");
  files.check(app.PLAYER);
  data::readPlayer(app, current);
  app.GLO.ACTION = data::action::Lookup;
  PLATU(app);
  if (app.GLO.ACTION != data::action::Done) return std::nullopt;
  return app.PLA.NUMBER;
}

bool PLARIRP(data::App& app) {
  app.GLO.MESSAGE = "Deleting Related Scores";
  const std::int16_t player = app.SCO.PLAYERNO;
  app.SCORES.set(data::ScoreRecord::PLAYERKEY);
  const bool deleted =
      ui::deleteRelated(app, app.SCORES, [&app, player] { return app.SCO.PLAYERNO == player; });
  app.SCO.PLAYERNO = player;
  return deleted;
}

}  // namespace screens
