#pragma once
// Trimming text at both ends. Blanks are space and tab: what an INI reader
// passes over round names and values, and what the programs drop round a
// typed number or name. A space-only trim serves texts where a tab is no
// blank (a masked edit's fields). CR, LF and every other byte stay.
#include <string_view>

namespace platform {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// s without the spaces and tabs at its ends.
inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// s without the spaces at its ends; tabs stay.
inline std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace platform
