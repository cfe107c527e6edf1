// The print and disk roads of the routing.
#pragma once

#include <string>

#include "data/app.h"

namespace reports {

// PRNT_FILE: asks for copies when GLO.COPIES is 0, then prints the file on
// GLO.PRINTER at GLO.PORT. True when it was printed.
bool PRNT_FILE(data::App& app, const std::string& path);
// COPY_FILE: copies the file, with the chosen printer's control strings, to
// GLO.DISKFILE (asked for when blank).
void COPY_FILE(data::App& app, const std::string& path);

}  // namespace reports
