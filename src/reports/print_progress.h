// What the screen shows and reads while a report is copied to the printer or
// the disk: the "Printing report" window with the bar of the part done, and
// Esc, which asks whether to quit.
//
// The window, 9 rows by 35 columns at row 9, column 23: "Printing
// report...." at row 3, "(Press ESC to Cancel)" at row 5, the scale at row 7
// (column 6), the percentage at row 8.
#pragma once

#include "data/app.h"
#include "platform/screen.h"

namespace reports {

class PrintProgress {
 public:
  explicit PrintProgress(data::App& app);
  // The bar and the percentage, redrawn when the percentage changes.
  void show(int percent);

 private:
  data::App& app_;
  platform::Window win_;
  int shown_ = -1;
};

// Reads what was typed while a print runs: Esc or Ctrl-Esc asks "Quit
// Printing Report", other keys are dropped. True when the user quits.
bool quitAsked(data::App& app);

}  // namespace reports
