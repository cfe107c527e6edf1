// The dialogs of the print and disk roads.
//
// The copies dialog, 18 rows by 52 columns at row 4, column 15:
//
//   row  col  what
//    2    5   "How Many Copies?", entry at 23, "(1 to 9)" at 26
//    4    5   "Print From Page:", entry at 23 ("First" while 0)
//    5   13   "To Page:", entry at 23 ("Last" while 0)
//    6    8   "Last Page is:", GLO.REPORTPAGES at 23
//    8    9   "Use Printer:", entry at 23, "(A to D)" at 26
//  10-13  9   printers A to D: the model at 12, the port at 34
//   15   15   "Press ENTER to Continue"
//   17    5   "F1" "Help", "F4" "Change Printers", "ESC" "Quit"
//
// The file name dialog, 11 rows by 50 columns at row 7, column 16:
//
//    2   11   the message (30 positions, centred)
//    4    3   "File Name  :", the entry (78, 33 in sight) at 16
//    5    3   "Use Printer:", entry at 16, "(A to D)" at 18
//   6-9   5   printers A to D: the model at 8, the port at 30
//   10    3   the key legend
#include "reports/print_dialogs.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "data/setup.h"
#include "platform/cp437.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "reports/printer_setup.h"
#include "reports/report_writer.h"
#include "ui/bind.h"

namespace reports {

namespace key = platform::key;
using platform::Outcome;

namespace {

constexpr char Letters[] = {'A', 'B', 'C', 'D'};
constexpr platform::Attr Warning = platform::attr(platform::Red, platform::Green);

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// True when `path` names one of the club's own files, however it is spelt:
// a file a new club holds, the anchor of the shared connection, or a journal
// SQLite keeps beside one of them. Names compare without regard to case, the
// folder by what it is (through a link, "." or "..").
bool isClubFile(const data::App& app, const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> names = data::setup::clubFiles();
  names.emplace_back(data::Files::AnchorFile);
  std::vector<fs::path> spellings{path};
  std::error_code ec;
  const fs::path resolved = fs::canonical(path, ec);  // what a link of that name leads to
  if (!ec) spellings.push_back(resolved);
  for (const fs::path& p : spellings) {
    if (!fs::equivalent(p.parent_path(), app.dir(), ec)) continue;
    const std::string leaf = upper(p.filename().string());
    for (const std::string& name : names) {
      for (const char* journal : {"", "-JOURNAL", "-WAL", "-SHM"}) {
        if (leaf == upper(name) + journal) return true;
      }
    }
  }
  return false;
}

// True when the file starts with the header of an SQLite database.
bool isDatabase(const std::string& path) {
  static constexpr char Header[16] = "SQLite format 3";  // and its NUL
  char head[sizeof Header] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  return in.gcount() == sizeof head && std::memcmp(head, Header, sizeof head) == 0;
}

// The printers A to D of app.CFG, one row each from `row`.
void drawPrinters(data::App& app, platform::Window& win, int row, int letterCol, int modelCol,
                  int portCol) {
  for (int i = 0; i < 4; ++i) {
    const char letter = Letters[i];
    win.put(row + i, letterCol, std::string(1, letter));
    win.put(row + i, modelCol, platform::padOrCut(printerModel(app.CFG, letter).str(), 20));
    win.put(row + i, portCol, platform::padOrCut(printerPort(app.CFG, letter).str(), 4));
  }
}

// The printer letter of both dialogs: it names a printer with a model, whose
// model and port become GLO.PRINTER and GLO.PORT.
struct PrinterLetter {
  data::Str<1> letter;

