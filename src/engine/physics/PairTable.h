#pragma once
// Pair keys to dense indices, for the touching pairs the world looks up every step.
//
// One flat array with open addressing and linear probing: a lookup reads one or two
// neighbouring slots, where a node-based map walks a chain of separately allocated nodes
// (measured: its lookups, and freeing its nodes every step, were about a third of the time
// spent gathering the contacts of a collapsing building). Key 0 marks an empty slot; pair keys hold
// two collider serials, which start at 1, so no pair has it. Erasing shifts the following
// entries of the run back, so there are no tombstones and lookups stay short.
#include <cstdint>
#include <utility>
#include <vector>

namespace rubble::physics_detail {

class PairTable {
 public:
  // The index stored for `key`, or -1.
  int Find(std::uint64_t key) const {
    if (slots_.empty()) return -1;
    for (std::size_t i = Home(key);; i = Next(i)) {
      if (slots_[i].key == key) return slots_[i].index;
      if (slots_[i].key == kEmpty) return -1;
    }
  }

  // The index stored for `key`, storing `index` first when the key is new; second tells
  // whether it was.
  std::pair<int, bool> TryEmplace(std::uint64_t key, int index) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(key);
    for (; slots_[i].key != kEmpty; i = Next(i))
      if (slots_[i].key == key) return {slots_[i].index, false};
    slots_[i] = {key, index};
    ++count_;
    return {index, true};
  }

  // Stores `index` for `key`, new or not.
  void Set(std::uint64_t key, int index) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(key);
    for (; slots_[i].key != kEmpty; i = Next(i))
      if (slots_[i].key == key) {
        slots_[i].index = index;
        return;
      }
    slots_[i] = {key, index};
    ++count_;
  }

  void Erase(std::uint64_t key) {
    if (slots_.empty()) return;
    std::size_t hole = Home(key);
    for (; slots_[hole].key != key; hole = Next(hole))
      if (slots_[hole].key == kEmpty) return;
    // Entries after the hole whose home lies at or before it move into it, and so on, so
    // every entry stays reachable from its home without a gap.
    for (std::size_t i = Next(hole); slots_[i].key != kEmpty; i = Next(i)) {
      const std::size_t home = Home(slots_[i].key);
      const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (between) continue;
      slots_[hole] = slots_[i];
      hole = i;
    }
    slots_[hole] = {};
    --count_;
  }

  // Empties the table and keeps its room.
  void Clear() {
    if (count_ == 0) return;
    for (Slot& s : slots_) s = {};
    count_ = 0;
  }

  std::size_t size() const { return count_; }

 private:
  static constexpr std::uint64_t kEmpty = 0;
  struct Slot {
    std::uint64_t key = kEmpty;
    int index = 0;
  };

  std::size_t Home(std::uint64_t key) const {
    // Serials are consecutive: mix the bits so neighbouring pairs spread over the table.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return std::size_t(key) & (slots_.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& s : old)
      if (s.key != kEmpty) Set(s.key, s.index);
  }

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
};

}  // namespace rubble::physics_detail
