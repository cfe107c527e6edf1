// The calendar pop-up of date fields: a month view in which the user moves a
// highlighted day and picks it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/console.h"

namespace platform {

// Shows the month of startDay (0, or no valid day: today from the console's
// clock) in a framed window whose top-left corner is (row, col), moved as far
// as needed to keep the whole window on the 80 x 25 screen.
//
// Left and Right move one day, Up and Down one week, PgUp and PgDn one month,
// Ctrl-PgUp and Ctrl-PgDn one year (a day the target month lacks becomes its
// last day), Home and End go to the first and last day of the month. Enter (or
// Ctrl-Enter) returns the highlighted day; Esc (or Ctrl-Esc) returns nullopt.
// Other keys beep. Closing restores the screen cells and the cursor.
std::optional<std::int32_t> calendarPopup(Console& con, std::int32_t startDay, int row, int col);

// The size of the pop-up window, for callers that place it.
inline constexpr int CalendarHeight = 14;
inline constexpr int CalendarWidth = 28;

}  // namespace platform
