// The form pattern every data-entry form follows: the action comes from
// GLO.ACTION and goes back there, the message line tells what the form does,
// a checksum of the record taken at opening tells whether anything changed,
// F2 or the last field saves after checking every field again, a duplicate
// key keeps the user in the form, and Esc after changes asks what to do.
//
// A save or a delete is one transaction with everything its hooks write, so
// a round and its player's new index, or a player and his rounds, are stored
// together or not at all; a file another program keeps busy asks Retry or
// Cancel, and Cancel keeps the user in the form with what he typed. The
// hooks may therefore run more than once. Two copies of the program may
// edit one record: the save never writes over what another one saved or
// deleted since the form opened (Writer).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/store.h"
#include "platform/fields.h"

namespace ui {

// The key-help line of a screen, at row 24 less the bottom margin (or at
// `row`, for a screen that fills the display); what it covered comes back
// when the screen closes.
class KeyHelp {
 public:
  KeyHelp(data::App& app, std::string_view text, int row = 0);
  void set(std::string_view text);
  // Leaves the line on screen when the screen is left (see Window::keep).
  void keep() { line_.keep(); }

 private:
  platform::Window line_;
};

// How a form writes the record it edits: the add or the rewrite of the
// record it opened, in one transaction with what its steps write. Inside
// that transaction the record on file is read again first, and it must
// still be the one the form opened (by checksum): a record that another
// station changed or deleted meanwhile is never written over, and a box
// asks what becomes of what was typed.
class Writer {
 public:
  // Takes the record in file's buffer as the form read it; an add stores
  // as record number addAs when that is not 0.
  Writer(data::App& app, data::RecordFileBase& file, data::RecNo addAs = 0);

  // The form edits that record for action, as record number recno (an add
  // has none). sum: the checksum of the record in the buffer, when more
  // bytes than its image count (a memo).
  void open(std::uint8_t action, data::RecNo recno, std::function<std::int32_t()> sum = nullptr);
  std::uint8_t action() const { return action_; }
  data::RecNo record() const { return record_; }

  struct Steps {
    // Before anything is written: lines it returns give the save up and are
    // shown in a message box, what was typed kept.
    std::function<std::vector<std::string>()> check;
    std::function<void()> before;  // right before the record is written
    std::function<void()> after;   // after it was written
  };
  enum class Result {
    Done,       // written, with everything its steps wrote
    Duplicate,  // the file refused it for a duplicate key
    Kept,       // not written: back to the form with what was typed
    Reloaded,   // the record as another station saved it is now in the buffer
    Leave,      // the user gave his changes up
  };
  Result write(const Steps& steps);

 private:
  enum class OnFile { Same, Changed, Gone };
  OnFile onFile();
  std::int32_t sum() const;
  bool reload();

  data::App& app_;
  data::RecordFileBase& file_;
  data::RecNo addAs_;
  std::unique_ptr<data::RecordFileBase::BufferCopy> read_;  // the record as opened
  std::function<std::int32_t()> sum_;
  std::uint8_t action_ = 0;
  data::RecNo record_ = 0;
};

class Form {
 public:
  struct Spec {
    std::string procName;  // help window name ("PLAFE")
    int messageRow = 0;    // where GLO.MESSAGE shows in the window
    int messageCol = 0;
    std::string keyHelp{};  // the key-help line, when not the forms' own
    int keyHelpRow = 0;     // its row, when not the screens' key-help row
    data::RecNo addAs = 0;  // the record number an add stores, when not the next free one
  };

  Form(data::App& app, platform::Window& win, data::RecordFileBase& file, Spec spec);

  platform::FieldEngine& fields() { return engine_; }

  // More bytes that count as the record for the change check (a memo).
  void watch(std::function<std::string()> image) { watched_.push_back(std::move(image)); }
  // Keys the form handles itself (F5 lookups, Alt-Y), with their handler.
  void onKey(std::initializer_list<int> keys, std::function<platform::Outcome(int)> handler);
  // Runs in the save's transaction before anything is written: lines it
  // returns give the save up, shown in a message box, the form kept as typed.
  void checkWrite(std::function<std::vector<std::string>()> f) { checkWrite_ = std::move(f); }
  // Runs right before the record is written, after every field was checked.
  void beforeWrite(std::function<void()> f) { beforeWrite_ = std::move(f); }
  // Runs after an add or a change was written, in the same transaction.
  void afterWrite(std::function<void()> f) { afterWrite_ = std::move(f); }
  // Runs before the record is deleted (the records that go with it); false
  // gives the whole delete up, nothing deleted.
  void beforeDelete(std::function<bool()> f) { beforeDelete_ = std::move(f); }
  // Runs after the record was deleted, in the same transaction.
  void afterDelete(std::function<void()> f) { afterDelete_ = std::move(f); }
  // Runs when the record was read again from the file at the user's choice
  // (another station had changed it), before the form shows it.
  void afterReload(std::function<void()> f) { afterReload_ = std::move(f); }

