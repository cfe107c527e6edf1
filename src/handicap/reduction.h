// The tournament-score reduction's note, as the score table shows it.
#pragma once

#include "rules/classic.h"

namespace handicap {

using rules::classic::ReducedNote;

}  // namespace handicap
