// The help a new club gets from the set-up tool: the general help file and
// the first help pages, those of the menu choices and the About screen.
#include "data/setup.h"

namespace data::setup {

namespace {

// A page in the colours the help window gives the pages written there.
HelpPage page(const char* procName, const char* labelName, const char* line1, const char* line2,
              const char* line3 = "") {
  return {procName, labelName, {line1, line2, line3}, NewPageFg, NewPageBg};
}

}  // namespace

std::string_view helpFileText() {
  static constexpr std::string_view text = R"(; TEEUP.HLP - general help of Fairway Scorebook.
; A section starts with its help keyword in brackets; headers that follow
; one another share the text below them. Lines starting with ';' are notes.
[Global]
[(Global)]
Fairway Scorebook keeps the club's players, resorts, courses and
posted rounds, and works out USGA handicap indexes from the rounds.

Keys that work everywhere:
  F1          help on what the cursor is on; F1 again in the help
              window shows this general help
  F2          acts as Ctrl-Enter: save a form, edit from a lookup
  F7          acts as Ctrl-Esc: cancel a form, leave a table
  F9, F10     act as Ctrl-Home and Ctrl-End
  Esc         go back one step; on the menu bar, leave the program
  Shift-Enter acts as Enter

Help pages: every menu choice and screen field can have a page of
three lines. F1 shows it; F2 in the help window edits it, or writes
one where there is none yet. Pages are kept in LDC_HELP.dat.

The exit box asks whether to end the program: Yes ends it, No or
Esc goes back to the menu bar.
[LogixSAAMenu]
[PreLogixMenu]
The menu bar and its pull-down menus.

On the menu bar:
  Left, Right    move to the previous or next choice
  Tab, Shift-Tab the same
  Home, End      the first or last choice
  Enter, Down    open the pull-down menu (or run About)
  first letter   choose at once (H, R, S, A)
  Esc            leave the bar: the exit box asks whether to quit

In a pull-down menu:
  Up, Down       move to the previous or next choice
  Home, End      the first or last choice
  Enter          run the highlighted choice
  first letter   run that choice at once (the highlighted letter;
                 A for Game Analysis, S for Course Sloping)
  Left, Right    close it and open the neighbouring pull-down
  Alt+letter     close it and choose that item of the bar
  Esc            close it and go back to the bar

The clock and today's date show in the top corners.
[LogixTable]
Browse tables list the records of a file, 16 rows at a time.

  Up, Down         the previous or next row
  PgUp, PgDn       the previous or next page
  Ctrl-PgUp/PgDn   the first or last page
  Home, End        the first or last row shown
  Enter            change the highlighted record; in a lookup,
                   choose it
  Ins              add a record
  Del              delete the highlighted record (asks first)
  F2 (Ctrl-Enter)  in a lookup: edit the highlighted record
  typing           the Selector: jumps to the first name that
                   starts with what you typed; Backspace takes
                   the last character away
  Esc, F7          leave the table
[LogixForm]
Forms show one record for adding, changing or deleting.

When the cursor enters a field, its whole content is marked: the
first character typed replaces it; Left, Right, Home, End,
Backspace and Del edit it in place.

  Enter, Tab       finish the field and go to the next one
  Up, Shift-Tab    go back to the previous field
  Left, Right      move in the field; Home, End its ends
  Ins              switch between typing over and inserting
  Del, Backspace   delete a character
  F5               pick the value from a list (lookup fields)
  F2 (Ctrl-Enter)  check every field and save the record
  Esc              leave; after changes a box asks whether to go
                   back, save or drop the changes
  F7 (Ctrl-Esc)    cancel

A value the field cannot hold beeps and keeps the cursor there.
"This key already exists" means another record has the same key.
[CHANGED]
Another station (a second copy of the program) saved or deleted this
record after you opened it here. Your save was stopped: nothing you
typed has been saved, and nothing the other station saved is undone.

When the record was changed:
  Return   back to the form with what you typed; it cannot be
           saved over the other station's record (Esc)
  Reload   show the record as the other station saved it, to type
           your change again; what you typed is lost
  Abort    leave the form; the record stays as the other station
           saved it (F7)

When the record was deleted:
  Return   back to the form with what you typed (Esc)
  Save it as a NEW record
           store what you typed as a new record (F2)
  Abort    leave the form; the record stays deleted (F7)
[ROUTE]
Where the report goes.

  Left, Right   choose Screen, Printer or Disk
  Enter         send the report there; you can send it again
                to another place afterwards
  Esc           leave; the report's work file is then deleted
[PRNT_ERR]
The printer is not ready: check that it is on, on line and has
paper.

  Retry    try the printer again
  Cancel   give up the report (Esc does the same)
[FILEBUSY]
Another program (a second copy of this one, the sqlite3 shell, a
backup or a script) is using the file right now, so it could not be
read or written. Nothing has been saved yet, and nothing saved
before is lost.

  Retry    try again, once the other program is done
  Cancel   a save goes back to the form with everything typed still
           there; anything else goes back to the screen it was
           started from (Esc does the same)

Keys typed while the program waited are kept for the screen below.
[VOR_Generic]
A notice of the program. It closes by itself or with any key.
[Internal]
The program is opening or checking its record files. If a file is
damaged its keys are rebuilt; a file that cannot be opened stops
the program with the file error.
)";
  return text;
}

