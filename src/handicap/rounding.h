// The handicap screens and reports round as the rules do.
#pragma once

#include "rules/rounding.h"

namespace handicap {

using rules::roundedQuotient;

}  // namespace handicap
