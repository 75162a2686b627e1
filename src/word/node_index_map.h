// From an XML node to its number in one of the story index's lists. The index is built anew for
// every document and after structural edits, with one entry per paragraph, table, row and cell:
// a long report holds hundreds of thousands of them. Open addressing in one array spares the
// allocation per entry that a node-based hash map makes, which was most of the cost of a build.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace word {

class NodeIndexMap {
 public:
  // Sets the number of `node` (not empty), replacing one it had.
  void set(pugi::xml_node node, int value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    Slot& slot = slots_[probe(node.internal_object())];
    if (slot.key == nullptr) {
      slot.key = node.internal_object();
      ++count_;
    }
    slot.value = value;
  }

  // The number of `node`, or -1 when it has none.
  int find(pugi::xml_node node) const { return findKey(node.internal_object()); }
  // The same by the node's internal object.
  int findKey(const void* key) const {
    if (count_ == 0 || key == nullptr) return -1;
    return slots_[probe(key)].value;
  }

  size_t size() const { return count_; }

  void clear() {
    slots_.assign(slots_.size(), Slot{});
    count_ = 0;
  }

  // Calls fn(key, value) for every entry, in no particular order.
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (const Slot& slot : slots_) {
      if (slot.key != nullptr) fn(slot.key, slot.value);
    }
  }

 private:
  struct Slot {
    const void* key = nullptr;
    int value = -1;  // -1 in an empty slot, so that a miss reads as "none"
  };

  // Where `key` is, or the empty slot where it would go. Fibonacci hashing: the product's top
  // bits mix every bit of the address, so nodes allocated side by side spread over the table.
  size_t probe(const void* key) const {
    const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>((h * 0x9E3779B97F4A7C15ULL) >> shift_);;
         i = (i + 1) & mask) {
      if (slots_[i].key == key || slots_[i].key == nullptr) return i;
    }
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    const size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Slot{});
    shift_ = 64;
    for (size_t s = size; s > 1; s >>= 1) --shift_;
    for (const Slot& slot : old) {
      if (slot.key != nullptr) slots_[probe(slot.key)] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half full
  int shift_ = 64;           // 64 - log2(slots_.size())
  size_t count_ = 0;
};

}  // namespace word
