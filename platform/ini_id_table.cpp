#include "platform/ini_id_table.h"

#include <bit>
#include <stdexcept>

namespace platform::ini {

IdTable::IdTable(size_t count, uint64_t idLimit) : slots_(capacityFor(count), 0), idLimit_(idLimit), room_(count) {
  if (idLimit + 1 >= UINT32_MAX) throw std::length_error("INI index: ids too large");
  // The low bits hold id + 1 (1..idLimit) or the erased mark idLimit + 1.
  idBits_ = static_cast<uint32_t>(std::bit_width(idLimit + 1));
  lowMask_ = idBits_ >= 32 ? ~0u : (1u << idBits_) - 1;
  erased_ = static_cast<uint32_t>(idLimit + 1);
}

uint32_t IdTable::slotFor(uint64_t hash, uint32_t id) const {
  const uint32_t tag = idBits_ >= 32 ? 0 : static_cast<uint32_t>(hash) & ~lowMask_;
  return tag | (id + 1);
}

void IdTable::insert(uint64_t hash, uint32_t id) {
  // Slots once used never empty again; with no more than room_ of them in
  // use an empty slot always ends a search.
  if (used_ >= room_) throw std::logic_error("INI index: more names than counted");
  size_t i = home(hash);
  while (slots_[i] != 0 && (slots_[i] & lowMask_) != erased_) i = next(i);
  used_ += slots_[i] == 0;
  slots_[i] = slotFor(hash, id);
  ++live_;
}

void IdTable::erase(uint64_t hash, uint32_t id) {
  if (slots_.empty()) return;
  const uint32_t wanted = slotFor(hash, id);
  for (size_t i = home(hash); slots_[i] != 0; i = next(i)) {
    if (slots_[i] == wanted) {
      slots_[i] = (slots_[i] & ~lowMask_) | erased_;
      --live_;
      return;
    }
  }
}

}  // namespace platform::ini
