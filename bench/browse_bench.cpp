// Keys in the player table on the association's club (bench/big_club.h),
// through the real table on a headless terminal, 200 of a kind a run: Down
// at the page's edge, PgDn, Ctrl-PgDn (with Ctrl-PgUp between), and the
// locator's repositioning after its pause. Beside them, what a tool reads for
// the screen a key shows, 200 times, each in one read transaction: the
// 16-row page of the name key with the pane's columns, the highlighted
// player's two newest rounds and his home resort and course.
//
// Then Alt-T and Alt-F in the player report table, which tag and reverse
// every player, beside the same work done plainly: every record number in
// name order walked into a list, then walked again, each one's tag reversed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench_club.h"
#include "big_club.h"
#include "pair.h"
#include "platform/keys.h"
#include "reports/player_table.h"
#include "screens/players.h"

namespace {

namespace key = platform::key;

constexpr int KeysPerRun = 200;

// The page's screens, read plainly.
class Pages {
 public:
  Pages()
      : r_(std::make_shared<bench::Reader>(
            bench::big::dir(), std::initializer_list{"PLAYER", "SCORES", "RESORTS", "COURSES"})),
        page_(r_->query("SELECT RECNO, NUMBER, LASTNAME, FIRSTNAME, NAME, ADDRESS1, ADDRESS2, "
                        "CITY, STATE, ZIP, SEX, HOMEPHONE, WORKPHONE, REDUCED, HCPINDEX, "
                        "TRENDINDEX, COURSEHCP, TRENDCHCP, HOMERESORT, HOMECOURSE FROM PLAYER "
                        "WHERE (LASTNAME, FIRSTNAME) >= (?1, '') "
                        "ORDER BY LASTNAME, FIRSTNAME, RECNO LIMIT 16")),
        rounds_(r_->query("SELECT DATE, \"OUT\", \"IN\", TOTAL FROM SCORES WHERE PLAYERNO = ?1 "
                          "ORDER BY PLAYERNO, NEGDATE, RESORTNO, COURSENO LIMIT 2")),
        home_(r_->query("SELECT r.NAME, c.NAME, c.SLOPE FROM RESORTS r LEFT JOIN COURSES c "
                        "ON c.RESORTNO = r.NUMBER AND c.NUMBER = ?2 WHERE r.NUMBER = ?1")) {}

  // Every screen of a run, the page starting at a name from the letter of
  // the key's number.
  void run() {
    for (int i = 0; i < KeysPerRun; ++i) {
      r_->run([&] {
        page_.bind(1, std::string(1, static_cast<char>('A' + (i * 7) % 26)));
        std::int64_t number = 0, resort = 0, course = 0;
        for (int row = 0; page_.next(); ++row) {
          page_.row(r_->out);
          if (row == 0) {
            number = page_.integer(1);
            resort = page_.integer(18);
            course = page_.integer(19);
          }
        }
        rounds_.bind(1, number).csv(r_->out);
        home_.bind(1, resort).bind(2, course).csv(r_->out);
      });
    }
  }

 private:
  std::shared_ptr<bench::Reader> r_;
  bench::Reader::Query& page_;
  bench::Reader::Query& rounds_;
  bench::Reader::Query& home_;
};

// The player table on a script of KeysPerRun keys made by `script(i)`, after
// `lead` (keys that bring the table to where the measured keys start).
template <class Script>
bench::Sides table(benchmark::State& state, std::initializer_list<int> lead, Script script) {
  bench::BenchApp& b = bench::big::app();
  auto pages = std::make_shared<Pages>();
  return {
      .program =
          [&b, &state, keys = std::vector<int>(lead), script] {
            for (int k : keys) b.term.key(k);
            for (int i = 0; i < KeysPerRun; ++i) script(b.term, i);
            b.term.key(key::Esc);
            b.app.GLO.ACTION = data::action::Done;
            screens::PLATU(b.app);
            bench::big::checkKeysUsed(state);
          },
      .baseline = [pages] { pages->run(); },
  };
}

bench::Sides downAtPageEdge(benchmark::State& state) {
  return table(state, {key::End}, [](platform::HeadlessBackend& t, int) { t.key(key::Down); });
}

bench::Sides pageDown(benchmark::State& state) {
  return table(state, {}, [](platform::HeadlessBackend& t, int) { t.key(key::PgDn); });
}

bench::Sides ctrlPageDown(benchmark::State& state) {
  return table(state, {}, [](platform::HeadlessBackend& t, int i) {
    t.key(i % 2 == 0 ? key::CtrlPgDn : key::CtrlPgUp);
  });
}

// A letter, the pause that repositions, and Home to clear the locator.
bench::Sides locator(benchmark::State& state) {
  return table(state, {}, [](platform::HeadlessBackend& t, int i) {
    t.key('A' + (i * 7) % 26).pause(600).key(key::Home);
  });
}

bench::Sides tagEveryPlayerAndReverse(benchmark::State& state) {
  bench::BenchApp& b = bench::big::app();
  auto r = std::make_shared<bench::Reader>(bench::big::dir(), std::initializer_list{"PLAYER"});
  auto& all = r->query("SELECT RECNO FROM PLAYER ORDER BY LASTNAME, FIRSTNAME, RECNO");
  return {
      .program =
          [&b, &state] {
            b.term.key(key::alt('T')).key(key::alt('F')).key(key::Esc);
            reports::SCORPMEM(b.app);
            bench::big::checkKeysUsed(state);
            if (!b.app.GLO.TAGLIST.empty()) state.SkipWithError("tags left");
          },
      .baseline =
          [r, &all, &state] {
            std::vector<std::int64_t> list;
            std::unordered_set<std::int64_t> tagged;
            while (all.next()) {
              list.push_back(all.integer(0));
              tagged.insert(all.integer(0));
            }
            while (all.next()) {
              if (tagged.erase(all.integer(0)) == 0) tagged.insert(all.integer(0));
            }
            if (list.size() != bench::big::Players || !tagged.empty())
              state.SkipWithError("the plain list is wrong");
          },
  };
}

[[maybe_unused]] const bool registered = [] {
  bench::pair("TableDownAtPageEdge", downAtPageEdge);
  bench::pair("TablePageDown", pageDown);
  bench::pair("TableCtrlPageDown", ctrlPageDown);
  bench::pair("TableLocator", locator);
  bench::pair("TagEveryPlayerAndReverse", tagEveryPlayerAndReverse);
  return true;
}();

}  // namespace
