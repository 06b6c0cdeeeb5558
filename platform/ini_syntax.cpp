/*
 * Reads and builds single lines of an INI file: line endings, section headers, key lines and their
 * values, name hashing for lookups, and checks that a name or key can be written back. Parsers
 * return offsets into the line's text rather than copies, so callers slice the line themselves.
 * Header parsing and the section-name check step through text with cp936::CharLength, so the trail
 * byte of a two-byte character is never taken for ']'.
 */
#include "platform/ini_syntax.h"

#include "platform/cp936.h"
#include "platform/text_trim.h"

namespace platform::ini {

std::string_view EolBytes(Eol eol) {
  switch (eol) {
    case Eol::Lf: return "\n";
    case Eol::CrLf: return "\r\n";
    case Eol::Cr: return "\r";
    case Eol::None: break;
  }
  // Eol::None, the last line of a file with no ending, gives an empty view, so nothing is written
  // after it.
  return {};
}

bool IsBlankLine(std::string_view text) {
  for (char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

std::optional<HeaderSyntax> ParseHeader(std::string_view text) {
  size_t open = 0;
  while (open < text.size() && IsBlank(text[open])) ++open;
  // Only blanks may come before the '['; for "  [Main] x", open is 2.
  if (open >= text.size() || text[open] != '[') return std::nullopt;
  // Stepping by character length skips trail bytes. For "[ab ]": j stops at 4, the name trims to
  // offsets 1..3, giving nameStart 1, nameLength 2, close 4.
  for (size_t j = open + 1; j < text.size(); j += cp936::CharLength(text, j)) {
    if (text[j] != ']') continue;
    size_t begin = open + 1;
    size_t end = j;
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // "[]" or "[  ]" gives a header whose name has length 0.
    return HeaderSyntax{begin, end - begin, j};
  }
  // A '[' with no closing ']' is not a header.
  return std::nullopt;
}

std::optional<KeySyntax> ParseKey(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  // A blank line, or one whose first non-blank is ';', is a comment or nothing and never a key.
  if (begin == text.size() || text[begin] == ';') return std::nullopt;
  // Most key lines are short: a plain loop beats a call to memchr.
  size_t equals = begin;
  while (equals < text.size() && text[equals] != '=') ++equals;
  // A line without '=' is not a key line.
  if (equals == text.size()) return std::nullopt;
  size_t end = equals;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // For "  = x" the trimmed name is empty, so there is no key.
  if (end == begin) return std::nullopt;
  // For "  name = 1": begin 2, equals 7, end trimmed back to 6, so nameStart 2 and nameLength 4.
  return KeySyntax{begin, end - begin, equals};
}

std::string_view KeyValue(std::string_view text) {
  const size_t equals = text.find('=');
  // The value is everything after the first '='; with no '=' it is empty.
  std::string_view value = TrimBlanks(equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1));
  // Only matching quotes at both ends are dropped: "\"a\"" gives a, "'a\"" stays whole, and a lone
  // quote of size 1 stays.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// FNV-1a over the folded name.
uint32_t FoldHash(std::string_view name) {
  uint32_t h = 2166136261u;
  auto mix = [&h](unsigned char c) { h = (h ^ c) * 16777619u; };
  for (size_t i = 0; i < name.size();) {
    // A two-byte character is mixed unfolded, so a trail byte that falls in the ASCII letter range
    // is not case-folded.
    if (cp936::CharLength(name, i) == 2) {
      mix(static_cast<unsigned char>(name[i]));
      mix(static_cast<unsigned char>(name[i + 1]));
      i += 2;
    } else {
      mix(cp936::FoldAscii(static_cast<unsigned char>(name[i])));
      ++i;
    }
  }
  return h;
}

bool NameEqual::operator()(std::string_view a, std::string_view b) const { return cp936::EqualsIgnoreCase(a, b); }

bool IsWritableKey(std::string_view key) {
  // A leading ';' would read back as a comment and a leading '[' as a header.
  if (key.empty() || key.front() == ';' || key.front() == '[') return false;
  for (char c : key) {
    // An '=' would split the key at the wrong place on reading, and CR or LF would end the line
    // early.
    if (c == '=' || c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

bool IsWritableSectionName(std::string_view name) {
  for (size_t i = 0; i < name.size(); i += cp936::CharLength(name, i)) {
    const char c = name[i];
    if (c == '\r' || c == '\n' || c == '\0') return false;
    // Only a single-byte ']' would close the header early; a 0x5D trail byte belongs to its
    // two-byte character.
    if (c == ']' && cp936::CharLength(name, i) == 1) return false;
  }
  return true;
}

std::string KeyLineText(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key);
  text.push_back('=');
  // The key is copied as given and left to IsWritableKey; only the value is made to fit on one
  // line.
  for (char c : value) text.push_back(c == '\r' || c == '\n' || c == '\0' ? ' ' : c);
  return text;
}

}  // namespace platform::ini