  explicit PrinterLetter(data::App& app) {
    letter = app.CFG.LASTPNTR.blank() ? "A" : app.CFG.LASTPNTR.str();
  }
  platform::Binding binding() {
    platform::Binding b = ui::bind(letter);
    b.store = [this](std::string_view typed) {
      letter = upper(std::string(typed));
      return true;
    };
    return b;
  }
  Outcome check(data::App& app) {
    const std::string l = letter.str();
    if (l.size() != 1 || l[0] < 'A' || l[0] > 'D' || printerModel(app.CFG, l[0]).blank()) {
      app.con.beep();
      return Outcome::stay();
    }
    app.GLO.PRINTER = printerModel(app.CFG, l[0]).str();
    app.GLO.PORT = printerPort(app.CFG, l[0]).str();
    return Outcome::next();
  }
  // Rewrites record 1 with the letter as the printer used last.
  void save(data::App& app) {
    const data::ConfigRecord chosen = app.CFG;
    const bool exists = readConfig(app);
    app.CFG = chosen;
    app.CFG.LASTPNTR = letter;
    const bool written = exists ? app.RP3CNFG.put(app.RP3CNFG.pointer()) : app.RP3CNFG.add();
    if (!written) throw data::FileError(app.RP3CNFG.label(), app.RP3CNFG.error(), "");
  }
};

// F4 and F1 of both dialogs; Esc and Ctrl-Esc leave with 0.
void dialogKeys(data::App& app, platform::FieldEngine& fields, const char* procName,
                const std::function<void()>& repaint) {
  fields.alert({key::Esc, key::CtrlEsc, key::CtrlEnter, key::F1, key::F4});
  fields.onAlert([&app, &fields, procName, repaint](int k) {
    switch (k) {
      case key::F4:
        UPDCNFG(app);
        readConfig(app);
        repaint();
        return Outcome::stay();
      case key::F1:
        app.GLO.HELPWINDOW = procName;
        app.showHelp("Field" + std::to_string(fields.current() + 1));
        return Outcome::stay();
      case key::CtrlEnter:
        for (int i = fields.current(); i < fields.count(); ++i) {
          const Outcome o = fields.check(i);
          if (o.kind != Outcome::Next) return o.kind == Outcome::Stay ? Outcome::go(i) : o;
        }
        return Outcome::stay();
      default:
        return Outcome::finish(0);
    }
  });
}

// A page number field: "First" or "Last" while 0.
platform::Binding pageField(std::int32_t& page, const char* zero) {
  const platform::Picture pic = platform::Picture::number(6, 0, false);
  platform::Binding b;
  b.width = pic.width();
  b.show = [&page, pic, zero] {
    return page == 0 ? platform::padOrCut(zero, 6) : pic.format(page);
  };
  b.store = [&page, pic, zero](std::string_view typed) {
    std::string t(typed);
    t.erase(t.find_last_not_of(' ') + 1);
    t.erase(0, t.find_first_not_of(' '));
    if (t.empty() || t == zero) {
      page = 0;
      return true;
    }
    const auto v = pic.parseNumber(typed);
    if (!v || !platform::fitsInteger<std::int32_t>(*v)) return false;
    page = static_cast<std::int32_t>(*v);
    return true;
  };
  b.accepts = [](int ch) { return (ch >= '0' && ch <= '9') || ch == ' '; };
  return b;
}

void legend(platform::Window& win, int row, int col) {
  platform::drawLabels(win, {{row, col, "F1"},
                             {row, col + 3, "Help"},
                             {row, col + 10, "F4"},
                             {row, col + 13, "Change Printers"},
                             {row, col + 32, "ESC"},
                             {row, col + 36, "Quit"}});
}

}  // namespace

std::uint8_t GET_CPY(data::App& app) {
  readConfig(app);
  platform::Window win(app.con.screen(), 4, 15, 18, 52, platform::Frame::Double,
                       platform::palette::Window);
  platform::drawLabels(win, {{2, 5, "How Many Copies?"},
                             {2, 26, "(1 to 9)"},
                             {4, 5, "Print From Page:"},
                             {5, 13, "To Page:"},
                             {6, 8, "Last Page is:"},
                             {8, 9, "Use Printer:"},
                             {8, 26, "(A to D)"}});
  win.put(6, 23, std::to_string(app.GLO.REPORTPAGES));
  legend(win, 17, 5);
  const auto repaint = [&app, &win] { drawPrinters(app, win, 10, 9, 12, 34); };
  repaint();

  std::uint8_t copies = 1;
  std::int32_t from = 0;
  std::int32_t to = 0;
  const std::int32_t last = app.GLO.REPORTPAGES;
  PrinterLetter printer(app);
  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  const auto refuse = [&app] {
    app.con.beep();
    return Outcome::stay();
  };
  f.entry(2, 23, ui::bind(copies, platform::Picture::number(1, 0, false)),
          [&copies, refuse] { return copies >= 1 && copies <= 9 ? Outcome::next() : refuse(); });
  const int fromField = f.entry(4, 23, pageField(from, "First"), [&from, last, refuse] {
    return from >= 0 && from <= last ? Outcome::next() : refuse();
  });
  const int toField = f.entry(5, 23, pageField(to, "Last"), [&from, &to, last, refuse] {
    return to == 0 || (to >= from && to <= last) ? Outcome::next() : refuse();
  });
  f.setSkipped(fromField, last == 0);
  f.setSkipped(toField, last == 0);
  f.entry(8, 23, printer.binding(), [&app, &printer] { return printer.check(app); });
  f.button(15, 15, "Press ENTER to Continue", [&app, &printer, &copies] {
    printer.save(app);
    return Outcome::finish(copies);
  });
  dialogKeys(app, f, "GET_CPY", repaint);
  const int result = f.run();
  if (result == 0) {
    app.GLO.FROMPAGE = 0;
    app.GLO.TOPAGE = 0;
    return 0;
  }
  app.GLO.FROMPAGE = from;
  app.GLO.TOPAGE = to;
  return static_cast<std::uint8_t>(result);
}

std::string GET_FILENAME(data::App& app) {
  readConfig(app);
  platform::Window win(app.con.screen(), 7, 16, 11, 50, platform::Frame::Double,
                       platform::palette::Window);
  platform::drawLabels(win, {{4, 3, "File Name  :"}, {5, 3, "Use Printer:"}, {5, 18, "(A to D)"}});
  legend(win, 10, 3);
  const auto repaint = [&app, &win] { drawPrinters(app, win, 6, 5, 8, 30); };
  repaint();
  // The message line speaks of the name as it was completed, and goes once
  // the name is typed anew.
  std::optional<std::string> reported;
  const auto message = [&win, &reported](const std::string& about, const std::string& text,
                                         platform::Attr a) {
    win.put(2, 11, platform::centreOrCut(text, 30), a);
    reported = about;
  };

  data::Str<78> name;
  PrinterLetter printer(app);
  platform::FieldEngine f(app.con, win);
  f.setColours(platform::palette::Field, platform::palette::Active);
  platform::Binding nameBinding = ui::bind(name);
  nameBinding.shown = 33;
  const int nameField = f.entry(4, 16, nameBinding, [&app, &win, &name, message] {
    const std::string typed = name.str();
    const auto refuse = [&](const std::string& text, platform::Attr a) {
      message(typed, text, a);
      app.con.beep();
      return Outcome::stay();
    };
    // The screen's characters are code page 437; names on the disk are UTF-8.
    const std::string path = inClub(app, platform::cp437::toUtf8(typed));
    std::error_code ec;
    if (!typed.empty() && std::filesystem::equivalent(path, workFilePath(app), ec)) {
      return refuse("", win.colours());
    }
    if (typed.empty()) return refuse("Please enter a filename.", win.colours());
    if (isClubFile(app, path)) return refuse("Club file; Please re-enter!", Warning);
    struct stat st {};
    const int err = ::stat(path.c_str(), &st) == 0 ? 0 : errno;
    if (err == 0 && S_ISREG(st.st_mode)) {
      if (isDatabase(path)) return refuse("Database; Please re-enter!", Warning);
      message(typed, "File will be overwritten", Warning);
      return Outcome::next();
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (err == ENOENT && std::filesystem::is_directory(parent, ec)) {
      message(typed, "File will be created", win.colours());
      return Outcome::next();
    }
    return refuse("Bad filename; Please re-enter!", Warning);
  });
  f.onRefresh([&f, &win, &reported, nameField] {
    if (!reported || f.current() != nameField) return;
    std::string typed = f.editBuffer();
    typed.erase(typed.find_last_not_of(' ') + 1);
    if (typed != *reported) {
      win.put(2, 11, std::string(30, ' '), win.colours());
      reported.reset();
    }
  });
  f.entry(5, 16, printer.binding(), [&app, &printer] {
    const Outcome o = printer.check(app);
    if (o.kind != Outcome::Next) return o;
    printer.save(app);
    return Outcome::finish(1);
  });
  dialogKeys(app, f, "GET_FILENAME", repaint);
  return f.run() == 1 ? name.str() : std::string();
}

}  // namespace reports
