// The USGA course handicap table of a course (one set of tees): for every
// course handicap from +4 up to that of the maximum index, the range of
// handicap indexes that play to it, for men (maximum 36.4) and women (40.4);
// under the World rules up to 54.0 for both, on the course handicap with the
// course rating less par.
//
// COUHCPT works through the tagged courses; for each, TPCPROC builds the
// table into TPCOUHCP.dat and TPCCOU_S prints it through the report writer
// and the routing.
//
// TPCOUHCP.dat holds a table two rows to a printed line: the rows in
// ascending course handicap, the lower half in the left column and the upper
// half in the right. An odd count gives the left column one row more; the
// last line of the left column then has an empty right column, written with
// COURSEHCP2 equal to COURSEHCP1 and both of its indexes 0 (a right-hand
// course handicap is otherwise always above the left one).
#pragma once

#include <functional>

#include "handicap/rule_set.h"
#include "rules/course_handicap_table.h"

namespace data {
struct App;
struct CourseRecord;
struct TpcRecord;
}  // namespace data

namespace reports {

// The rows for a maximum index (in tenths: 364) on the tees by the club's
// rules' course handicap (handicap::courseHandicap), as rules::courseHandicapRows
// gives them.
std::vector<rules::CourseHcpRow> courseHandicapRows(std::int64_t maxIndexTenths,
                                                    handicap::RuleSet ruleSet,
                                                    const data::CourseRecord& tees);

// True when the line has a row in its right column.
bool hasRightColumn(const data::TpcRecord& line);

// Replaces the records of TPCOUHCP.dat by the men's and the women's table of
// the course in the COU buffer. `working` runs after each record written or
// removed (the turning bar).
void TPCPROC(data::App& app, const std::function<void()>& working = {});

// Prints TPCOUHCP.dat for the course in the COU buffer: a section for each
// sex, women first, with its header, a line per record and its footer, each
// section ending with a form feed; then the routing. False when the report
// was cancelled or could not be written.
bool TPCCOU_S(data::App& app);

// Builds and prints the table of every course in GLO.COURSETAGS, in list order,
// under a turning bar; a course that cannot be read is skipped, Esc ends the
// run after the current course, and the tag list is emptied at the end.
void COUHCPT(data::App& app);

// The course report tag table, whose Alt-P prints the table of the courses
// tagged (COUHCPT).
void COUSEL(data::App& app);

}  // namespace reports
