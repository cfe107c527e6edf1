// The player report run reads the tagged players in batches, each inside one
// read transaction of the club's files: another copy's save waits while a
// batch reads and gets through between batches; a file busy when a batch
// begins asks Retry or Cancel.
#include "reports/player_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "data/saving.h"
#include "platform/keys.h"
#include "reports/report_club.h"
#include "support/faulty_vfs.h"
#include "support/outside.h"
#include "support/second_copy.h"

namespace reports {
namespace {

namespace key = platform::key;
using namespace std::chrono_literals;

struct PlayerRunTest : ::testing::Test, test::ReportClub {
  // n tagged players, added in one transaction.
  void tag(int n) {
    data::Transaction tx(app.club());
    addTagged(n);
    tx.commit();
  }
  // A report that prints each player's last name and hands him to `each`.
  PlayerReport names(std::function<void(int printed)> each) {
    PlayerReport r;
    r.player = [this, each, printed = 0](ReportWriter& w) mutable {
      w.block({app.PLA.LASTNAME.str()});
      each(++printed);
    };
    return r;
  }
};

// Whole records one by one, or the fields a report names a batch at a
// time, in a query that reads the connection's own file as well.
struct BatchedRunTest : PlayerRunTest, ::testing::WithParamInterface<bool> {
  PlayerReport names(std::function<void(int printed)> each) {
    PlayerReport r = PlayerRunTest::names(std::move(each));
    if (GetParam()) r.fields = {"LASTNAME"};
    return r;
  }
};
INSTANTIATE_TEST_SUITE_P(Reads, BatchedRunTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "SomeFields" : "WholeRecords"; });

// Another copy gives player 1 a new city while the fifth player is printed.
// Its save cannot commit while the batch of the fifth player reads; it gets
// through at the end of that batch, long before the report ends, and within
// its wait (it never asks Retry or Cancel).
TEST_P(BatchedRunTest, ASecondCopysSaveGetsThroughBetweenBatchesOfALongReport) {
  constexpr int Players = 3000;
  tag(Players);
  testsupport::SecondCopy other{dir};
  std::atomic<bool> writing{false}, saved{false};
  std::optional<data::Saved> outcome;
  std::string failure;
  std::jthread save;
  bool savedWhileTheBatchRead = true;
  int savedBy = 0;  // the players printed when the save was seen done
  answerRoutingWithEsc();
  runPlayerReport(app, names([&](int printed) {
                    if (printed == 5) {
                      save = std::jthread([&] {
                        try {
                          outcome = data::atomically(other.app, [&] {
                            other.app.PLA.NUMBER = 1;
                            if (!other.app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) return false;
                            other.app.PLA.CITY = "Shelby";
                            writing = true;
                            return other.app.PLAYER.put(other.app.PLAYER.pointer());
                          });
                        } catch (const std::exception& e) {
                          failure = e.what();
                        }
                        saved = true;
                      });
                      while (!writing) std::this_thread::yield();
                      std::this_thread::sleep_for(50ms);
                      savedWhileTheBatchRead = saved;
                    }
                    if (saved && savedBy == 0) savedBy = printed;
                  }));
  if (save.joinable()) save.join();
  EXPECT_TRUE(routed);
  EXPECT_FALSE(savedWhileTheBatchRead) << "a batch reads the players as they stood when it began";
  EXPECT_GT(savedBy, 5);
  EXPECT_LT(savedBy, Players / 2) << "the save got through between two batches";
  EXPECT_TRUE(outcome == data::Saved::Done) << failure;
  app.PLA.NUMBER = 1;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.CITY.str(), "Shelby");
}

// A report that names its fields sees only those, every other field blank
// rather than another record's, and the record in hand before the run is in
// PLA again afterwards.
TEST_F(PlayerRunTest, AReportThatNamesItsFieldsSeesThemAloneAndGivesPlaBack) {
  const auto tagged = addTagged(3);
  for (data::RecNo r : tagged) {
    ASSERT_TRUE(app.PLAYER.get(r));
    app.PLA.CITY = "Shelby";
    ASSERT_TRUE(app.PLAYER.put(r));
  }
  app.PLAYER.clear();
  app.PLA.LASTNAME = "In hand";
  app.PLA.NUMBER = 42;
  std::vector<std::string> seen;
  PlayerReport r = names(
      [&](int) { seen.push_back(std::to_string(app.PLA.NUMBER) + "|" + app.PLA.CITY.str()); });
  r.fields = {"LASTNAME", "NUMBER"};
  answerRoutingWithEsc();
  runPlayerReport(app, r);
  EXPECT_EQ(seen, (std::vector<std::string>{"1|", "2|", "3|"}));
  EXPECT_EQ(app.PLA.LASTNAME.str(), "In hand");
  EXPECT_EQ(app.PLA.NUMBER, 42);
}

// Waits for a busy file take no time, so that the File In Use box comes up
// at once.
struct InstantWaits {
  InstantWaits() { vfs.onWait({}); }
  testsupport::FaultyVfsScope vfs;  // before the club, whose files use it
};

struct BusyPlayerRunTest : InstantWaits, PlayerRunTest {};

// Another program holds the player file when the first batch begins: the
// File In Use box asks; Retry, once the file is free, prints every player,
// and Cancel goes back with nothing routed and no work file.
TEST_F(BusyPlayerRunTest, AFileBusyWhenABatchBeginsAsksRetryOrCancel) {
  tag(3);
  const auto tagged = app.GLO.TAGLIST.entries();
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "Retry" : "Cancel");
    for (data::RecNo r : tagged) app.GLO.TAGLIST.add(r);
    routed = false;
    testsupport::Outside other(dir / "PLAYER.dat");
    bool asked = false;
    int printed = 0;
    PlayerReport busy = names([&](int n) { printed = n; });
    busy.opening = [&](ReportWriter&) { other.exec("BEGIN EXCLUSIVE"); };
    term.pause(1)
        .then([&] {
          asked = onScreen("-- File In Use --") && onScreen("The PLAYER file is in use by");
          other.exec("COMMIT");
        })
        .pause(1)
        .key(retry ? key::Enter : key::Esc);
    if (retry) {
      answerRoutingWithEsc();
      runPlayerReport(app, busy);
    } else {
      EXPECT_THROW(runPlayerReport(app, busy), data::BusyCancelled);
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(printed, retry ? 3 : 0);
    EXPECT_EQ(routed, retry);
    EXPECT_FALSE(workFileExists());
    EXPECT_TRUE(app.GLO.TAGLIST.empty());
    EXPECT_EQ(term.pending(), 0u);
  }
}

}  // namespace
}  // namespace reports
