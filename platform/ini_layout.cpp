#include "platform/ini_layout.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/cp936.h"

namespace platform::ini {
namespace {

// A lookup reads at most this many bytes of a line to find a header's ']' or
// a key's '='; names of lines where they lie further are kept aside.
constexpr size_t kNear = 256;

uint64_t mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9u;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebu;
  return x ^ (x >> 31);
}

uint64_t sectionHash(std::string_view name) { return mix(FoldHash(name)); }

uint64_t keyHash(size_t section, std::string_view key) {
  return mix(FoldHash(key) ^ (static_cast<uint64_t>(section) + 1) << 32);
}

// The most distinct names a run of names can hold: there are only so many
// names of none, one and two bytes, and each longer one counts.
class NameBound {
 public:
  void add(size_t length) { ++(length < 3 ? short_[length] : longer_); }
  size_t bound() const {
    return std::min<size_t>(short_[0], 1) + std::min<size_t>(short_[1], 256) + std::min<size_t>(short_[2], 65536) +
           longer_;
  }

 private:
  size_t short_[3] = {};
  size_t longer_ = 0;
};

}  // namespace

IniLayout::IniLayout(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() >= UINT32_MAX - 1) throw std::length_error("INI file of 4 GiB or more");
  const std::string_view text = this->bytes();
  if (text.starts_with("\xEF\xBB\xBF")) bodyStart_ = 3;
  if (bodyStart_ < text.size()) firstEol_ = LineAt(text, bodyStart_).eol;
  index();
}

// Two passes over the lines: the first counts headers and keys, so that every
// table is made once at its size and never grows; the second fills them.
void IniLayout::index() {
  const std::string_view text = bytes();
  size_t headerCount = 0;
  size_t longHeaderCount = 0;
  size_t longKeyCount = 0;
  size_t keyRoom = 0;
  NameBound sectionNames;
  NameBound keysOfSection;
  ForEachLine(text, bodyStart_, text.size(), [&](size_t, std::string_view line, const LineSpan &) {
    if (auto header = ParseHeader(line)) {
      ++headerCount;
      sectionNames.add(header->nameLength);
      longHeaderCount += header->close >= kNear;
      keyRoom += keysOfSection.bound();
      keysOfSection = {};
    } else if (headerCount > 0) {
      if (auto key = ParseKey(line)) {
        keysOfSection.add(key->nameLength);
        longKeyCount += key->equals >= kNear;
      }
    }
  });
  keyRoom += keysOfSection.bound();

  headers_.assign(headerCount, 0);
  firstOfName_.assign(headerCount, false);
  erased_.assign(headerCount, false);
  longHeaders_.reserve(longHeaderCount);
  longKeys_.reserve(longKeyCount);
  sections_ = IdTable(sectionNames.bound(), headerCount);
  keys_ = IdTable(keyRoom, text.size());

  // Header and key lines go through the tables a batch at a time: the slots
  // of a batch are fetched together before any is used, so a file of many
  // names does not wait for memory once per line.
  struct Named {
    uint32_t line;
    uint32_t section;
    uint32_t nameStart;
    uint32_t nameLength;
    uint64_t hash;
    bool header;
    bool far;     // the ']' or '=' lies beyond kNear
    bool repeat;  // the same bytes as the name before (of a header, or of a key in this section)
  };
  constexpr size_t kBatch = 32;
  Named batch[kBatch];
  size_t pending = 0;
  bool indexing = false;  // in a section that is the first of its name
  auto add = [&](const Named &named) {
    const std::string_view name = text.substr(named.nameStart, named.nameLength);
    if (named.header) {
      if (named.far) longHeaders_.push_back({named.line, named.nameStart, named.nameLength});
      if (named.repeat) {
        indexing = false;
        return;
      }
      indexing =
          !sections_.find(named.hash, [&](uint32_t id) { return cp936::EqualsIgnoreCase(sectionName(id), name); });
      if (indexing) {
        sections_.insert(named.hash, named.section);
        firstOfName_[named.section] = true;
      }
      return;
    }
    if (!indexing || named.repeat) return;
    // Every key indexed so far past this header is in this section.
    const uint32_t header = headers_[named.section];
    if (keys_.find(named.hash,
                   [&](uint32_t id) { return id > header && cp936::EqualsIgnoreCase(keyName(id), name); })) {
      return;
    }
    if (named.far) longKeys_.push_back({named.line, named.nameStart, named.nameLength});
    keys_.insert(named.hash, named.line);
  };
  auto queue = [&](const Named &named) {
    if (!named.repeat) (named.header ? sections_ : keys_).prefetch(named.hash);
    batch[pending++] = named;
    if (pending < kBatch) return;
    for (size_t i = 0; i < pending; ++i) add(batch[i]);
    pending = 0;
  };

  // Runs of one name (a file of "[s]" lines, say) are told by their bytes
  // alone.
  std::string_view lastHeader;
  std::string_view lastKey;
  bool haveLastHeader = false;
  bool haveLastKey = false;
  size_t count = 0;
  ForEachLine(text, bodyStart_, text.size(), [&](size_t start, std::string_view line, const LineSpan &) {
    const auto at = static_cast<uint32_t>(start);
    if (auto header = ParseHeader(line)) {
      const auto section = static_cast<uint32_t>(count++);
      headers_[section] = at;
      const std::string_view name = line.substr(header->nameStart, header->nameLength);
      const bool repeat = haveLastHeader && lastHeader == name;
      lastHeader = name;
      haveLastHeader = true;
      haveLastKey = false;
      queue({at, section, static_cast<uint32_t>(start + header->nameStart), static_cast<uint32_t>(name.size()),
             repeat ? 0 : sectionHash(name), true, header->close >= kNear, repeat});
    } else if (count > 0) {
      auto key = ParseKey(line);
      if (!key) return;
      const auto section = static_cast<uint32_t>(count - 1);
      const std::string_view name = line.substr(key->nameStart, key->nameLength);
      const bool repeat = haveLastKey && lastKey == name;
      lastKey = name;
      haveLastKey = true;
      queue({at, section, static_cast<uint32_t>(start + key->nameStart), static_cast<uint32_t>(name.size()),
             repeat ? 0 : keyHash(section, name), false, key->equals >= kNear, repeat});
    }
  });
  for (size_t i = 0; i < pending; ++i) add(batch[i]);

  // Files of many sections or keys of one name need few slots.
  sections_.shrinkToFit([this](uint32_t id) { return sectionHash(sectionName(id)); });
  keys_.shrinkToFit([this](uint32_t id) { return keyHash(sectionOf(id), keyName(id)); });
  longKeys_.shrink_to_fit();
}

