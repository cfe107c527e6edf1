#include "maintenance/form.h"

#include <vector>

#include "data/saving.h"
#include "platform/checksum.h"
#include "platform/keys.h"

namespace maintenance {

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

Form::Form(data::App& app, platform::Window& win, data::RecordFileBase& file, Spec spec)
    : app_(app), win_(win), file_(file), spec_(std::move(spec)), engine_(app.con, win) {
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
  record_ = action_ == data::action::Add ? 0 : file_.pointer();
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
        if (!file_.del(record_)) {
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
  const data::RecNo opened = record_;
  const data::Saved saved = data::atomically(app_, file_, [&] {
    record_ = opened;
    if (beforeWrite_) beforeWrite_();
    const bool add = action_ == data::action::Add;
    if (!writeRecord(file_, add, add ? spec_.addAs : record_)) return false;
    record_ = file_.pointer();
    if (afterWrite_) afterWrite_();
    return true;
  });
  if (saved == data::Saved::Done) {
    app_.GLO.ACTION = data::action::Done;
    return Outcome::finish();
  }
  record_ = opened;
  if (saved == data::Saved::Cancelled) return Outcome::stay();
  app_.con.beep();
  app_.GLO.MESSAGE = message::Duplicate;
  return Outcome::go(0);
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

BackedOut askBackedOut(data::App& app) {
  platform::Window box(app.con.screen(), 8, 11, 9, 59, platform::Frame::Double,
                       platform::palette::Notice);
  box.put(2, 23, "-- CAUTION --");
  box.put(3, 4, "You \"backed out\" of the edit screen after making");
  box.put(4, 4, "changes.  What do you want to do with the record?");
  int choice = 0;
  platform::FieldEngine ask(app.con, box);
  ask.setColours(platform::palette::Notice, platform::palette::Active);
  ask.option({{6, 10, "      Return to the Edit Procedure      "},
              {7, 10, "  Save changes to the record and LEAVE  "},
              {8, 10, "  Abort changes to the record and LEAVE "}},
             choice, [&] { return Outcome::finish(choice + 1); });
  ask.alert({key::Esc, key::CtrlEnter, key::CtrlEsc, key::F1});
  ask.onAlert([&](int k) {
    switch (k) {
      case key::Esc:
        return Outcome::finish(1);
      case key::CtrlEnter:
        return Outcome::finish(2);
      case key::CtrlEsc:
        return Outcome::finish(3);
      case key::F1:
        app.showHelp("BackedOut");
        return Outcome::stay();
      default:
        return Outcome::stay();
    }
  });
  switch (ask.run()) {
    case 2:
      return BackedOut::Save;
    case 3:
      return BackedOut::Abort;
    default:
      return BackedOut::Return;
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

}  // namespace maintenance
