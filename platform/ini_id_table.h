#pragma once
// A hash index of 32-bit ids for the INI reader, four bytes a slot: the id
// and, in the bits the ids leave free, a few bits of its hash, so most slots
// a lookup passes are told apart without reading the name behind the id.
// The names stay where they are: callers hand in the hash and a test of
// whether an id is the one they look for. Sized once for the ids it will
// hold; lookups allocate nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ini_table_allocator.h"

namespace platform::ini {

class IdTable {
 public:
  IdTable() = default;
  // Room for count ids, each below idLimit (idLimit < 2^32 - 1).
  IdTable(size_t count, uint64_t idLimit);

  // The id whose hash is hash and for which matches(id) holds.
  template <typename Matches>
  std::optional<uint32_t> find(uint64_t hash, const Matches &matches) const;
  // id must not be in the table yet; more ids than the table was made for
  // throw std::logic_error.
  void insert(uint64_t hash, uint32_t id);
  void erase(uint64_t hash, uint32_t id);
  // Asks the processor to fetch the slot a lookup of hash starts at, so a run
  // of lookups waits for memory once rather than once each. A prefetch never
  // faults, so an empty table needs no test.
  void prefetch(uint64_t hash) const { __builtin_prefetch(slots_.data() + home(hash)); }

  size_t size() const { return live_; }
  // When far fewer ids came than there is room for: the same ids in a table
  // of their size. hashOf(id) gives an id's hash.
  template <typename HashOf>
  void shrinkToFit(const HashOf &hashOf);

 private:
  static size_t capacityFor(size_t count) { return count + count / 3 + 1; }
  size_t home(uint64_t hash) const {
    return static_cast<size_t>((uint64_t{static_cast<uint32_t>(hash >> 32)} * slots_.size()) >> 32);
  }
  uint32_t slotFor(uint64_t hash, uint32_t id) const;
  size_t next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }

  std::vector<uint32_t, TableAllocator<uint32_t>> slots_;  // 0 empty, else tag << idBits_ | low
  uint64_t idLimit_ = 0;
  uint32_t idBits_ = 32;
  uint32_t lowMask_ = ~0u;
  uint32_t erased_ = 0;  // the low bits of an erased slot: above every id + 1
  size_t room_ = 0;      // the most slots ever used
  size_t used_ = 0;      // slots holding an id or the erased mark
  size_t live_ = 0;
};

template <typename Matches>
std::optional<uint32_t> IdTable::find(uint64_t hash, const Matches &matches) const {
  if (slots_.empty()) return std::nullopt;
  const uint32_t wanted = slotFor(hash, 0) & ~lowMask_;
  for (size_t i = home(hash);; i = next(i)) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return std::nullopt;
    const uint32_t low = slot & lowMask_;
    if ((slot & ~lowMask_) != wanted || low == erased_) continue;
    if (matches(low - 1)) return low - 1;
  }
}

template <typename HashOf>
void IdTable::shrinkToFit(const HashOf &hashOf) {
  if (capacityFor(live_) * 2 > slots_.size()) return;
  IdTable smaller(live_, idLimit_);
  for (uint32_t slot : slots_) {
    const uint32_t low = slot & lowMask_;
    if (slot != 0 && low != erased_) smaller.insert(hashOf(low - 1), low - 1);
  }
  *this = std::move(smaller);
}

}  // namespace platform::ini
