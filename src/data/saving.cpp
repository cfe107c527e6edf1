#include "data/saving.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace data {

namespace {

// Between automatic attempts: long enough for another program's short write
// to end, short enough that a save still feels immediate.
constexpr auto kPause = std::chrono::milliseconds(50);

}  // namespace

Saved atomically(App& app, const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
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
      // Rolled back: two programs that each wait for the other's lock are
      // both released, and the next attempt usually goes through.
      if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(BusyTimeoutMs)) {
        std::this_thread::sleep_for(kPause);
        continue;
      }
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

bool askRetry(App& app, const FileError& busy) {
  namespace key = platform::key;
  const std::string window = app.GLO.HELPWINDOW.str();
  const std::string keyword = app.GLO.HELPKEYWORD.str();
  app.GLO.HELPWINDOW = "FILEBUSY";
  app.GLO.HELPKEYWORD = "FILEBUSY";
  platform::Window box(app.con.screen(), 8, 15, 9, 51, platform::Frame::Double,
                       platform::palette::Notice);
  box.put(1, 4, platform::centred("-- File In Use --", 43));
  box.put(3, 4, platform::centred("The " + busy.label + " file is in use by", 43));
  box.put(4, 4, platform::centred("another program. Nothing has been saved yet.", 43));
  int choice = 0;
  platform::FieldEngine ask(app.con, box);
  ask.setColours(platform::palette::Notice, platform::palette::Active);
  ask.option({{6, 13, "   Retry the save    "}, {7, 13, "  Cancel, back to it "}}, choice,
             [&] { return platform::Outcome::finish(choice == 0 ? 1 : 2); });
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

}  // namespace data
