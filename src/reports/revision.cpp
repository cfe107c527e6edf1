#include "reports/revision.h"

#include <algorithm>
#include <string>

#include "data/filemgr.h"
#include "data/saving.h"
#include "handicap/recalc.h"
#include "platform/keys.h"
#include "reports/print_parts.h"
#include "reports/read_batches.h"
#include "reports/report_writer.h"
#include "reports/route_file.h"
#include "ui/ask_ok.h"

namespace reports {

namespace {

namespace key = platform::key;
namespace pictures = platform::pictures;

constexpr int BodyLines = 52;
constexpr int BarBlocks = 20;

// "Revising Handicaps": the player in hand of all, and the bar of the part
// done; at the end how many were revised, until a key is pressed.
class RevisionProgress {
 public:
  static constexpr int Width = 43;

  RevisionProgress(data::App& app, int players)
      : app_(app),
        players_(players),
        win_(app.con.screen(), 8, 19, 10, Width, platform::Frame::Double,
             platform::palette::Window) {
    win_.put(2, 2, platform::centreOrCut("Revising Handicaps", Width - 2),
             platform::palette::Title);
    win_.put(6, 10, "0" + std::string(BarBlocks - 1, '\xB0') + "100%");
    win_.put(8, 2, platform::centreOrCut("(Press ESC to Stop)", Width - 2));
    app.con.screen().hideCursor();
    show(0);
    app.con.refresh();
    shownAt_ = app.con.nowMs();
  }

  // Now and then: a run of thousands of players would spend its time drawing.
  void update(int done) {
    const std::int64_t now = app_.con.nowMs();
    if (now - shownAt_ < 100) return;
    show(done);
    app_.con.refresh();
    shownAt_ = now;
  }

  void end(int revised, bool stopped) {
    show(revised);
    const std::string told =
        std::to_string(revised) + " of " + std::to_string(players_) + " players revised";
    win_.put(8, 2, platform::centreOrCut(stopped ? "Stopped: " + told : told, Width - 2));
    win_.put(9, 2, platform::centreOrCut("Press any key to continue", Width - 2));
    app_.con.getKey();
  }

 private:
  void show(int done) {
    win_.put(4, 2,
             platform::centreOrCut("Player " + std::to_string(std::min(done + 1, players_)) +
                                       " of " + std::to_string(players_),
                                   Width - 2));
    const int blocks = players_ == 0 ? BarBlocks : done * BarBlocks / players_;
    win_.put(6, 10, std::string(static_cast<std::size_t>(blocks), '\xB2'));
  }

