/*
 * Builds the zero-padded number lines, such as "05" or "255", for count numbers starting at first.
 */
#include "controller_editor/model/two_digit_lines.h"

#include <cstdio>

namespace selkan {

std::vector<std::string> TwoDigitLines(int first, int count) {
  std::vector<std::string> lines;
  if (first < 0 || count < 1) return lines;
  lines.reserve(static_cast<size_t>(count));
  // The bound is computed in long long so that first + count cannot overflow int.
  for (long long n = first; n < static_cast<long long>(first) + count; ++n) {
    char line[24];
    std::snprintf(line, sizeof line, "%02lld", n);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace selkan
