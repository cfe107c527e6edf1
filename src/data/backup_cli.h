// The command-line tools over backups, for a nightly job:
//
//   teeup-backup [--club DIR] [--to DIR]
//   teeup-restore [--club DIR] BACKUP
//
// The club is the current directory unless --club names another; backups go
// to and are looked for in its backups folder unless --to names another
// (BACKUP may also be a path). Both tell what they did on standard output and
// exit 0, or tell what went wrong on standard error and exit non-zero: 1 when
// the work failed, 2 for a wrong command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/backup.h"

namespace data::backup {

// The commands, args as they follow the program's name; `now` stamps a
// backup. They return the exit status.
int backupCommand(const std::vector<std::string>& args, Stamp now, std::ostream& out,
                  std::ostream& err);
int restoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace data::backup
