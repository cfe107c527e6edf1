// The program's frame: start-up, the base loop around the menu bar, the exit
// box, and the exit procedure that runs however the program ends.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/app.h"
#include "platform/screen.h"

namespace shell {

// What the frame keeps for one run of the program.
struct Session {
  std::string helpFile;  // the general help file, in the club directory
  // The whole display as the program found it: the home screen stays up
  // behind the exit box, and PROGEXIT puts this back.
  std::optional<platform::Window> display;
  std::optional<platform::Window> band;    // rows 22 to 25: the key-help lines' band
  std::optional<platform::Window> notice;  // row 25 while the file manager rebuilds keys
  // The exit procedure: run once when the program ends, and cleared; it may
  // register the next one, which then runs too.
  std::function<void()> exitProcedure;
};

// TEEUP, the main procedure: starts up, runs the menu bar until the exit box
// is answered Yes, and runs the exit procedure however the run ends (a break,
// a file error after its "Program Stop" box). Returns the program's exit
// status: 0, or 1 after a file error.
int TEEUP(data::App& app);

// INIT_VOR: registers the file table (C_FILMGR 0, 0), makes CKBREAK the exit
// procedure, removes the work files no running copy holds and chooses (and
// holds) the report work file, installs the context help and the file
// manager's messages. Both help globals end up "(Global)".
void INIT_VOR(data::App& app, Session& session);

// CALLBASE: takes the display as found and opens the band (once), sets the
// bottom margin, checks the help page file (creating it when missing), runs
// the menu bar and then makes PROGEXIT the exit procedure.
void CALLBASE(data::App& app, Session& session);

// The exit box; true when the user chose to end the program.
bool exitBox(data::App& app, const std::string& programName);

// CKBREAK: marks the break (GLO.BREAKFLAG) and leaves PROGEXIT to run next.
void CKBREAK(data::App& app, Session& session);

// PROGEXIT: closes the band, gives the display back as it was found, closes
// every record file and lets the work file go.
void PROGEXIT(data::App& app, Session& session);

// Runs the exit procedure, and those it registers, once each.
void runExitProcedures(Session& session);

// WARNFS: the "Program Stop" box with `text`, until Esc or Enter.
void WARNFS(data::App& app, const std::string& text);

}  // namespace shell
