#pragma once
// The line syntax of an INI file as the Windows profile functions read it:
// where lines end, which line is a section header and which a key, how names
// compare and hash, and what a written line looks like.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::ini {

// How a line ends: CR, LF and CR LF each end a line; the last line of a
// file may have no ending.
enum class Eol : uint8_t { None, Lf, CrLf, Cr };

std::string_view EolBytes(Eol eol);

// The line that starts at start: its text is bytes[start, textEnd), the next
// line starts at next.
struct LineSpan {
  size_t textEnd = 0;
  size_t next = 0;
  Eol eol = Eol::None;
};
inline LineSpan LineAt(std::string_view bytes, size_t start) {
  size_t end = start;
  while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  if (end == bytes.size()) return {end, end, Eol::None};
  if (bytes[end] == '\n') return {end, end + 1, Eol::Lf};
  if (end + 1 < bytes.size() && bytes[end + 1] == '\n') return {end, end + 2, Eol::CrLf};
  return {end, end + 1, Eol::Cr};
}

// Calls fn(start, text, span) for each line that starts in [from, to) and
// has text. Empty lines are passed over: a CR or LF where a line starts only
// ever ends an empty line.
template <typename Fn>
void ForEachLine(std::string_view bytes, size_t from, size_t to, const Fn &fn) {
  for (size_t pos = from; pos < to;) {
    if (bytes[pos] == '\r' || bytes[pos] == '\n') {
      ++pos;
      continue;
    }
    const LineSpan line = LineAt(bytes, pos);
    fn(pos, bytes.substr(pos, line.textEnd - pos), line);
    pos = line.next;
  }
}

// True when the text holds nothing but blanks (platform::IsBlank).
bool IsBlankLine(std::string_view text);

// A header line, "[name]" with blanks anywhere round the name and anything
// after the ']'. The ']' search steps over two-byte characters, whose trail
// byte may be 0x5D. Positions are offsets into the line's text.
struct HeaderSyntax {
  size_t nameStart = 0;
  size_t nameLength = 0;  // trimmed
  size_t close = 0;       // the ']'
};
std::optional<HeaderSyntax> ParseHeader(std::string_view text);

// A key line of a section: the trimmed name before the first '=', not empty
// and not starting a comment. Headers are told apart before this is asked.
struct KeySyntax {
  size_t nameStart = 0;
  size_t nameLength = 0;
  size_t equals = 0;  // the first '='
};
std::optional<KeySyntax> ParseKey(std::string_view text);

// The value of a key line: trimmed of blanks, one pair of enclosing quotes
// dropped.
std::string_view KeyValue(std::string_view text);

// A hash of a name as cp936::EqualsIgnoreCase folds it: names that compare
// equal hash equal.
uint32_t FoldHash(std::string_view name);

// Hash and equality of names as a profile reader compares them, for
// containers keyed by name: a lookup by std::string_view allocates nothing.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return FoldHash(name); }
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, NameEqual>;

// A key that reads back as the same key: not empty, no '=', no line break or
// NUL, and not starting like a comment or a header.
bool IsWritableKey(std::string_view key);

// A section name holding no line break or NUL, and no ']' of its own (a
// trail byte 0x5D is part of its character).
bool IsWritableSectionName(std::string_view name);

// The text of a written key line; CR, LF and NUL in the value become spaces.
std::string KeyLineText(std::string_view key, std::string_view value);

}  // namespace platform::ini
