#include "ui/form.h"

#include <string_view>
#include <vector>

#include "data/saving.h"
#include "platform/checksum.h"
#include "platform/keys.h"

namespace ui {

using platform::Outcome;
namespace key = platform::key;

KeyHelp::KeyHelp(data::App& app, std::string_view text, int row)
    : line_(app.con.screen(), row > 0 ? row : 24 - app.GLO.BOTTOMMARGIN, 1, 1,
            platform::Screen::Cols, platform::Frame::None, platform::palette::Band) {
  set(text);
}

void KeyHelp::set(std::string_view text) {
  line_.clear(1, 1, platform::Screen::Cols);
  line_.put(1, 1, text);
}

Writer::Writer(data::App& app, data::RecordFileBase& file, data::RecNo addAs)
    : app_(app), file_(file), addAs_(addAs), read_(file.copyBuffer()) {}

void Writer::open(std::uint8_t action, data::RecNo recno, std::function<std::int32_t()> sum) {
  action_ = action;
  record_ = action == data::action::Add ? 0 : recno;
  sum_ = std::move(sum);
}

std::int32_t Writer::sum() const {
  return sum_ ? sum_() : platform::CKSUM(file_.image());
}

// Inside the save's transaction, the buffer given back as typed. An add
// under a fixed number finds it taken when another station stored that
// record first.
Writer::OnFile Writer::onFile() {
  const auto typed = file_.copyBuffer();
  OnFile found = OnFile::Same;
  if (action_ == data::action::Add) {
    if (addAs_ != 0 && file_.get(addAs_)) found = OnFile::Changed;
  } else if (!file_.get(record_)) {
    found = OnFile::Gone;
  } else {
    const std::int32_t stored = sum();
    read_->restore();
    if (sum() != stored) found = OnFile::Changed;
  }
  typed->restore();
  return found;
}

// The record as now on file becomes the one the form opened; false when it
// is gone by now.
bool Writer::reload() {
  const data::RecNo recno = action_ == data::action::Add ? addAs_ : record_;
  if (!file_.get(recno)) return false;
  read_ = file_.copyBuffer();
  action_ = data::action::Change;
  record_ = recno;
  return true;
}

Writer::Result Writer::write(const Steps& steps) {
  for (;;) {
    const data::RecNo opened = record_;
    OnFile found = OnFile::Same;
    std::vector<std::string> refusal;
    const data::Saved saved = data::atomically(app_, file_, [&] {
      record_ = opened;
      refusal.clear();
      found = onFile();
      if (found != OnFile::Same) return false;
      if (steps.check) {
        refusal = steps.check();
        if (!refusal.empty()) return false;
      }
      if (steps.before) steps.before();
      const bool add = action_ == data::action::Add;
      if (!writeRecord(file_, add, add ? addAs_ : record_)) return false;
      record_ = file_.pointer();
      if (steps.after) steps.after();
      return true;
    });
    if (saved == data::Saved::Done) return Result::Done;
    record_ = opened;
    if (saved == data::Saved::Cancelled) return Result::Kept;
    if (!refusal.empty()) {
      app_.con.beep();
      refusal.insert(refusal.end(), {"", "Press any key to return."});
      platform::messageBox(app_.con, refusal);
      return Result::Kept;
    }
    if (found == OnFile::Same) return Result::Duplicate;
    Meanwhile answer = Meanwhile::Return;
    if (found == OnFile::Changed) {
      answer = askChangedMeanwhile(app_);
      if (answer == Meanwhile::Reload) {
        if (reload()) return Result::Reloaded;
        found = OnFile::Gone;  // deleted by now
      }
    }
    if (found == OnFile::Gone) {
      answer = askDeletedMeanwhile(app_);
      if (answer == Meanwhile::AddAsNew) {
        action_ = data::action::Add;
        record_ = 0;
        continue;
      }
    }
    if (answer == Meanwhile::Abort) return Result::Leave;
    app_.GLO.MESSAGE = found == OnFile::Gone ? message::Deleted : message::Changed;
    return Result::Kept;
  }
}

Form::Form(data::App& app, platform::Window& win, data::RecordFileBase& file, Spec spec)
    : app_(app),
      win_(win),
      file_(file),
      spec_(std::move(spec)),
      engine_(app.con, win),
      writer_(app, file, spec_.addAs) {
  engine_.setColours(platform::palette::Field, platform::palette::Active);
}

void Form::onKey(std::initializer_list<int> keys, std::function<Outcome(int)> handler) {
  ownKeys_.insert(ownKeys_.end(), keys.begin(), keys.end());
  keyHandler_ = std::move(handler);
}

std::int32_t Form::checksum() const {
  std::string bytes = file_.image();
  for (const auto& w : watched_) bytes += w();
  return platform::CKSUM(bytes);
}

std::string Form::messageText() const {
  std::string text = app_.GLO.MESSAGE.str();
  text.resize(30, ' ');
  return text;
}

void Form::showMessage() {
  if (spec_.messageRow == 0) return;
  win_.put(spec_.messageRow, spec_.messageCol, messageText(), platform::palette::Title);
  app_.con.refresh();
}

void Form::start() {
  action_ = app_.GLO.ACTION;
  // The record the table read for the form; the form's own reads (lookups,
  // duplicate checks) move the file's pointer, never this.
  writer_.open(action_, file_.pointer(), [this] { return checksum(); });
  switch (action_) {
    case data::action::Add:
      app_.GLO.MESSAGE = message::Adding;
      break;
    case data::action::Change:
      app_.GLO.MESSAGE = message::Editing;
      break;
    case data::action::Delete:
      app_.GLO.MESSAGE = message::Deleting;
      break;
    default:
      break;
  }
  helpContext();
  if (action_ == data::action::Delete) return;
  // A display, not the refresh hook: that one is the screen's own (computed fields).
  if (spec_.messageRow > 0) {
    engine_.display(
        spec_.messageRow, spec_.messageCol, [this] { return messageText(); },
        platform::palette::Title);
  }
  engine_.alert({key::Esc, key::CtrlEsc, key::CtrlEnter, key::F1});
  for (int k : ownKeys_) engine_.alert({k});
}

std::string Form::keyHelpText() const {
  return spec_.keyHelp.empty() ? "F1=Help \xB3\x12=select\xB3"
                                 "F2=save\xB3"
                                 "F7=cancel\xB3"
                               : spec_.keyHelp;
}

Outcome Form::ownKey(int k) {
  if (k == key::F1) {
    helpContext();
    app_.showHelp("Field" + std::to_string(engine_.current() + 1));
    return Outcome::resume();
  }
  return keyHandler_ ? keyHandler_(k) : Outcome::stay();
}

void Form::run() {
  start();
  opened_ = checksum();
  KeyHelp help(app_, keyHelpText(), spec_.keyHelpRow);
  if (action_ == data::action::Delete) {
    runDelete();
    return;
  }
  engine_.onLast([this] { return save(); });
  engine_.onAlert([this](int k) -> Outcome {
    switch (k) {
      case key::CtrlEnter:
        return save();
      case key::Esc:
      case key::CtrlEsc:
      case key::Up:
        return leave();
      default:
        return ownKey(k);
    }
  });
  engine_.run();
}

Form::Left Form::runPage(bool checkFirst) {
  start();
  KeyHelp help(app_, keyHelpText(), spec_.keyHelpRow);
  int first = 0;
  if (checkFirst) {
    engine_.deselect();
    engine_.redraw();
    const auto refused = refusedField();
    if (!refused) return Left::Save;
    first = *refused;
  }
  auto leaving = [](Left how) { return Outcome::finish(static_cast<int>(how)); };
  engine_.onLast(completePage);
  engine_.onAlert([this, leaving](int k) -> Outcome {
    switch (k) {
      case key::CtrlEnter: {
        const auto refused = refusedField();
        return refused ? Outcome::go(*refused) : leaving(Left::Save);
      }
      case key::Esc:
      case key::Up:
        return leaving(Left::Back);
      case key::CtrlEsc:
        return leaving(Left::Cancel);
      default:
        return ownKey(k);
    }
  });
  return static_cast<Left>(engine_.run(first));
}

Outcome Form::completePage() {
  return Outcome::finish(static_cast<int>(Left::Completed));
}

std::optional<int> Form::refusedField() {
  for (int i = 0; i < engine_.count(); ++i) {
    if (engine_.check(i).kind == Outcome::Stay) return i;
  }
  return std::nullopt;
}

// Set again on F1: a lookup opened from the form left its own.
void Form::helpContext() {
  app_.GLO.HELPWINDOW = spec_.procName;
  app_.GLO.HELPKEYWORD = "LogixForm";
}

void Form::runDelete() {
  for (int i = 0; i < engine_.count(); ++i) engine_.setSkipped(i, true);
  engine_.deselect();
  for (;;) {
    engine_.redraw();
    showMessage();
    app_.con.screen().hideCursor();
    const int k = app_.con.getKey();
    if (k == key::Enter) {
      const auto shown = file_.copyBuffer();
      const data::Saved done = data::atomically(app_, [&] {
        shown->restore();
        if (beforeDelete_ && !beforeDelete_()) return false;
        // A record another station deleted meanwhile is gone as asked.
        if (!file_.del(record()) && file_.error() != data::RecordNotAvailableErr) {
          throw data::FileError(file_.label(), file_.error(), file_.errorText());
        }
        if (afterDelete_) afterDelete_();
        return true;
      });
      shown->restore();
      if (done == data::Saved::Cancelled) continue;
      app_.GLO.ACTION = done == data::Saved::Done ? data::action::Done : action_;
      return;
    }
    if (k == key::Esc || k == key::CtrlEsc) {
      app_.GLO.ACTION = action_;
      return;
    }
    if (k == key::F1) {
      app_.showHelp("Delete");
      continue;
    }
    app_.con.beep();
  }
}

Outcome Form::save() {
  if (const auto refused = refusedField()) return Outcome::go(*refused);
  switch (writer_.write({checkWrite_, beforeWrite_, afterWrite_})) {
    case Writer::Result::Done:
      app_.GLO.ACTION = data::action::Done;
      return Outcome::finish();
    case Writer::Result::Duplicate:
      app_.con.beep();
      app_.GLO.MESSAGE = message::Duplicate;
      return Outcome::go(0);
    case Writer::Result::Reloaded:
      if (afterReload_) afterReload_();
      opened_ = checksum();
      app_.GLO.MESSAGE = message::Editing;
      return Outcome::go(0);
    case Writer::Result::Leave:
      app_.GLO.ACTION = action_;
      return Outcome::finish();
    default:
      return Outcome::stay();
  }
}

bool writeRecord(data::RecordFileBase& file, bool add, data::RecNo recno) {
  const bool written = add ? file.add(recno) : file.put(recno);
  if (written) return true;
  if (file.error() != data::DuplicateKeyErr) {
    throw data::FileError(file.label(), file.error(), file.errorText());
  }
  return false;
}

Outcome Form::leave() {
  if (checksum() == opened_) {
    app_.GLO.ACTION = action_;
    return Outcome::finish();
  }
  return backedOut();
}

Outcome Form::backedOut() {
  switch (askBackedOut(app_)) {
    case BackedOut::Save:
      return save();
    case BackedOut::Abort:
      app_.GLO.ACTION = action_;
      return Outcome::finish();
    default:  // back where the user was
      return Outcome::resume();
  }
}

namespace {

constexpr const char* ReturnChoice = "      Return to the Edit Procedure      ";
constexpr const char* AbortChoice = "  Abort changes to the record and LEAVE ";

// A question about the record in the form's notice box: a title, two lines
// and three choices, the first of which Esc makes; F2 makes the second when
// `f2` is set, F7 the third. The answer is the choice, 1 to 3.
struct Question {
  const char* title;
  const char* lines[2];
  const char* choices[3];
  bool f2;
  const char* helpWindow;  // its own help context; none: the form's, item "BackedOut"
};

int ask(data::App& app, const Question& q) {
  const std::string window = app.GLO.HELPWINDOW.str();
  const std::string keyword = app.GLO.HELPKEYWORD.str();
  platform::Window box(app.con.screen(), 8, 11, 9, 59, platform::Frame::Double,
                       platform::palette::Notice);
  box.put(2, (59 - static_cast<int>(std::string_view(q.title).size())) / 2, q.title);
  box.put(3, 4, q.lines[0]);
  box.put(4, 4, q.lines[1]);
  int choice = 0;
  platform::FieldEngine engine(app.con, box);
  engine.setColours(platform::palette::Notice, platform::palette::Active);
  engine.option({{6, 10, q.choices[0]}, {7, 10, q.choices[1]}, {8, 10, q.choices[2]}}, choice,
                [&] { return Outcome::finish(choice + 1); });
  engine.alert({key::Esc, key::CtrlEnter, key::CtrlEsc, key::F1});
  engine.onAlert([&](int k) {
    switch (k) {
      case key::Esc:
        return Outcome::finish(1);
      case key::CtrlEnter:
        return q.f2 ? Outcome::finish(2) : Outcome::stay();
      case key::CtrlEsc:
        return Outcome::finish(3);
      case key::F1:
        if (q.helpWindow != nullptr) {
          app.GLO.HELPWINDOW = q.helpWindow;
          app.GLO.HELPKEYWORD = "CHANGED";
        }
        app.showHelp(q.helpWindow != nullptr ? "Field1" : "BackedOut");
        app.GLO.HELPWINDOW = window;
        app.GLO.HELPKEYWORD = keyword;
        return Outcome::stay();
      default:
        return Outcome::stay();
    }
  });
  return engine.run();
}

}  // namespace

BackedOut askBackedOut(data::App& app) {
  switch (ask(app, {"-- CAUTION --",
                    {"You \"backed out\" of the edit screen after making",
                     "changes.  What do you want to do with the record?"},
                    {ReturnChoice, "  Save changes to the record and LEAVE  ", AbortChoice},
                    true,
                    nullptr})) {
    case 2:
      return BackedOut::Save;
    case 3:
      return BackedOut::Abort;
    default:
      return BackedOut::Return;
  }
}

Meanwhile askChangedMeanwhile(data::App& app) {
  switch (ask(app, {"-- CHANGED BY ANOTHER STATION --",
                    {"Another station saved this record after you opened",
                     "it here.  Your changes have not been saved."},
                    {ReturnChoice, "  Reload the record, losing your typing ", AbortChoice},
                    false,
                    "CHANGED"})) {
    case 2:
      return Meanwhile::Reload;
    case 3:
      return Meanwhile::Abort;
    default:
      return Meanwhile::Return;
  }
}

Meanwhile askDeletedMeanwhile(data::App& app) {
  switch (ask(app, {"-- DELETED BY ANOTHER STATION --",
                    {"Another station deleted this record after you",
                     "opened it here.  Your changes have not been saved."},
                    {ReturnChoice, "   Save it as a NEW record and LEAVE    ", AbortChoice},
                    true,
                    "DELETED"})) {
    case 2:
      return Meanwhile::AddAsNew;
    case 3:
      return Meanwhile::Abort;
    default:
      return Meanwhile::Return;
  }
}

bool deleteRelated(data::App& app, data::RecordFileBase& file,
                   const std::function<bool()>& related) {
  std::vector<data::RecNo> found;
  while (file.next() && related()) {
    found.push_back(file.pointer());
    if (stopKeyWaiting(app.con)) return false;
  }
  for (data::RecNo r : found) {
    if (!file.del(r)) throw data::FileError(file.label(), file.error(), file.errorText());
    if (stopKeyWaiting(app.con)) return false;
  }
  return true;
}

bool stopKeyWaiting(platform::Console& con) {
  if (!con.keyWaiting()) return false;
  const int k = con.getKey();
  if (k == key::Esc || k == key::CtrlEsc) return true;
  con.pushKey(k);
  return false;
}

}  // namespace ui
