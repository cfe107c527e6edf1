// Backups of a club that are proven to restore, and the restore that puts
// one back whole.
//
// A backup is a folder named by its date and time ("2026-12-22_1330") that
// holds a copy of every record file of the club, the help file, and the list
// BACKUP.TXT of what it holds. The record files are copied with SQLite's
// online backup, each group of files that one save writes together in one
// read transaction, so a copy taken while another copy of the program saves
// holds that save whole or not at all. Every copy is then checked: SQLite's
// integrity check, and its rows counted against those of the file it was
// copied from, read in the same transaction; the help file byte for byte.
// The folder is written under a hidden name and takes its own only when every
// check passed; a backup that fails leaves nothing behind.
//
// A restore copies the backup's files into a hidden folder beside the club's
// files, checks each copy against the list, and only then swaps them in:
//
//   1. the copies are made in ".restore-XXXXXX" and put on the disk;
//   2. that folder is renamed ".restore-ready": from here on the restore is
//      decided, and whoever finds the folder finishes it;
//   3. each file of the folder is renamed over the club's file (an SQLite
//      journal the old file left is removed first, so that it is never
//      played back into the restored file), then the empty folder goes.
//
// A restore killed before step 2 leaves the club as it was, and one killed
// after it is finished by the next program that enters the club
// (enterClub): the club is the old one or the restored one, never a mix.
// A restore runs only while no other program has entered the club: every
// copy of the program holds the club's lock shared for as long as it runs,
// and a restore takes it alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dir_lock.h"

namespace data::backup {

// Where backups go unless told otherwise: this folder in the club directory.
inline constexpr const char* DefaultFolder = "backups";
// The list of what a backup holds, in its folder.
inline constexpr const char* ListFile = "BACKUP.TXT";

// When a backup was taken: a day number and the minutes since midnight.
struct Stamp {
  std::int32_t day = 0;
  int minute = 0;
  auto operator<=>(const Stamp&) const = default;
};

// "mm/dd/yy hh:mm", as the screens show a date and a time.
std::string shown(const Stamp& s);

// One file of a backup: a record file with the rows of its table, or the
// help file with its size and checksum.
struct Entry {
  std::string name;
  bool records = true;
  std::int64_t rows = 0;
  std::int64_t bytes = 0;
  std::int32_t sum = 0;
};

// A finished backup as its list tells it.
struct Backup {
  std::filesystem::path folder;
  Stamp taken;
  std::vector<Entry> files;
  // The rows of the record file `name`; 0 when the backup does not hold it.
  std::int64_t rowsOf(std::string_view name) const;
};

struct Result {
  bool ok = false;
  std::string message;           // for the user, one line
  std::filesystem::path folder;  // the backup written
  std::string failedFile;        // the first file that failed, if one did
};

// Told before each step: what is done ("Copying", "Checking", "Replacing")
// and to which file.
using Steps = std::function<void(std::string_view doing, std::string_view file)>;

// Backs the club up into a new folder under `into` (made when missing),
// named by `taken`. The record files must all be there; the help file is
// copied when there is one.
Result backupClub(const std::filesystem::path& club, const std::filesystem::path& into, Stamp taken,
                  const Steps& steps = {});

// The backup in `folder`; nothing when it holds no finished backup.
std::optional<Backup> readBackup(const std::filesystem::path& folder);
// The finished backups in `folder`, newest first.
std::vector<Backup> listBackups(const std::filesystem::path& folder);

// Puts the backup in `folder` in the club's place, as above. `lock` is the
// caller's own hold on the club (none for a tool of its own); it is taken
// alone for the restore, which is refused while anyone else holds it, and
// given back as it was. A damaged backup is refused, the club unchanged.
Result restoreClub(const std::filesystem::path& club, const std::filesystem::path& folder,
                   platform::DirectoryLock& lock, const Steps& steps = {});

// Takes the club's lock shared for a program's run, first finishing a
// restore that was killed after it was decided and clearing away one killed
// before. Waits while a restore runs. Throws FileError when a decided
// restore cannot be finished or the club cannot be locked.
void enterClub(const std::filesystem::path& club, platform::DirectoryLock& lock);

}  // namespace data::backup
