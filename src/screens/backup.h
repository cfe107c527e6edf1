// The Setup/Utilities items over the club's backups (data/backup.h).
//
// BACKUP, a window of 12 rows by 62 columns at row 7, column 10:
//
//   row  col  what
//    2        "Back Up the Club", centred
//    4    3   what a backup holds, two lines
//    7    3   "Folder:", entry (11, 48 shown of 78): where the dated folder
//             goes, "backups" (in the club directory) to start with
//   11    3   the keys
//
// Enter on the folder backs up, with the file in hand shown, and a message
// box says "Backup verified" and the folder, or what failed.
//
// RESTORE, a window of 17 rows by 66 columns at row 4, column 8:
//
//   row  col  what
//    2        "Restore the Club from a Backup", centred
//    4    3   "Folder:" and the folder the backups are looked for in
//    6    3   the headings: "Taken", "Players", "Rounds", "Folder"
//    7-14 3   the backups, newest first, one highlighted
//   16    3   the keys
//
// Up, Down, PgUp, PgDn, Home and End move; F4 changes the folder; Enter asks
// once whether to restore the highlighted backup and then restores it; a
// message box tells how it went. Esc leaves.
#pragma once

namespace data {
struct App;
}

namespace screens {

void BACKUP(data::App& app);
void RESTORE(data::App& app);

}  // namespace screens
