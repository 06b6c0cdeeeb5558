/*
 * Reads a skin file held in memory into named lists of pictures, texts, integers and booleans, and
 * checks a file's signature on disk. ParseSkinFile first checks the header. It then follows the
 * chain of entry headers from the first offset, and readEntry files each entry by kind into
 * SkinFileContents. Each list is then sorted by ASCII-folded name with later duplicates dropped,
 * and the binary-search lookups rely on that order. Pictures and texts come back as an offset and
 * a length within the file.
 */
#include "skin_toolkit/rules/skin_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/byte_order.h"
#include "skin_toolkit/rules/geometry.h"
#include "skin_toolkit/rules/theme_item_table.h"

namespace kwo {
namespace {

// Field offsets inside the file header and an entry header.
constexpr size_t kHeaderLengthAt = 12;
constexpr size_t kFirstEntryAt = 20;
constexpr size_t kKindAt = 64;
constexpr size_t kDataOffsetAt = 65;
constexpr size_t kDataSizeAt = 69;
constexpr size_t kNextAt = 73;
constexpr size_t kSignatureReadSize = 16;
constexpr size_t kSignatureFieldSize = 12;

// The caller must already know that at + 4 lies inside the file.
int32_t readInt32(std::span<const std::byte> file, size_t at) {
  return static_cast<int32_t>(platform::le::GetU32(file.data() + at));
}

// [offset, offset + length) lies inside a file of fileSize bytes; checked in
// 64 bits so that no sum wraps.
bool liesInside(int64_t offset, int64_t length, size_t fileSize) {
  // Offset 10 with length 4 fits a 14-byte file; offset 11 does not.
  return offset >= 0 && length >= 0 && offset + length <= static_cast<int64_t>(fileSize);
}

// Only A to Z fold; every other byte, those above 127 included, compares unchanged.
char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Orders names as their ASCII-folded bytes do.
int compareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(foldAscii(a[i]));
    const auto cb = static_cast<unsigned char>(foldAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With a common prefix the shorter name sorts first, so "bar" comes before "bars".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Sorts by folded name and keeps the first entry of each name in chain
// order (the sort is stable).
template <typename Value>
void keepFirstOfEachName(std::vector<SkinFileContents::Named<Value>> &list) {
  using Item = SkinFileContents::Named<Value>;
  std::stable_sort(list.begin(), list.end(),
                   [](const Item &a, const Item &b) { return compareFolded(a.name, b.name) < 0; });
  // unique keeps the first of each run of equal names. After the stable sort, that is the entry
  // met earliest along the chain.
  list.erase(std::unique(list.begin(), list.end(),
                         [](const Item &a, const Item &b) { return compareFolded(a.name, b.name) == 0; }),
             list.end());
}

template <typename Value>
std::optional<Value> findNamed(const std::vector<SkinFileContents::Named<Value>> &list, std::string_view name) {
  using Item = SkinFileContents::Named<Value>;
  // The list must already be in compareFolded order, which ParseSkinFile leaves it in. A lookup of
  // "BUTTON" therefore finds an entry stored as "button".
  auto it = std::lower_bound(list.begin(), list.end(), name,
                             [](const Item &item, std::string_view key) { return compareFolded(item.name, key) < 0; });
  if (it == list.end() || compareFolded(it->name, name) != 0) return std::nullopt;
  return it->value;
}

std::string_view entryName(std::span<const std::byte> file, size_t at) {
  const auto *start = reinterpret_cast<const char *>(file.data() + at);
  const std::string_view field(start, kSkinEntryNameSize);
  // A name with no NUL fills the whole field.
  const size_t end = field.find('\0');
  return end == std::string_view::npos ? field : field.substr(0, end);
}

// Adds the entry whose header starts at `at`, unless a rule skips it.
void readEntry(std::span<const std::byte> file, size_t at, SkinFileContents &out) {
  const auto kind = static_cast<uint8_t>(file[at + kKindAt]);
  const int64_t offset = readInt32(file, at + kDataOffsetAt);
  const int64_t size = readInt32(file, at + kDataSizeAt);
  // Negative offsets or sizes drop the entry before anything is cast to size_t.
  if (offset < 0 || size < 0) return;
  const std::string_view name = entryName(file, at);
  const auto where = static_cast<size_t>(offset);
  switch (static_cast<SkinEntryKind>(kind)) {
    case SkinEntryKind::Image:
      if (liesInside(offset, size, file.size())) out.images.push_back({name, {where, static_cast<size_t>(size)}});
      break;
    case SkinEntryKind::Text:
      if (liesInside(offset, size, file.size())) out.texts.push_back({name, {where, static_cast<size_t>(size)}});
      break;
    case SkinEntryKind::Integer:
      // Integer and Bool entries read a fixed 4 or 1 bytes at the data offset; their stored size
      // is not consulted.
      if (liesInside(offset, 4, file.size())) out.integers.push_back({name, readInt32(file, where)});
      break;
    case SkinEntryKind::Bool:
      if (liesInside(offset, 1, file.size())) out.bools.push_back({name, static_cast<uint8_t>(file[where])});
      break;
    // An unknown kind adds nothing, but the chain still goes on past it.
    default: break;
  }
}

}  // namespace

std::optional<SkinFileContents::Range> SkinFileContents::image(std::string_view name) const {
  return findNamed(images, name);
}

std::optional<int32_t> SkinFileContents::integer(std::string_view name) const { return findNamed(integers, name); }

std::optional<uint8_t> SkinFileContents::boolean(std::string_view name) const { return findNamed(bools, name); }

std::optional<SkinFileContents::Range> SkinFileContents::text(std::string_view name) const {
  return findNamed(texts, name);
}

SkinFileContents ParseSkinFile(std::span<const std::byte> file) {
  SkinFileContents out;
  // A file too short for the header, or larger than kSkinFileMaxSize, returns before accepted is
  // set.
  if (file.size() < kSkinFileHeaderSize || file.size() > kSkinFileMaxSize) return out;
  if (readInt32(file, kHeaderLengthAt) < static_cast<int32_t>(kSkinFileHeaderSize)) return out;
  const int64_t first = readInt32(file, kFirstEntryAt);
  if (!liesInside(first, kSkinEntryHeaderSize, file.size())) return out;
  // accepted holds once the header and the first entry header are in bounds, even if no entry
  // follows.
  out.accepted = true;

  // Headers that do not overlap number at most size / 77, so a longer chain
  // can only come from overlapping ones; it stops there, which bounds both
  // the time and the lists by the file's size.
  const size_t maxHeaders = file.size() / kSkinEntryHeaderSize;
  // One flag per byte offset catches a chain that comes back to a header it has already read.
  std::vector<bool> visited(file.size(), false);
  auto at = static_cast<size_t>(first);
  for (size_t headers = 1;; ++headers) {
    visited[at] = true;
    const int64_t next = readInt32(file, at + kNextAt);
    if (next == 0) break;  // the closing header
    readEntry(file, at, out);
    // A 770-byte file, for example, has at most 10 headers read.
    if (headers >= maxHeaders) break;
    // A next header that would run past the end stops the chain; the entries read so far are kept.
    if (!liesInside(next, kSkinEntryHeaderSize, file.size())) break;
    at = static_cast<size_t>(next);
    if (visited[at]) break;
  }
  keepFirstOfEachName(out.images);
  keepFirstOfEachName(out.integers);
  keepFirstOfEachName(out.bools);
  keepFirstOfEachName(out.texts);
  return out;
}

int32_t SkinItemInteger(int position, int32_t stored) {
  // Only positions 1 to kThemeItemCount whose kind is Integer count as pixel values and are held
  // to plus or minus kPixelLimit; every other position passes unchanged.
  const bool pixels =
      position >= 1 && position <= kThemeItemCount && ThemeItemKindOf(position) == ThemeItemKind::Integer;
  return pixels ? ClampPixels(stored) : stored;
}

bool SkinFileSignatureMatches(std::span<const std::byte> start) {
  // At least 16 bytes are needed, though only the first 12 are compared, up to their first NUL.
  if (start.size() < kSignatureReadSize) return false;
  const std::string_view field(reinterpret_cast<const char *>(start.data()), kSignatureFieldSize);
  return field.substr(0, field.find('\0')) == kSkinFileSignature;
}

bool CheckSkinFileSignature(const std::string &path) {
  // O_NONBLOCK keeps open from waiting on a FIFO or similar special file, and O_CLOEXEC keeps the
  // descriptor out of child processes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  std::byte start[kSignatureReadSize];
  size_t got = 0;
  while (got < sizeof start) {
    const ssize_t n = ::read(fd, start + got, sizeof start - got);
    // A read interrupted by a signal is retried. End of file or an error stops the loop with what
    // was read, and fewer than 16 bytes then fail the check.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return SkinFileSignatureMatches(std::span<const std::byte>(start, got));
}

}  // namespace kwo