const std::vector<HelpPage>& deliveredHelpPages() {
  static const std::vector<HelpPage> pages = {
      page("MAINMENU", "Choice1",
           " Handicapping: post and review rounds, analyse a player's game, and keep the",
           " players, resorts and courses. Enter or Down opens the menu."),
      page("MAINMENU", "Choice2",
           " Reports: scorecards, handicap cards, listings and course handicaps of tagged",
           " players, and the USGA course handicap table of tagged courses."),
      page("MAINMENU", "Choice3",
           " Setup/Utilities: the control record of the trend index, and the temporary",
           " slope calculator."),
      page("MAINMENU", "Choice4",
           " About: the program's version, its directory, the disk space and the memory",
           " of this machine."),
      page("HMENUPD", "Choice1",
           " Scoring: pick a player and post his rounds hole by hole or as a total. The",
           " handicap index is worked out again after every round."),
      page("HMENUPD", "Choice2",
           " Game Analysis: a player's averages hole by hole and his statistics round by",
           " round, on two pages."),
      page("HMENUPD", "Choice3",
           " Players: the table of the club's players. Ins adds a player, Enter changes",
           " the highlighted one, Del deletes him with his rounds."),
      page("HMENUPD", "Choice4",
           " Resorts: the clubs that own courses. Deleting a resort deletes its courses.", ""),
      page("HMENUPD", "Choice5",
           " Courses: one record per course and set of tees, with the course rating, the",
           " slope rating and the par, yardage and stroke index of every hole."),
      page("HMENUPD", "Choice6",
           " Multi-Form Scoring: post rounds on two pages, with drives in the fairway,",
           " greens in regulation and putts hole by hole."),
      page("RMENUPD", "Choice1",
           " Player Reports: tag players, then print scorecards, handicap cards,",
           " listings, course handicaps and the scoring analysis for them."),
      page("RMENUPD", "Choice2",
           " Course HCP Table: tag courses and print their USGA course handicap tables",
           " for men and women."),
      page("SMENUPD", "Choice1",
           " Control Record: the rounds required, the scores used and the percentage",
           " the trend handicap index is worked out with."),
      page("SMENUPD", "Choice2",
           " Course Sloping: estimate a temporary men's slope rating from a course",
           " rating and a yardage."),
      page("SMENUPD", "Choice3",
           " Revise Handicaps: every player's index, trend index, reduction and course",
           " handicaps worked out afresh, then the list of what changed. Esc stops it."),
      page("SMENUPD", "Choice4",
           " Backup: a copy of every file of the club in a folder named by the date and",
           " time, each copy checked. Only a backup that says \"verified\" is kept."),
      page("SMENUPD", "Choice5",
           " Restore: put the club back as a backup holds it. Every copy is checked first;",
           " the club is replaced whole, and only while no other copy of the program runs."),
      page("SMENUPD", "Choice6",
           " Playing Conditions: the PCC the association published for a day on a",
           " course, which the World Handicap System's differentials take in."),
      page("PCCTU", "Update",
           " The playing conditions by day, resort and course. Ins adds a day, Enter",
           " changes the highlighted one, Del deletes it. The day's rounds follow."),
      page("PCCFE", "Field1",
           " The day the conditions were published for, mm/dd/yy; not after today. F5",
           " opens the calendar."),
      page("PCCFE", "Field2",
           " The resort of the course. F5, or a number that does not exist, opens the",
           " quick resort lookup."),
      page("PCCFE", "Field3",
           " Any set of tees of the course: the conditions hold for every set of tees",
           " of that name at the resort. F5 opens the quick course lookup."),
      page("PCCFE", "Field4",
           " The PCC as published, -1 to +3. Saving works the differentials of that",
           " day's rounds on the course out again and recalculates their players."),
      page("ABOUT", "Field1",
           " The About screen shows the version, the program's directory, the space on",
           " its disk and the memory of this machine. Enter or Esc closes it."),
      page("PLATU", "Update",
           " The club's players by last and first name. Type a name to jump to it; Ins adds",
           " a player with the next number; Enter changes, Del deletes him and his rounds."),
      page("PLATU", "Lookup",
           " Pick a player with Enter; F2 changes the highlighted one first. Typing a name",
           " jumps to it. Esc or F7 leaves without a choice."),
      page("PLAFE", "Field1",
           " The player's name as Last, First: a comma and a blank after the last name.",
           " Capitals are set for you at the start of every word."),
      page("PLAFE", "Field7",
           " M or F. It sets the USGA maximum index (36.4 for men, 40.4 for women); with",
           " the field blank no index is worked out for the player."),
      page("PLAFE", "Field10",
           " The home resort's number, 0 for none. F5, or a number that does not exist,",
           " opens the resort table to pick one."),
      page("PLAFE", "Field11",
           " The home course's number within the home resort, 0 for none. F5, or a number",
           " the resort does not have, opens the quick course lookup."),
      page("PLAFE", "Delete",
           " Enter deletes this player together with every round he has posted; Esc keeps",
           " him. Esc while the rounds are being deleted stops there."),
      page("CHANGED", "Field1",
           " Another station saved this record after you opened it. Return keeps what you",
           " typed, which cannot be saved over theirs; Reload shows their record for you",
           " to type your change again; Abort leaves the record as they saved it."),
      page("DELETED", "Field1",
           " Another station deleted this record after you opened it. Save it as a NEW",
           " record (F2) stores what you typed as a new one; Abort (F7) leaves it deleted;",
           " Return (Esc) goes back to what you typed."),
      page("RESTU", "Update",
           " Resorts, by name. Ins adds a resort with the next free number, Enter changes",
           " the highlighted one, Del deletes it together with all of its courses."),
      page("RESTU", "Lookup",
           " Pick a resort with Enter; F2 changes the highlighted one first. Type the",
           " start of a name to jump to it."),
      page("RESFE", "Field1",
           " The name of the club or resort. Two resorts may share a name; the number",
           " tells them apart. The course screens that follow work on this resort."),
      page("RESFE", "Field11",
           " Amentities: free text about the resort on two lines of 35 characters, such",
           " as its pool, practice range or restaurant."),
      page("RESFE", "Field12", " Amentities, second line.", ""),
      page("RESFE", "Delete",
           " Enter deletes the resort and every course it owns; Esc keeps it. Players and",
           " rounds keep the resort's number."),
      page("RESTUQK", "Lookup",
           " Pick a resort with Enter; type the start of its name to jump to it.",
           " Resorts are added and changed under Handicapping, Resorts."),
      page("COUTUQK", "Lookup",
           " Pick one of the resort's courses with Enter. Courses are added and changed",
           " under Handicapping, Courses."),
      page("COUTU", "Field1",
           " The resort whose courses are listed. Enter lists them; F5, or a number that",
           " does not exist, opens the resort table to pick one. Esc leaves."),
      page("COUTU", "Update",
           " The resort's courses by name and tees. Ins adds one with the next number,",
           " Enter changes, Del deletes it. Esc goes back to the resort number."),
      page("COUFE", "Field1",
           " The course's name. A resort can hold several courses, and one course with",
           " several sets of tees: each set of tees is a course record of its own."),
      page("COUFE", "Field2",
           " The tees: Left and Right, or the first letter, move among Champion, Gold,",
           " Blue, White and Red; Enter takes the highlighted one."),
      page("COUFE", "Field3",
           " The USGA slope rating of these tees. A course without one is given 113.0,",
           " the standard slope."),
      page("COUFE", "Field4",
           " The USGA course rating of these tees, in strokes (for example 71.3).", ""),
      page("COUFE", "Field23",
           " The handicap (stroke index) of each hole, 1 to 18. Hole 1 must have one;",
           " holes left at 0 get their hole number when the course is saved."),
      page("COUFE", "Delete",
           " Enter deletes this course; Esc keeps it. Rounds posted on it and players",
           " whose home course it is keep its numbers."),
      page("COUSEL", "Field1",
           " The resort whose courses are listed for tagging. F5, or a number that does",
           " not exist, opens the quick resort lookup. Esc leaves."),
      page("COUSEL", "Update",
           " Grey + tags, grey - untags, grey * reverses the highlighted course. Alt-T tags",
           " the resort's courses only, Alt-F reverses them, Alt-U untags all. Alt-P prints",
           " the tagged courses' tables; an odd row count gives the left column one more."),
      page("SCORPMEM", "Update",
           " Grey + tags, grey - untags, grey * reverses the highlighted player. Alt-T tags",
           " every player, Alt-F reverses every tag, Alt-U untags all. Alt-F1 to Alt-F6",
           " print the tagged players' reports; the tags are gone afterwards."),
      page("POPCRSE", "Field1",
           " The resort of the course for the scorecards. F5, or a number that does not",
           " exist, opens the quick resort lookup."),
      page("POPCRSE", "Field2",
           " The course for the scorecards. F5, or a number the resort does not have,",
           " opens the quick course lookup."),
      page("SCOTU", "Field1",
           " The player whose rounds are listed. Enter lists them and works his handicaps",
           " out again; F5, or a number that does not exist, opens the player table."),
      page("SCOTU", "Update",
           " The player's rounds, newest first. Ins posts a round, Enter changes the",
           " highlighted one, Del deletes it. F5 picks another player; Esc goes back.",
           " Alt-G shows the handicap picture: his last twenty rounds and his index."),
      page("SCOTUMF", "Field1",
           " The player whose rounds are listed. Enter lists them and works his handicaps",
           " out again; F5, or a number that does not exist, opens the player table."),
      page("SCOTUMF", "Update",
           " The player's rounds, newest first. Ins posts a round on two pages, Enter",
           " changes the highlighted one, Del deletes it. F5 picks another player.",
           " Alt-G shows the handicap picture: his last twenty rounds and his index."),
      page("SCOHPIC", "Window",
           " The last twenty rounds, oldest left: solid bars count in the index, shaded",
           " ones do not, T marks a tournament round, the line is the index each round",
           " was posted with. The words below work the index out. Esc closes it."),
      page("SCOMS", "Choice1",
           " The play date, resort, course and the strokes hole by hole. Esc comes back",
           " here; F2 saves the round, F7 leaves it without saving."),
      page("SCOMS", "Choice2",
           " Drives in the fairway, greens in regulation and putts hole by hole. Esc",
           " comes back here; F2 saves the round, F7 leaves it without saving."),
      page("SCOFEMA", "Field1",
           " Y when the drive ended in the fairway; par 3s have none. The counts, sums",
           " and percentages follow every field; completing the last putts saves."),
      page("SCOFE", "Field1",
           " The play date, mm/dd/yy. F5 opens the calendar: the arrows move, Enter takes",
           " the day. A player has one round per date and course."),
      page("SCOFE", "Field2",
           " The resort played. F5, or a number that does not exist, opens the quick",
           " resort lookup."),
      page("SCOFE", "Field3",
           " The course and tees played. F5, or a number the resort does not have, opens",
           " the quick course lookup."),
      page("SCOFE", "Field4",
           " Strokes on hole 1. Leave it at 0 to enter the 18-hole total only: the other",
           " holes are cleared and the total is asked for. Alt-Y marks a tournament."),
      page("SCOFE", "Field22",
           " Drives in the fairway: at most one on each hole that is not a par 3.", ""),
      page("SCOFE", "Field23", " Greens hit in regulation: at most one on each of the 18 holes.",
           ""),
      page("SCOFE", "Field24",
           " Total putts of the round. Completing it saves the round; F2 saves from any",
           " field."),
      page("SCOFE", "Delete",
           " Enter deletes this round; Esc keeps it. The player's handicaps are worked",
           " out again when the table comes back."),
      page("POPSCORE", "Field1",
           " The gross 18-hole score of a round entered as a total only. Esc keeps the",
           " total the round had."),
      page("CONFE_H", "Field1",
           " How many of a player's most recent rounds the trend index looks at. A player",
           " with fewer rounds has a trend index of 0.0."),
      page("CONFE_H", "Field2",
           " How many of the lowest differentials among those rounds are averaged: no",
           " more than the rounds. The control record itself cannot be deleted."),
      page("CONFE_H", "Field3",
           " The percentage of that average that becomes the trend index, for example",
           " 96.00 as for the USGA index."),
      page("CONFE_H", "Field4",
           " The club's handicap rules: C the classic USGA rules, W the World Handicap",
           " System (net double bogey, best 8 of 20, caps). A change asks whether to",
           " recalculate every player now; Esc stops between two players."),
      page("CONFE_H", "Field5",
           " How the printed reports and the export show indexes and course handicaps:",
           " S as stored, a 12.5 player as -12.5 and a plus 1.5 as 1.5; G as golfers read",
           " them, 12.5 and +1.5, the course handicap table from +4. Screens keep -12.5."),
      page("GET_CPY", "Field1",
           " How many copies of the report to print, 1 to 9. Each copy holds the pages",
           " chosen below."),
      page("GET_CPY", "Field2",
           " The first page to print; First prints from the start. It cannot be past the",
           " last page. Without a page count the page fields are skipped."),
      page("GET_CPY", "Field3",
           " The last page to print; Last prints to the end. It cannot be before the",
           " first page to print nor past the last page of the report."),
      page("GET_CPY", "Field4",
           " The printer to use, A to D, from the list below: one with a printer model.",
           " F4 changes the printers. The printer chosen is offered again next time."),
      page("GET_CPY", "Field5",
           " Enter prints the report as set above. Esc goes back to the report menu",
           " without printing."),
      page("GET_FILENAME", "Field1",
           " The file to copy the report to, in the club's folder unless you type a path.",
           " The club's own files and databases are refused. A file of that name is",
           " replaced only once the copy is written whole."),
      page("GET_FILENAME", "Field2",
           " The printer whose printer codes go into the file, A to D; Text Only gives a",
           " plain copy. F4 changes the printers. Enter then writes the file."),
      page("FILEBUSY", "Field1",
           " Another program is using the file. Retry once it is done; Cancel goes back:",
           " a form keeps what was typed. Nothing saved before is lost."),
      page("PRINTR_READY", "Choice",
           " The printer cannot take the report now: it is stopped, switched off or not",
           " set up, or the print system does not answer. Put it right and choose Retry;",
           " Cancel or Esc gives the print up, and the report waits in the menu."),
      page("FINDSCOR", "Field1",
           " The player to analyse: Enter averages all his rounds. F5, or a number not on",
           " file, opens the player table; Enter analyses the one chosen. PgDn: page 2."),
      page("SLOPER", "Field1",
           " The USGA course rating of the tees, in strokes (for example 70.5). It starts",
           " at 0 each time the calculator opens."),
      page("SLOPER", "Field2",
           " The total yardage of the tees, up to 9999. The slope is looked up in the band",
           " of 50 yards it falls in; below 5526 and from 6976 on there is one band each."),
      page("SLOPER", "Field3",
           " M looks the men's slope up when you leave the field. F computes nothing: no",
           " women's table has been published for it, so no slope is shown."),
      page("SLOPER", "Field4",
           " The slope is an estimate to use until the course is rated: type it into the",
           " course by hand. A rating of 75.9 or more is beyond the table."),
      page("BACKUP", "Field1",
           " The folder the backup goes into, in the club's folder unless you type a path;",
           " a folder named by the date and time is made in it. Enter backs up."),
      page("RESTORE", "Field1",
           " The folder to look for backups in, in the club's folder unless you type a",
           " path. Enter lists the backups found there."),
      page("RESTORE", "Field2",
           " The backups, newest first, with their players and rounds. Enter restores the",
           " highlighted one after asking; F4 changes the folder; Esc leaves."),
      page("RESSO", "Notice",
           " The lookups only pick a resort or a course. Add or change them under",
           " Handicapping, Resorts or Courses. Any key closes the notice."),
  };
  return pages;
}

}  // namespace data::setup
