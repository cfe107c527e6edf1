#include "shell/help.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "data/filemgr.h"
#include "data/saving.h"
#include "data/setup.h"
#include "platform/cp437.h"
#include "platform/fields.h"
#include "platform/keys.h"
#include "ui/bind.h"
#include "ui/form.h"

namespace shell {

namespace {

namespace key = platform::key;
using platform::Outcome;

constexpr int PageRow = 16;    // the page window: rows 16 to 20, the full width
constexpr int EditorRow = 15;  // the editor: rows 15 to 20

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string pageName(const data::HelpRecord& LDH) {
  return LDH.PROCNAME.str() + "  " + LDH.LABELNAME.str();
}

// A page whose colours would hide its text is shown in those of a new page.
platform::Attr pageColours(const data::HelpRecord& LDH) {
  const int fg = LDH.COLORFG & 0x0F;
  const int bg = LDH.COLORBG & 0x07;
  return fg == bg ? platform::attr(data::setup::NewPageFg, data::setup::NewPageBg)
                  : platform::attr(fg, bg);
}

// A text window over `lines`, scrolled with the cursor keys; Esc or Enter closes it.
void viewText(data::App& app, const std::string& title, const std::vector<std::string>& lines) {
  constexpr int Width = 72;
  constexpr std::size_t TextWidth = Width - 4;
  const int total = static_cast<int>(lines.size());
  const int visible = std::clamp(total, 1, 16);
  const int height = visible + 2;
  const int row = std::max(2, (22 - height) / 2 + 1);
  platform::Window win(app.con.screen(), row, 5, height, Width, platform::Frame::Double,
                       platform::palette::Window);
  win.put(1, (Width - static_cast<int>(title.size())) / 2 + 1, title, platform::palette::Title);
  const int maxTop = std::max(0, total - visible);
  win.put(height, 3, maxTop > 0 ? " Esc=return  \x18\x19 PgUp PgDn=scroll " : " Esc=return ");
  app.con.screen().hideCursor();
  int top = 0;
  for (;;) {
    for (int i = 0; i < visible; ++i) {
      const int n = top + i;
      win.put(i + 2, 3,
              platform::padOrCut(n < total ? lines[static_cast<std::size_t>(n)] : "", TextWidth));
    }
    switch (app.con.getKey()) {
      case key::Esc:
      case key::CtrlEsc:
      case key::Enter:
        return;
      case key::Up:
        top = std::max(0, top - 1);
        break;
      case key::Down:
        top = std::min(maxTop, top + 1);
        break;
      case key::PgUp:
        top = std::max(0, top - visible);
        break;
      case key::PgDn:
        top = std::min(maxTop, top + visible);
        break;
      case key::Home:
        top = 0;
        break;
      case key::End:
        top = maxTop;
        break;
      default:
        app.con.beep();
        break;
    }
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> helpSection(std::string_view fileText,
                                                    std::string_view keyword) {
  const std::string wanted = upper(keyword);
  std::optional<std::vector<std::string>> found;
  bool headers = false;  // the lines just above were headers
  bool matching = false;
  for (const std::string& line : splitLines(fileText)) {
    if (line.starts_with(";")) continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      if (found) break;
      if (!headers) matching = false;
      matching = matching || upper(line.substr(1, line.size() - 2)) == wanted;
      headers = true;
      continue;
    }
    headers = false;
    if (matching) {
      if (!found) found.emplace();
      found->push_back(line);
    }
  }
  if (!found && matching) found.emplace();  // a section with no text at the end of the file
  while (found && !found->empty() && found->back().find_first_not_of(' ') == std::string::npos) {
    found->pop_back();
  }
  return found;
}

void generalHelp(data::App& app, const std::string& keyword,
                 const std::filesystem::path& helpFile) {
  std::ifstream in(helpFile, std::ios::binary);
  if (!in) {
    platform::messageBox(
        app.con, {"The help file " + helpFile.filename().string() + " cannot be read."}, " Help ");
    return;
  }
  const std::string text = platform::cp437::fromUtf8(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  std::string shown = keyword;
  auto lines = helpSection(text, keyword);
  if (!lines) {
    shown = "Global";
    lines = helpSection(text, shown);
  }
  if (!lines) {
    platform::messageBox(app.con, {"The help file has no help for " + keyword + "."}, " Help ");
    return;
  }
  viewText(app, " Help: " + shown + " ", *lines);
}

bool editHelpPage(data::App& app, bool exists, const std::filesystem::path& helpFile) {
  data::HelpRecord& LDH = app.LDH;
  const data::RecNo page = app.LDC_HELP.pointer();
  data::Str<79> line1 = LDH.LINE1;
  data::Str<79> line2 = LDH.LINE2;
  data::Str<77> line3 = LDH.LINE3;
  ui::KeyHelp keys(app,
                   "F1=Help\xB3\x12=select\xB3"
                   "F2=save\xB3"
                   "F7=cancel\xB3");
  platform::Window win(app.con.screen(), EditorRow, 1, 6, platform::Screen::Cols,
                       platform::Frame::None, platform::palette::Window);
  win.put(1, 1, platform::padOrCut(" Help page editor:  " + pageName(LDH), platform::Screen::Cols),
          platform::palette::Title);
  win.put(6, 1, " Enter=next line   F2=save the page   Esc=cancel");

  bool saved = false;
  auto save = [&] {
    LDH.LINE1 = line1;
    LDH.LINE2 = line2;
    LDH.LINE3 = line3;
    LDH.UPDATED = static_cast<double>(app.con.clock().today());
    LDH.EXPORT = 1;
    const data::Saved done = data::atomically(app, [&] {
      const bool written = exists ? app.LDC_HELP.put(page) : app.LDC_HELP.add();
      if (!written) {
        throw data::FileError("LDC_Help", app.LDC_HELP.error(), app.LDC_HELP.errorText());
      }
      return true;
    });
    if (done != data::Saved::Done) return Outcome::stay();
    saved = true;
    return Outcome::finish();
  };
  platform::FieldEngine fields(app.con, win);
  fields.setColours(platform::palette::Field, platform::palette::Active);
  fields.entry(3, 1, ui::bind(line1));
  fields.entry(4, 1, ui::bind(line2));
  fields.entry(5, 1, ui::bind(line3));
  fields.onLast(save);
  fields.alert({key::CtrlEnter, key::Esc, key::CtrlEsc, key::F1});
  fields.onAlert([&](int k) {
    switch (k) {
      case key::CtrlEnter:
        return save();
      case key::Up:
        return Outcome::resume();  // Up out of the first line
      case key::F1:
        generalHelp(app, "LogixForm", helpFile);
        return Outcome::resume();
      default:
        return Outcome::finish();
    }
  });
  fields.run();
  return saved;
}

void LOGIXHELP(data::App& app, const std::string& item, const std::filesystem::path& helpFile) {
  const std::string keyword = app.GLO.HELPKEYWORD.str();
  if (app.GLO.HELPWINDOW.blank()) {
    generalHelp(app, keyword, helpFile);
    return;
  }
  data::FileScope files(app, "LOGIXHELP");
  if (!files.check(app.LDC_HELP, "LDC_Help")) return;
  data::HelpRecord& LDH = app.LDH;
  const std::string procName = app.GLO.HELPWINDOW.str();
  LDH.PROCNAME = procName;
  LDH.LABELNAME = item;
  bool exists = app.LDC_HELP.get(data::HelpRecord::K_HELP);
  if (!exists) {
    app.LDC_HELP.clear();
    LDH.PROCNAME = procName;
    LDH.LABELNAME = item;
    LDH.COLORFG = data::setup::NewPageFg;
    LDH.COLORBG = data::setup::NewPageBg;
  }

  platform::Window win(app.con.screen(), PageRow, 1, 5, platform::Screen::Cols,
                       platform::Frame::None, pageColours(LDH));
  const platform::Attr reversed =
      platform::attr(platform::bgOf(win.colours()), platform::fgOf(win.colours()) & 0x07);
  win.put(1, 1, platform::padOrCut(" Help:  " + pageName(LDH), platform::Screen::Cols), reversed);
  for (;;) {
    if (exists) {
      win.put(2, 1, platform::padOrCut(LDH.LINE1.str(), platform::Screen::Cols));
      win.put(3, 1, platform::padOrCut(LDH.LINE2.str(), platform::Screen::Cols));
      win.put(4, 1, platform::padOrCut(LDH.LINE3.str(), platform::Screen::Cols));
    } else {
      win.put(
          2, 1,
          platform::padOrCut(" There is no help page for this item yet.", platform::Screen::Cols));
      win.put(3, 1,
              platform::padOrCut(" Press F2 to write one, or F1 for the general help.",
                                 platform::Screen::Cols));
      win.put(4, 1, platform::padOrCut("", platform::Screen::Cols));
    }
    win.put(5, 1,
            platform::padOrCut(exists ? " F1=General help   F2=Edit this page   Esc=Return"
                                      : " F1=General help   F2=Write a page   Esc=Return",
                               platform::Screen::Cols),
            reversed);
    app.con.screen().hideCursor();
    switch (app.con.getKey()) {
      case key::Esc:
      case key::CtrlEsc:
      case key::Enter:
        return;
      case key::F1:
        generalHelp(app, keyword, helpFile);
        break;
      case key::CtrlEnter:
        if (editHelpPage(app, exists, helpFile)) exists = true;
        break;
      default:
        app.con.beep();
        break;
    }
  }
}

}  // namespace shell
