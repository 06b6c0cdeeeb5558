/*
 * Keeps the key lines written to one section in a vector in write order, with a name map from each
 * key to its index. A rewrite replaces the text in place, so order and the first spelling both
 * stay.
 */
#include "platform/ini_written_keys.h"

namespace platform::ini {

const WrittenLine *WrittenKeys::find(std::string_view key) const {
  auto it = byName_.find(key);
  return it == byName_.end() ? nullptr : &lines_[it->second];
}

void WrittenKeys::write(std::string_view key, std::string_view value) {
  if (auto it = byName_.find(key); it != byName_.end()) {
    WrittenLine &line = lines_[it->second];
    // The stored key is reused: writing "NAME" after "Name" still gives "Name=value".
    line.text = KeyLineText(line.key(), value);
    return;
  }
  byName_.emplace(std::string(key), lines_.size());
  lines_.push_back(WrittenLine{KeyLineText(key, value), key.size()});
}

}  // namespace platform::ini
