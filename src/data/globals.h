// The globals (GLO) and the two work records (X_T, X_R) that procedures
// exchange data through. They live in the App, so a test starts afresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tag_list.h"
#include "data/types.h"

namespace data {

// One bar item as the pull-downs learn it from the bar register.
struct BarEntry {
  Str<1> HOTLETTER;
  Str<8> OWNER;
  std::uint8_t ROW = 0, COL = 0, WIDTH = 0;
};

struct Globals {
  std::uint8_t ACTION = 0;  // table-to-form request and its result
  Str<30> MESSAGE;          // form message line
  Str<12> HELPWINDOW;       // procedure whose help is current
  Str<12> HELPKEYWORD;      // help context keyword
  std::int16_t BOTTOMMARGIN = 2;
  std::uint8_t BREAKFLAG = 0;
  std::int16_t SELRESORT = 0;    // current resort
  std::int16_t SELCOURSE = 0;    // current course
  double NEWINDEX = 0;           // new handicap index (stored negated)
  double NEWTRENDINDEX = 0;      // new trend index (stored negated)
  TagList TAGLIST;               // tagged players (record numbers), for the player reports
  TagList COURSETAGS;            // tagged courses, for the course handicap table
  Str<30> REPORTFILE;            // report work file name; "+" in front while a report appends
  std::int16_t PAGENO = 0;       // page counter of the report being written
  std::int16_t LINENO = 0;       // line counter within the current page
  std::int16_t PAGELINES = 0;    // lines per page of a report that breaks its own pages
  std::int32_t REPORTPAGES = 0;  // pages of the finished report; 0 when unknown
  std::uint8_t COPIES = 0;       // copies to print; 0 until asked
  std::int32_t FROMPAGE = 0;     // page range; 0 for the first, respectively the last page
  std::int32_t TOPAGE = 0;
  Str<20> PRINTER;   // printer model (PRN.ID) of the chosen printer
  Str<4> PORT;       // its port
  Str<78> DISKFILE;  // file of the next disk copy
  std::vector<BarEntry> BARREGISTER;
  Str<8> BAROWNER;
  Str<1> SLOPESEX;                 // the slope calculator's sex, kept for its next use
  Dec<5, 1> TEMPSLOPE;             // and the slope it showed last
  std::int16_t ANALYSEPLAYER = 0;  // the player of the game analysis
};

// Values of GLO.ACTION.
namespace action {
inline constexpr std::uint8_t Done = 0;  // from a form: written or deleted; to a table: update mode
inline constexpr std::uint8_t Add = 1;
inline constexpr std::uint8_t Change = 2;
inline constexpr std::uint8_t Delete = 3;
inline constexpr std::uint8_t Lookup = 4;
}  // namespace action

// XX_TEMP.dat: score entry, stroke control and handicap working storage.
struct TempWork {
  std::uint8_t OLDTOTAL = 0;
  std::uint8_t ESCMAX = 0;
  std::uint8_t ESCCOUNT = 0;
  std::int16_t COURSEHCP = 0;
  Str<40> NOTE;
};

// XX_REPT.dat: the last-20 summary of the handicap card; cleared before each use.
struct ReportWork {
  Run<std::uint8_t, 20> GROSS;
  Run<Dec<3, 1>, 20> DIFF;
  Run<Str<1>, 20> TFLAG;
};

}  // namespace data