  data::App& app_;
  int players_;
  platform::Window win_;
  std::int64_t shownAt_ = 0;
};

// True once Esc or Ctrl-Esc was typed; other keys are dropped, as the run
// asks for nothing.
bool stopTyped(data::App& app) {
  while (app.con.keyWaiting()) {
    const int k = app.con.getKey();
    if (k == key::Esc || k == key::CtrlEsc) return true;
  }
  return false;
}

bool readByNumber(data::App& app, std::int16_t number) {
  app.PLA.NUMBER = number;
  return app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
}

bool figuresDiffer(const data::PlayerRecord& a, const data::PlayerRecord& b) {
  return a.HCPINDEX.units() != b.HCPINDEX.units() || a.TRENDINDEX.units() != b.TRENDINDEX.units() ||
         a.REDUCED != b.REDUCED || a.COURSEHCP.units() != b.COURSEHCP.units() ||
         a.TRENDCHCP.units() != b.TRENDCHCP.units();
}

const char* reduced(std::uint8_t mark) {
  return mark == 1 ? "Yes" : "No";
}

std::string detail(const Revised& r, const PrintedFigures& figures) {
  const data::PlayerRecord& a = r.before;
  const data::PlayerRecord& b = r.after;
  const std::string name = b.FIRSTNAME.blank() ? b.LASTNAME.str() : b.NAME.str();
  return Line()
      .at(1, pictures::PlayerNumber.format(b.NUMBER))
      .at(6, platform::padOrCut(name, 22))
      .at(29, figures.index(a.HCPINDEX))
      .at(35, figures.index(b.HCPINDEX))
      .at(42, figures.index(a.TRENDINDEX))
      .at(48, figures.index(b.TRENDINDEX))
      .at(55, figures.courseHcp(a.COURSEHCP))
      .at(59, figures.courseHcp(b.COURSEHCP))
      .at(64, figures.courseHcp(a.TRENDCHCP))
      .at(68, figures.courseHcp(b.TRENDCHCP))
      .at(73, reduced(a.REDUCED))
      .at(77, reduced(b.REDUCED))
      .str();
}

std::vector<std::string> header(const data::App& app) {
  return {Line().at(30, "Handicap Revision List").str(),
          Line().at(33, "Run of " + printedToday(app)).str(),
          "",
          Line()
              .at(29, "USGA Index")
              .at(42, "Trend Index")
              .at(55, "Home HCP")
              .at(64, "Trend HCP")
              .at(74, "Reduced")
              .str(),
          Line()
              .at(1, "Num")
              .at(6, "Player")
              .at(31, "Old")
              .at(37, "New")
              .at(44, "Old")
              .at(50, "New")
              .at(55, "Old")
              .at(59, "New")
              .at(64, "Old")
              .at(68, "New")
              .at(73, "Old")
              .at(77, "New")
              .str(),
          Line()
              .at(1, rule(4))
              .at(6, rule(22))
              .at(29, rule(11))
              .at(42, rule(11))
              .at(55, rule(7))
              .at(64, rule(7))
              .at(73, rule(7))
              .str()};
}

// The files the recalculation reads, open for the whole run rather than
// opened and closed for each player.
bool openForRecalculation(data::FileScope& files, data::App& app) {
  return files.check(app.PLAYER) && files.check(app.SCORES) && files.check(app.COURSES) &&
         files.check(app.CONTROL);
}

}  // namespace

Revision reviseHandicaps(data::App& app) {
  Revision run;
  data::FileScope files(app, "REVISE");
  if (!openForRecalculation(files, app)) return run;

  // The numbers first: no read of the player file is held across players.
  std::vector<std::int16_t> numbers;
  app.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
  while (app.PLAYER.next()) numbers.push_back(app.PLA.NUMBER);
  app.releaseReads();
  run.players = static_cast<int>(numbers.size());

  // The club's rules and their settings, the same for every player.
  const data::ControlRecord control = handicap::clubControl(app);
  RevisionProgress progress(app, run.players);
  ReadBatches reads(app);
  for (const std::int16_t number : numbers) {
    if (reads.spent()) reads.end();
    // Keys are looked at while the run holds no file: between two batches
    // and after a save.
    if (!reads.running() && run.revised > 0 && stopTyped(app)) {
      run.stopped = true;
      break;
    }
    reads.next();
    // A player whose figures are current is left as he is: his save would
    // write nothing, yet cost a commit over every file of the club.
    if (handicap::figuresCurrent(app, number, control)) {
      ++run.revised;
      progress.update(run.revised);
      continue;
    }
    reads.end();
    Revised r;
    bool onFile = false;
    const data::Saved saved = data::atomically(app, [&] {
      onFile = readByNumber(app, number);
      if (!onFile) return true;  // deleted by another copy meanwhile
      r.before = app.PLA;
      handicap::recalculatePlayer(app, number);
      readByNumber(app, number);
      r.after = app.PLA;
      return true;
    });
    if (saved == data::Saved::Cancelled) {
      run.stopped = true;
      break;
    }
    ++run.revised;
    if (onFile && figuresDiffer(r.before, r.after)) run.changed.push_back(r);
    progress.update(run.revised);
  }
  reads.end();
  progress.end(run.revised, run.stopped);
  return run;
}

void printRevisionList(data::App& app, const Revision& run) {
  const PrintedFigures figures(app);
  ReportWriter w(app);
  if (!w.ok()) return;
  w.setPages({BodyLines, [&app, &w] { w.block(header(app)); },
              [&app, &w] {
                w.block({rule(80), footerLine(app, 31, 72)});
              }});
  for (const Revised& r : run.changed) {
    w.block({detail(r, figures)});
    if (w.cancelled()) return;
  }
  Line total;
  total
      .at(1,
          "Players revised: " + std::to_string(run.revised) + " of " + std::to_string(run.players))
      .at(36, "Figures changed: " + std::to_string(run.changed.size()));
  if (run.stopped) total.at(60, "Stopped before the end");
  w.block({"", total.str()});
  if (!w.finish()) return;
  ROUTE_FILE(app, app.GLO.REPORTFILE.str());
}

void REVISE(data::App& app) {
  const Revision run = reviseHandicaps(app);
  printRevisionList(app, run);
}

void offerRevision(data::App& app) {
  bool stale = false;
  {
    data::FileScope files(app, "REVISE");
    if (!openForRecalculation(files, app)) return;
    const data::PlayerRecord kept = app.PLA;
    for (const data::RecNo r : app.GLO.TAGLIST.entries()) {
      if (!app.PLAYER.get(r)) continue;
      if (!handicap::figuresCurrent(app, app.PLA.NUMBER)) {
        stale = true;
        break;
      }
    }
    app.PLA = kept;
    app.releaseReads();
  }
  if (stale && ui::ASK_OK(app.con, "Some handicaps are out of date. Revise them first?"))
    REVISE(app);
}

}  // namespace reports
