#include "data/saving.h"

#include <optional>
#include <vector>

#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace data {

Saved atomically(App& app, const std::function<bool()>& work) {
  for (;;) {
    try {
      Transaction tx(app.club());
      if (!work()) {
        tx.rollback();
        return Saved::Abandoned;
      }
      tx.commit();
      return Saved::Done;
    } catch (const FileError& e) {
      if (e.code != FileLockedErr) throw;
      // Rolled back, and the file waited for through the busy timeout: the
      // box holds no lock that another program may be waiting for.
      if (!askRetry(app, e)) return Saved::Cancelled;
    }
  }
}

Saved atomically(App& app, RecordFileBase& file, const std::function<bool()>& work) {
  const auto given = file.copyBuffer();
  Connection& own = file.connection();
  const Saved saved = atomically(app, [&] {
    given->restore();
    std::optional<Transaction> apart;
    if (&own != &app.club()) apart.emplace(own);
    if (!work()) return false;
    if (apart) apart->commit();
    return true;
  });
  if (saved != Saved::Done) given->restore();
  return saved;
}

namespace {

// Keys that reach the box but are not its answer: those typed before it came
// up (while the program waited for the file) and any but its own typed while
// it is up. The screen below gets them once the box closes, in the order
// typed.
class TypeAhead {
 public:
  explicit TypeAhead(platform::Console& con) : con_(con) {
    while (con_.keyWaiting()) keys_.push_back(con_.getKey());
  }
  ~TypeAhead() {
    for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) con_.pushKey(*k);
  }
  TypeAhead(const TypeAhead&) = delete;
  TypeAhead& operator=(const TypeAhead&) = delete;

  void keep(int k) { keys_.push_back(k); }

 private:
  platform::Console& con_;
  std::vector<int> keys_;
};

bool answers(int k) {
  namespace key = platform::key;
  switch (k) {
    case key::Up:
    case key::Down:
    case key::Left:
    case key::Right:
    case key::Home:
    case key::End:
    case key::Tab:
    case key::ShiftTab:
    case key::Enter:
      return true;
    default:
      return false;
  }
}

// The "File In Use" box: true for Retry, false for Cancel.
bool fileInUse(App& app, const FileError& busy, bool saving) {
  namespace key = platform::key;
  const std::string window = app.GLO.HELPWINDOW.str();
  const std::string keyword = app.GLO.HELPKEYWORD.str();
  app.GLO.HELPWINDOW = "FILEBUSY";
  app.GLO.HELPKEYWORD = "FILEBUSY";
  platform::Window box(app.con.screen(), 8, 15, 9, 51, platform::Frame::Double,
                       platform::palette::Notice);
  box.put(1, 4, platform::centreOrCut("-- File In Use --", 43));
  box.put(3, 4, platform::centreOrCut("The " + busy.label + " file is in use by", 43));
  box.put(4, 4,
          platform::centreOrCut(saving ? "another program. Nothing is saved yet."
                                       : "another program. Retry once it is done.",
                                43));
  TypeAhead typed(app.con);
  int choice = 0;
  platform::FieldEngine ask(app.con, box);
  ask.setColours(platform::palette::Notice, platform::palette::Active);
  const int field =
      ask.option(saving ? std::vector<platform::Choice>{{6, 13, "   Retry the save    "},
                                                        {7, 13, "  Cancel, back to it "}}
                        : std::vector<platform::Choice>{{6, 13, "        Retry        "},
                                                        {7, 13, "   Cancel, go back   "}},
                 choice, [&] { return platform::Outcome::finish(choice == 0 ? 1 : 2); });
  ask.onFieldKey(field, [&](int k) -> std::optional<platform::Outcome> {
    if (answers(k)) return std::nullopt;
    typed.keep(k);
    return platform::Outcome::resume();
  });
  ask.alert({key::Esc, key::CtrlEsc, key::F1});
  ask.onAlert([&](int k) {
    switch (k) {
      case key::Esc:
      case key::CtrlEsc:
        return platform::Outcome::finish(2);
      case key::F1:
        app.showHelp("Field1");
        return platform::Outcome::stay();
      default:
        return platform::Outcome::stay();
    }
  });
  const bool retry = ask.run() == 1;
  app.GLO.HELPWINDOW = window;
  app.GLO.HELPKEYWORD = keyword;
  return retry;
}

}  // namespace

bool askRetry(App& app, const FileError& busy) {
  return fileInUse(app, busy, true);
}

bool answerBusy(App& app, const FileError& busy) {
  if (app.club().depth() > 0) return false;
  if (!fileInUse(app, busy, false)) throw BusyCancelled();
  return true;
}

}  // namespace data