  // Runs the form for GLO.ACTION; on return GLO.ACTION is 0 when the record
  // was written or deleted, else the action the form was called with.
  void run();

  // How a page of an entry that writes the record itself was left.
  enum class Left { Save = 1, Back, Cancel, Completed };
  // Runs the form as such a page, on the buffer only: Ctrl-Enter checks
  // every field again and leaves to save, Esc (or Up out of the first field)
  // goes back, Ctrl-Esc cancels, and completing the last field leaves as
  // Completed. With `checkFirst` every field is checked before any key, and
  // a page whose fields all pass leaves at once to save.
  Left runPage(bool checkFirst = false);
  // What a rule returns to leave a page as completing its last field does.
  static platform::Outcome completePage();

  // The action the save carries out: the form's, or an add once the user
  // chose to store a record deleted meanwhile as a new one.
  std::uint8_t action() const { return writer_.action(); }
  // The number of the record the form edits: the one it was opened on, or
  // the one an add has just stored.
  data::RecNo record() const { return writer_.record(); }
  // Shows GLO.MESSAGE on the form's message line at once.
  void showMessage();
  // Checks every field again and writes the record; the Outcome leaves the
  // form or sends the cursor back.
  platform::Outcome save();

 private:
  std::int32_t checksum() const;
  std::string messageText() const;
  // What every run shares: the action and its message, the help context,
  // the message line and the keys the form handles.
  void start();
  std::string keyHelpText() const;
  platform::Outcome ownKey(int k);
  // The first field whose check refuses it, if any.
  std::optional<int> refusedField();
  platform::Outcome leave();
  platform::Outcome backedOut();
  void runDelete();
  void helpContext();

  data::App& app_;
  platform::Window& win_;
  data::RecordFileBase& file_;
  Spec spec_;
  platform::FieldEngine engine_;
  std::vector<std::function<std::string()>> watched_;
  std::vector<int> ownKeys_;
  std::function<platform::Outcome(int)> keyHandler_;
  std::function<std::vector<std::string>()> checkWrite_;
  std::function<void()> beforeWrite_, afterWrite_, afterDelete_, afterReload_;
  std::function<bool()> beforeDelete_;
  std::uint8_t action_ = 0;  // the action the form was called with
  Writer writer_;
  std::int32_t opened_ = 0;
};

// The question when a changed record is left with Esc: back to the edit,
// save and leave, or leave without saving.
enum class BackedOut { Return, Save, Abort };
BackedOut askBackedOut(data::App& app);

// The questions when a save finds its record changed or deleted by another
// station: back to the edit with what was typed, the record read again (a
// changed one) or stored as a new one (a deleted one), or leave.
enum class Meanwhile { Return, Reload, AddAsNew, Abort };
Meanwhile askChangedMeanwhile(data::App& app);
Meanwhile askDeletedMeanwhile(data::App& app);

// Adds the record in the buffer (`add`; numbered recno unless it is 0) or
// rewrites record number recno. False
// when the file refuses it for a duplicate key; any other error throws
// data::FileError.
bool writeRecord(data::RecordFileBase& file, bool add, data::RecNo recno);

// The cascade of a deletion: deletes the records `file` reads from where it
// was set for as long as `related` holds, Esc or Ctrl-Esc giving it up (false)
// for the caller's transaction to undo. The records are found first and
// deleted after, since a delete in the middle of a walk along a key makes
// every next step seek the key afresh.
bool deleteRelated(data::App& app, data::RecordFileBase& file,
                   const std::function<bool()>& related);

// Between the records of a long deletion: true when Esc or Ctrl-Esc was
// waiting (it is taken); any other key waiting stays for the screen.
bool stopKeyWaiting(platform::Console& con);

// Message line texts of the forms.
namespace message {
inline constexpr const char* Adding = "Adding a new record";
inline constexpr const char* Editing = "Editing an existing record";
inline constexpr const char* Deleting = "Press ENTER to DELETE";
inline constexpr const char* Duplicate = "This key already exists";
inline constexpr const char* Changed = "CHANGED BY ANOTHER STATION";
inline constexpr const char* Deleted = "DELETED BY ANOTHER STATION";
}  // namespace message

}  // namespace ui
