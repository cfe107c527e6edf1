#include "reports/printer_ready.h"

#include "platform/fields.h"
#include "platform/keys.h"
#include "reports/print_progress.h"

namespace reports {

namespace key = platform::key;
using platform::Outcome;

cups::Wait printWait(data::App& app, bool& quit) {
  return {app.printTimeoutMs, [&app, &quit] { return !(quit = quit || quitAsked(app)); }, {}};
}

bool notReady(data::App& app, const std::string& port) {
  platform::Window win(app.con.screen(), 9, 19, 9, 44, platform::Frame::Double,
                       platform::palette::Notice);
  const std::string title = "PRINTER (" + port + ") NOT READY";
  win.put(2, (44 - static_cast<int>(title.size())) / 2 + 1, title);
  platform::drawLabels(
      win,
      {{4, 5, "Select Action:"}, {8, 5, "F1"}, {8, 8, "Help"}, {8, 30, "ESC"}, {8, 34, "Cancel"}});
  static constexpr const char* Descriptions[] = {"Attempt to print the report",
                                                 "Cancel the report and quit"};
  int choice = 0;
  platform::FieldEngine fields(app.con, win);
  fields.setColours(platform::palette::Notice, platform::palette::Active);
  fields.option({{4, 21, "Retry"}, {4, 29, "Cancel"}}, choice,
                [&choice] { return Outcome::finish(choice == 0 ? 1 : 0); });
  fields.display(5, 9, [&choice] { return platform::padOrCut(Descriptions[choice], 28); });
  fields.alert({key::Esc, key::CtrlEsc, key::F1});
  fields.onAlert([&app](int k) {
    if (k != key::F1) return Outcome::finish(0);
    app.showHelp("Choice");
    return Outcome::stay();
  });
  const data::Str<12> window = app.GLO.HELPWINDOW;
  const data::Str<12> keyword = app.GLO.HELPKEYWORD;
  app.GLO.HELPWINDOW = "PRINTR_READY";
  app.GLO.HELPKEYWORD = "PRNT_ERR";
  const bool retry = fields.run() == 1;
  app.GLO.HELPWINDOW = window;
  app.GLO.HELPKEYWORD = keyword;
  return retry;
}

std::optional<std::string> readyDestination(data::App& app) {
  const std::string port = app.GLO.PORT.str();
  bool quit = false;
  const cups::Wait wait = printWait(app, quit);
  for (;;) {
    const cups::Destination d = cups::destinationOf(app, port, wait);
    if (d.status == cups::Status::Ready) return d.name;
    if (quit || !notReady(app, port)) return std::nullopt;
  }
}

bool PRINTR_READY(data::App& app) {
  return readyDestination(app).has_value();
}

}  // namespace reports
