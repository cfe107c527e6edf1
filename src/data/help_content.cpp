// The help delivered with a new club. The pages are the context help of the
// screens, each keyed by procedure and field label.
#include "data/setup.h"

namespace data::setup {

const std::vector<HelpPage>& deliveredHelpPages() {
  static const std::vector<HelpPage> pages;
  return pages;
}

std::string_view helpFileText() { return "Fairway Scorebook\n"; }

}  // namespace data::setup
