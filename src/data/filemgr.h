// The file manager: record files are opened on first use, and every
// procedure gives back, when it ends, the files it caused to be opened.
//
//   FileScope scope(app, "PLATU");        // CFM_INIT ... CFM_EXIT
//   scope.check(app.PLAYER);              // CFM_CHECK under the table's label
//
// A failure to open a file throws FileError; the shell shows
// fileErrorText() in the "Program Stop" box and ends the program.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/store.h"

namespace data {

struct App;
struct Files;

// One row of the file-manager table: the label a file is checked under.
struct FileTableEntry {
  const char* label;
  const char* fileName;
  bool create;  // a missing file is created empty
};
// The table of C_FILMGR; a file's number is its position, from 1. Labels
// beginning with "XX" name work records, which are never opened. The
// playing conditions come last, made when missing: a club set up before
// they were kept has none until the Playing Conditions table opens it.
extern const std::array<FileTableEntry, 12> fileTable;

std::string cfmErrorText(const std::string& label);
std::string rebuildNoticeText(const std::string& label);
// "File Error: " + label + ": " + the error text, for the "Program Stop" box.
std::string fileErrorText(const FileError& e);

class FileManager {
 public:
  // files: every record file of the program.
  explicit FileManager(std::vector<RecordFileBase*> files);
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // The screen's part: a message box with a text, and the notice centred on
  // row 25 (an empty text removes it). Unset, they show nothing.
  std::function<void(const std::string& text)> message;
  std::function<void(const std::string& text)> notice;

  // One file-manager action on `file`, number `number` of the table: 0
  // registers it under label (create: made empty when missing), 2 saves its
  // position and record count, 3 closes it, 1 opens it again (when it was
  // open) and re-reads the saved record, 4 returns its file name. Other
  // actions return an empty text.
  std::string CFM_OPEN(RecordFileBase& file, const std::string& label, int action, int number,
                       bool create = false);
  // Sorts the registered files by label, after the table is registered.
  void sortRegistered();

  // Starts the bookkeeping of the procedure procName; handles count from 1.
  int CFM_INIT(const std::string& procName);
  // Puts every file back in the open state it had before CFM_INIT returned
  // handle: files opened since are closed, except those booked to an outer
  // handle. Handles of procedures started later and not yet ended go too.
  void CFM_EXIT(int handle);
  // Makes sure file is open, booked to handle. A label not registered for
  // this file shows cfmErrorText() and returns false, opening nothing. A
  // missing file (unless registered with create) or one that cannot be
  // opened throws FileError under label.
  bool CFM_CHECK(RecordFileBase& file, const std::string& label, int handle);

  // Closes every record file (the exit procedure's part).
  void closeAll();

 private:
  struct Registration {
    std::string label;
    RecordFileBase* file;
    bool create;
    int number;
    bool wasOpen = false;
    RecNo savedPointer = 0;
    std::int64_t savedRecords = 0;
  };
  struct Frame {
    int handle;
    std::vector<bool> open;  // per file, the open state to give back
  };
  Registration* find(const std::string& label);
  // The label file is registered under; its own label when it is not.
  std::string labelOf(const RecordFileBase& file) const;
  // Opens file; a failure throws FileError under label.
  static void openUnder(RecordFileBase& file, bool create, const std::string& label);
  std::size_t indexOf(const RecordFileBase& file) const;

  std::vector<RecordFileBase*> files_;
  std::vector<Registration> registered_;
  std::vector<Frame> frames_;
  int nextHandle_ = 1;
};

// Registers every file of the table with its label (action 0 of C_FILMGR),
// so that procedures can check their files from the start.
void registerFileTable(Files& files);

// C_FILMGR: with action 0 and file 0 starts the "TEEUP" context and registers
// the whole table; with another action handles table file number `file`.
void C_FILMGR(App& app, int action, int file);

// CFM_INIT for the life of a procedure; CFM_EXIT when it ends.
class FileScope {
 public:
  FileScope(Files& files, const std::string& procName);
  ~FileScope();
  FileScope(const FileScope&) = delete;
  FileScope& operator=(const FileScope&) = delete;

  bool check(RecordFileBase& file, const std::string& label);
  // The same under the label the table gives the file.
  bool check(RecordFileBase& file);

 private:
  FileManager& manager_;
  int handle_;
};

}  // namespace data
