#include "data/tag_list.h"

#include <utility>

namespace data {

void TagList::add(RecNo r) {
  if (!where_.emplace(r, order_.size()).second) return;
  order_.push_back(r);
}

void TagList::remove(RecNo r) {
  const auto it = where_.find(r);
  if (it == where_.end()) return;
  order_[it->second] = Gone;
  where_.erase(it);
  if (where_.size() * 2 >= order_.size()) return;
  // Half the order is blanks: close it up and renumber the index.
  std::vector<RecNo> kept;
  kept.reserve(where_.size());
  for (RecNo e : order_) {
    if (e == Gone) continue;
    where_[e] = kept.size();
    kept.push_back(e);
  }
  order_ = std::move(kept);
}

void TagList::clear() {
  order_.clear();
  where_.clear();
}

std::vector<RecNo> TagList::entries() const {
  std::vector<RecNo> out;
  out.reserve(where_.size());
  for (RecNo e : order_) {
    if (e != Gone) out.push_back(e);
  }
  return out;
}

}  // namespace data
