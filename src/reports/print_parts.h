// Pieces the player reports print alike: the box characters of code page
// 437, rules, the date of printing, the product name and the line of the page
// footers, blocks printed without trailing blanks, and indexes and course
// handicaps as the club prints them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/app.h"
#include "data/filemgr.h"
#include "platform/date.h"
#include "platform/report_file.h"
#include "reports/report_writer.h"
#include "ui/bind.h"

namespace reports {

namespace box {
inline constexpr char Horizontal = '\xC4';        // ─
inline constexpr char Vertical = '\xB3';          // │
inline constexpr char TopLeft = '\xDA';           // ┌
inline constexpr char TopRight = '\xBF';          // ┐
inline constexpr char BottomLeft = '\xC0';        // └
inline constexpr char BottomRight = '\xD9';       // ┘
inline constexpr char TopTee = '\xC2';            // ┬
inline constexpr char BottomTee = '\xC1';         // ┴
inline constexpr char LeftTee = '\xC3';           // ├
inline constexpr char RightTee = '\xB4';          // ┤
inline constexpr char Cross = '\xC5';             // ┼
inline constexpr char DoubleHorizontal = '\xCD';  // ═
}  // namespace box

// n horizontal lines, single unless another box character is given.
inline std::string rule(int n, char line = box::Horizontal) {
  return std::string(static_cast<std::size_t>(n), line);
}

// Today as mm/dd/yy.
inline std::string printedToday(const data::App& app) {
  return platform::date::format(app.con.clock().today());
}

// The product name as the footers print it: centred in 21 positions.
inline std::string productName() {
  return platform::centreUncut("Fairway Scorebook", 21);
}

// The footer line of the reports' pages: the date of printing at column 1,
// the product name from `productCol`, "Page:" at `pageCol` and the page
// number in 3 positions at column 78.
inline std::string footerLine(const data::App& app, int productCol, int pageCol) {
  return Line()
      .at(1, printedToday(app))
      .at(productCol, productName())
      .at(pageCol, "Page:")
      .at(78, platform::pictures::Number3.format(app.GLO.PAGENO))
      .str();
}

// One block whose lines end where their last non-blank character stands,
// whatever fields were left empty.
inline void printBlock(ReportWriter& w, std::vector<std::string> lines) {
  for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
  w.block(lines);
}

// Indexes and course handicaps as the club's control record has the reports
// print them: as stored, a 12.5 player at -12.5 and a plus 1.5 at 1.5, or as
// golfers read them, 12.5 and +1.5. Read once as a report starts.
class PrintedFigures {
 public:
  explicit PrintedFigures(data::App& app) {
    data::FileScope files(app, "PRINTEDINDEX");
    if (!files.check(app.CONTROL)) return;
    const data::ControlRecord kept = app.CON;
    golfers_ = app.CONTROL.get(data::RecNo{1}) &&
               app.CON.PRINTEDINDEX == data::ControlRecord::AsGolfersRead;
    app.CON = kept;
  }
  std::string index(double stored) const { return printed(platform::pictures::Index, stored); }
  std::string courseHcp(double stored) const {
    return printed(platform::pictures::CourseHcp, stored);
  }

 private:
  std::string printed(const platform::Picture& picture, double stored) const {
    if (!golfers_) return picture.format(stored);
    std::string s = picture.format(-stored);
    if (const std::size_t minus = s.find('-'); minus != std::string::npos) s[minus] = '+';
    return s;
  }
  bool golfers_ = false;
};

}  // namespace reports
