// The list of a tag table (GLO.TAGLIST for players, GLO.COURSETAGS for
// courses): the record numbers tagged, in the order they were tagged, each
// once.
//
// Tagging or untagging every player of a large club has to stay linear, so
// the list keeps an index beside the order: a lookup is a hash probe, and an
// untagged entry is only blanked in the order until blanks make up half of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "data/types.h"

namespace data {

class TagList {
 public:
  TagList() = default;
  TagList(std::initializer_list<RecNo> tagged) {
    for (RecNo r : tagged) add(r);
  }

  bool contains(RecNo r) const { return where_.count(r) != 0; }
  // Adds r at the end unless it is tagged already.
  void add(RecNo r);
  void remove(RecNo r);
  void toggle(RecNo r) { contains(r) ? remove(r) : add(r); }
  void clear();

  bool empty() const { return where_.empty(); }
  std::size_t size() const { return where_.size(); }
  // The record numbers in list order.
  std::vector<RecNo> entries() const;

 private:
  static constexpr RecNo Gone = -1;  // no record has a negative number
  std::vector<RecNo> order_;
  std::unordered_map<RecNo, std::size_t> where_;  // record number -> place in order_
};

}  // namespace data
