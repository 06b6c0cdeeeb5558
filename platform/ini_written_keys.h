#pragma once
// Key lines a program wrote into one section, in the order written, each key
// once, found by name as a profile reader compares names.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_syntax.h"

namespace platform::ini {

// "key=value", the key first.
struct WrittenLine {
  std::string text;
  size_t keyLength = 0;
  std::string_view key() const { return std::string_view(text).substr(0, keyLength); }
};

class WrittenKeys {
 public:
  // key is trimmed.
  const WrittenLine *find(std::string_view key) const;
  // Rewrites the line of key, in the spelling it was first written in, or
  // adds a line for it.
  void write(std::string_view key, std::string_view value);
  const std::vector<WrittenLine> &lines() const { return lines_; }

 private:
  std::vector<WrittenLine> lines_;
  NameMap<size_t> byName_;  // line of each key
};

}  // namespace platform::ini
