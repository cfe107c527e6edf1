// teeup-export: the players, rounds or courses of a club as CSV (RFC 4180,
// UTF-8) for a spreadsheet, read from the record files without changing them,
// also while the program has them open.
//
// The columns are the record's fields, named as in the files; dates are
// written as ISO 8601 (empty for no date) and handicaps with the sign a golfer
// reads: 12.3 for a stored -12.3, +1.5 for a plus handicap.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace data::csv {

enum class Table { Players, Rounds, Courses };

// The table named on the command line: "players", "rounds" or "courses".
std::optional<Table> tableNamed(std::string_view word);

struct Result {
  bool ok;
  std::string message;  // what went wrong, for the user
};

// The CSV of one table of the club in dir: a header row, then one line per
// record in the order of the record's first key. The file is read in one
// read transaction, so a save running meanwhile is seen whole or not at all.
Result exportTable(const std::filesystem::path& club, Table table, std::string& csv);

// The whole command: args as they follow the program's name. The CSV goes to
// out unless --output names a file, written block by block as the records
// are read, inside the read transaction: memory stays the same however large
// the table, and a save the program makes meanwhile waits until the export
// is done. Nothing is written for a table that cannot be read. Messages go
// to err. Returns the exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace data::csv
