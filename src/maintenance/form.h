// The form pattern every data-entry form follows: the action comes from
// GLO.ACTION and goes back there, the message line tells what the form does,
// a checksum of the record taken at opening tells whether anything changed,
// F2 or the last field saves after checking every field again, a duplicate
// key keeps the user in the form, and Esc after changes asks what to do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/app.h"
#include "data/store.h"
#include "platform/fields.h"

namespace maintenance {

// The key-help line of a screen, at row 24 less the bottom margin (or at
// `row`, for a screen that fills the display); what it covered comes back
// when the screen closes.
class KeyHelp {
 public:
  KeyHelp(data::App& app, std::string_view text, int row = 0);
  void set(std::string_view text);

 private:
  platform::Window line_;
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
  // Runs right before the record is written, after every field was checked.
  void beforeWrite(std::function<void()> f) { beforeWrite_ = std::move(f); }
  // Runs after an add or a change was written.
  void afterWrite(std::function<void()> f) { afterWrite_ = std::move(f); }
  // Runs before the record is deleted (the records that go with it).
  void beforeDelete(std::function<void()> f) { beforeDelete_ = std::move(f); }

  // Runs the form for GLO.ACTION; on return GLO.ACTION is 0 when the record
  // was written or deleted, else the action the form was called with.
  void run();

  std::uint8_t action() const { return action_; }
  // Shows GLO.MESSAGE on the form's message line at once.
  void showMessage();
  // Checks every field again and writes the record; the Outcome leaves the
  // form or sends the cursor back.
  platform::Outcome save();

 private:
  std::int32_t checksum() const;
  std::string messageText() const;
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
  std::function<void()> beforeWrite_, afterWrite_, beforeDelete_;
  std::uint8_t action_ = 0;
  std::int32_t opened_ = 0;
};

// Between the records of a long deletion: true when Esc or Ctrl-Esc was
// waiting (it is taken); any other key waiting stays for the screen.
bool stopKeyWaiting(platform::Console& con);

// Message line texts of the forms.
namespace message {
inline constexpr const char* Adding = "Adding a new record";
inline constexpr const char* Editing = "Editing an existing record";
inline constexpr const char* Deleting = "Press ENTER to DELETE";
inline constexpr const char* Duplicate = "This key already exists";
}  // namespace message

}  // namespace maintenance
