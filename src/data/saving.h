// A save as one unit: every write a save makes to the club's files commits
// together or not at all, and a file that another program keeps busy is
// waited for and then offered to the user instead of ending the program.
#pragma once

#include <functional>

#include "data/app.h"

namespace data {

enum class Saved {
  Done,       // work returned true and everything it wrote is committed
  Abandoned,  // work returned false: nothing it wrote is kept
  Cancelled,  // the files stayed busy and the user chose Cancel: nothing kept
};

// Runs work as one transaction of the club's connection, which takes the
// write locks of the club's files when it starts. work may run more than
// once: when a file stays busy (FileLockedErr) through the busy timeout,
// everything is rolled back and work is run again as long as the user
// answers Retry in the "File In Use" box. work must therefore start from the
// state it is given each time (a form puts its typed record back first).
// Every other file error propagates, for the file-error stop.
Saved atomically(App& app, const std::function<bool()>& work);

// The same for work on the record in file's buffer, the typed record of a
// form: every attempt starts from the buffer as given, and unless the work
// is Done the buffer is given back as it was. A file that is not one of the
// club's connection (the printer set-up's) is read and written in a
// transaction of its own connection, within the same attempt.
Saved atomically(App& app, RecordFileBase& file, const std::function<bool()>& work);

// The "File In Use" box of a save: true for Retry, false for Cancel. Keys
// typed before it came up, and those typed while it is up that are not its
// own, go on to the screen below once it closes.
bool askRetry(App& app, const FileError& busy);

}  // namespace data