bool IniLayout::endsWithoutEol() const {
  return bytes_.size() > bodyStart_ && bytes_.back() != '\r' && bytes_.back() != '\n';
}

std::string_view IniLayout::longName(const std::vector<LongName> &names, std::string_view bytes, size_t line) {
  auto it = std::lower_bound(names.begin(), names.end(), line,
                             [](const LongName &name, size_t at) { return name.line < at; });
  if (it == names.end() || it->line != line) return {};
  return bytes.substr(it->start, it->length);
}

std::string_view IniLayout::sectionName(size_t i) const {
  const std::string_view text = bytes();
  // The window holds the ']' of a header that is not kept aside; stepping
  // over two-byte characters goes the same in it as in the whole line.
  const std::string_view near = text.substr(headers_[i], kNear);
  if (auto header = ParseHeader(near)) return near.substr(header->nameStart, header->nameLength);
  return longName(longHeaders_, text, headers_[i]);
}

std::string_view IniLayout::keyName(size_t line) const {
  const std::string_view text = bytes();
  const std::string_view near = text.substr(line, kNear);
  if (auto key = ParseKey(near)) return near.substr(key->nameStart, key->nameLength);
  return longName(longKeys_, text, line);
}

size_t IniLayout::sectionOf(size_t line) const {
  return static_cast<size_t>(std::upper_bound(headers_.begin(), headers_.end(), line) - headers_.begin()) - 1;
}

std::optional<size_t> IniLayout::findSection(std::string_view name) const {
  return sections_.find(sectionHash(name), [&](uint32_t id) { return cp936::EqualsIgnoreCase(sectionName(id), name); });
}

std::optional<size_t> IniLayout::findKey(size_t i, std::string_view key) const {
  const size_t start = headers_[i];
  const size_t end = sectionEnd(i);
  return keys_.find(keyHash(i, key),
                    [&](uint32_t id) { return id > start && id < end && cp936::EqualsIgnoreCase(keyName(id), key); });
}

void IniLayout::eraseSections(size_t i) {
  const std::string_view name = sectionName(i);
  sections_.erase(sectionHash(name), static_cast<uint32_t>(i));
  erased_[i] = true;
  for (size_t j = i + 1; j < headers_.size(); ++j) {
    // A first of its name has another name.
    if (!firstOfName_[j] && !erased_[j] && cp936::EqualsIgnoreCase(sectionName(j), name)) erased_[j] = true;
  }
}

// Assigning empty objects hands their storage back.
void IniLayout::releaseIndexes() {
  sections_ = IdTable();
  keys_ = IdTable();
  longKeys_ = std::vector<LongName>();
}

void IniLayout::keepPreambleOnly() {
  if (headers_.empty()) return;
  const size_t end = headers_[0];
  releaseIndexes();
  headers_ = std::vector<uint32_t>();
  firstOfName_ = std::vector<bool>();
  erased_ = std::vector<bool>();
  longHeaders_ = std::vector<LongName>();
  bytes_.resize(end);
  bytes_.shrink_to_fit();
}

}  // namespace platform::ini
