// Pieces the player reports print alike: the single-line box characters of
// code page 437, rules, the date of printing, the product name of the page
// footers, and blocks printed without trailing blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/app.h"
#include "platform/date.h"
#include "platform/report_file.h"
#include "reports/report_writer.h"

namespace reports {

namespace box {
inline constexpr char Horizontal = '\xC4';   // ─
inline constexpr char Vertical = '\xB3';     // │
inline constexpr char TopLeft = '\xDA';      // ┌
inline constexpr char TopRight = '\xBF';     // ┐
inline constexpr char BottomLeft = '\xC0';   // └
inline constexpr char BottomRight = '\xD9';  // ┘
inline constexpr char TopTee = '\xC2';       // ┬
inline constexpr char BottomTee = '\xC1';    // ┴
inline constexpr char LeftTee = '\xC3';      // ├
inline constexpr char RightTee = '\xB4';     // ┤
inline constexpr char Cross = '\xC5';        // ┼
}  // namespace box

// n horizontal lines.
inline std::string rule(int n) {
  return std::string(static_cast<std::size_t>(n), box::Horizontal);
}

// Today as mm/dd/yy.
inline std::string printedToday(const data::App& app) {
  return platform::date::format(app.con.clock().today());
}

// The product name as the footers print it: centred in 21 positions.
inline std::string productName() {
  return platform::center("Fairway Scorebook", 21);
}

// One block whose lines end where their last non-blank character stands,
// whatever fields were left empty.
inline void printBlock(ReportWriter& w, std::vector<std::string> lines) {
  for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
  w.block(lines);
}

}  // namespace reports
