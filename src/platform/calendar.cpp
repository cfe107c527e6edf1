#include "platform/calendar.h"

#include <algorithm>
#include <string>

#include "platform/date.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Rows and columns inside the window.
constexpr int kTitleRow = 2;
constexpr int kWeekdayRow = 4;
constexpr int kFirstWeekRow = 5;
constexpr int kWeeks = 6;
constexpr int kGridCol = 5;
constexpr int kHelpRow = 12;

// The days the calendar can reach: those with a day number.
bool reachable(std::int32_t day) {
  return day >= date::fromYmd(1801, 1, 1) && day <= date::fromYmd(9999, 12, 31);
}

// Puts the screen's cursor back as it was when the pop-up opened.
class CursorKeeper {
 public:
  explicit CursorKeeper(Screen& s)
      : screen_(s), row_(s.cursorRow()), col_(s.cursorCol()), visible_(s.cursorVisible()) {
    s.hideCursor();
  }
  ~CursorKeeper() {
    screen_.setCursor(row_, col_);
    if (!visible_) screen_.hideCursor();
  }
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;

 private:
  Screen& screen_;
  int row_, col_;
  bool visible_;
};

// The same day `months` months away; a day the month lacks becomes its last.
std::int32_t addMonths(std::int32_t day, int months) {
  date::Ymd d = date::toYmd(day);
  int index = d.year * 12 + (d.month - 1) + months;
  int year = index / 12;
  int month = index % 12 + 1;
  if (year < 1801 || year > 9999) return 0;
  return date::fromYmd(year, month, std::min(d.day, date::daysInMonth(year, month)));
}

void draw(Window& win, std::int32_t chosen, std::int32_t today) {
  const date::Ymd ymd = date::toYmd(chosen);
  const int inner = win.width() - 2;
  std::string title = std::string(kMonths[ymd.month - 1]) + " " + std::to_string(ymd.year);
  win.clear(kTitleRow, 2, inner);
  win.put(kTitleRow, 2 + (inner - static_cast<int>(title.size())) / 2, title, palette::Title);

  const std::int32_t first = date::fromYmd(ymd.year, ymd.month, 1);
  const int lead = date::weekday(first);
  const int days = date::daysInMonth(ymd.year, ymd.month);
  for (int w = 0; w < kWeeks; ++w) win.clear(kFirstWeekRow + w, 2, inner);
  for (int d = 1; d <= days; ++d) {
    const int cell = lead + d - 1;
    const int r = kFirstWeekRow + cell / 7;
    const int c = kGridCol + 3 * (cell % 7);
    std::string text = (d < 10 ? " " : "") + std::to_string(d);
    const std::int32_t day = first + d - 1;
    Attr a = day == chosen ? palette::Active : day == today ? palette::Title : win.colours();
    win.put(r, c, text, a);
  }
}

}  // namespace

std::optional<std::int32_t> calendarPopup(Console& con, std::int32_t startDay, int row, int col) {
  const std::int32_t today = con.clock().today();
  std::int32_t chosen = reachable(startDay) ? startDay : today;

  row = std::clamp(row, 1, Screen::Rows - CalendarHeight + 1);
  col = std::clamp(col, 1, Screen::Cols - CalendarWidth + 1);
  CursorKeeper cursor(con.screen());
  Window win(con.screen(), row, col, CalendarHeight, CalendarWidth, Frame::Double, palette::Window);
  win.separator(kTitleRow + 1);
  win.put(kWeekdayRow, kGridCol, "Su Mo Tu We Th Fr Sa", palette::Title);
  win.separator(kFirstWeekRow + kWeeks);
  const std::string arrows{static_cast<char>(cp437::ArrowLeft),
                           static_cast<char>(cp437::ArrowRight), static_cast<char>(cp437::ArrowUp),
                           static_cast<char>(cp437::ArrowDown)};
  win.put(kHelpRow, 3, arrows + " PgUp PgDn Home End");
  win.put(kHelpRow + 1, 3, "Enter=Select  Esc=Cancel");

  for (;;) {
    draw(win, chosen, today);
    const int k = con.getKey();
    const date::Ymd ymd = date::toYmd(chosen);
    std::int32_t next = chosen;
    switch (k) {
      case key::Enter:
      case key::CtrlEnter:
        return chosen;
      case key::Esc:
      case key::CtrlEsc:
        return std::nullopt;
      case key::Resize:
        continue;
      case key::Left:
        next = chosen - 1;
        break;
      case key::Right:
        next = chosen + 1;
        break;
      case key::Up:
        next = chosen - 7;
        break;
      case key::Down:
        next = chosen + 7;
        break;
      case key::PgUp:
        next = addMonths(chosen, -1);
        break;
      case key::PgDn:
        next = addMonths(chosen, 1);
        break;
      case key::CtrlPgUp:
        next = addMonths(chosen, -12);
        break;
      case key::CtrlPgDn:
        next = addMonths(chosen, 12);
        break;
      case key::Home:
        next = date::fromYmd(ymd.year, ymd.month, 1);
        break;
      case key::End:
        next = date::fromYmd(ymd.year, ymd.month, date::daysInMonth(ymd.year, ymd.month));
        break;
      default:
        next = 0;
        break;
    }
    if (reachable(next)) {
      chosen = next;
    } else {
      con.beep();
    }
  }
}

}  // namespace platform
