#include "platform/ini_written_keys.h"

#include "platform/cp936.h"
#include "platform/ini_syntax.h"

namespace platform::ini {

const WrittenLine *WrittenKeys::find(std::string_view key) const {
  if (lines_.empty()) return nullptr;
  auto it = byName_.find(cp936::FoldCase(key));
  return it == byName_.end() ? nullptr : &lines_[it->second];
}

void WrittenKeys::write(std::string_view key, std::string_view value) {
  auto [it, added] = byName_.try_emplace(cp936::FoldCase(key), lines_.size());
  if (!added) {
    WrittenLine &line = lines_[it->second];
    line.text = KeyLineText(line.key(), value);
    return;
  }
  lines_.push_back(WrittenLine{KeyLineText(key, value), key.size()});
}

}  // namespace platform::ini
