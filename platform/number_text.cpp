/*
 * Formats and parses numbers with std::to_chars and std::from_chars, which ignore the C locale.
 * The parsers return the caller's default instead of failing, and MulDiv and TwoDigitLines do
 * fixed integer arithmetic and zero-padded formatting.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace platform {

std::string FormatInteger(int64_t value) {
  // The longest int64, -9223372036854775808, takes 20 bytes, so 24 always suffices.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string FormatFloat(double value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, res.ptr);
}

int32_t ParseIntegerOr(std::string_view text, int32_t def) {
  bool negative = false;
  // One sign may precede the hex prefix: "-$1F" gives -31.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // from_chars takes no sign of its own here: the one above is the only one.
  if (text.empty() || text[0] == '-' || text[0] == '+') return def;
  uint64_t magnitude = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // A partial parse such as "12a", or a value too big for uint64, gives def.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return def;
  // The negative limit is one larger, so "-2147483648" gives INT32_MIN while "2147483648" gives
  // def.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (magnitude > limit) return def;
  // Negating in int64 avoids overflowing int32 at 2^31.
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

double ParseFloatOr(std::string_view text, double def) {
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) return def;
  }
  if (text.empty()) return def;
  double value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return def;
  return value;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t{a} * int64_t{b};
  int64_t quotient = product / c;
  const int64_t remainder = product % c;
  // |remainder| < |c| <= 2^31, so doubling it cannot overflow.
  const int64_t twice = remainder < 0 ? -2 * remainder : 2 * remainder;
  const int64_t divisor = c < 0 ? -int64_t{c} : int64_t{c};
  // MulDiv(1, 3, 2): product 3, quotient 1, remainder 1, twice 2 >= 2 and the signs agree, so 2.
  // MulDiv(-1, 3, 2): quotient -1, remainder -1, the signs differ, so -2.
  if (twice >= divisor) quotient += (product < 0) == (c < 0) ? 1 : -1;
  // INT32_MIN is excluded, so -1 never also stands for that value.
  if (quotient > INT32_MAX || quotient < -INT32_MAX) return -1;
  return static_cast<int32_t>(quotient);
}

std::vector<std::string> TwoDigitLines(int first, int count) {
  std::vector<std::string> lines;
  if (first < 0 || count < 1) return lines;
  lines.reserve(static_cast<size_t>(count));
  // The bound is computed in long long, so first + count cannot overflow int near INT_MAX.
  for (long long n = first; n < static_cast<long long>(first) + count; ++n) {
    char line[24];
    // 5 gives "05"; 123 stays "123".
    std::snprintf(line, sizeof line, "%02lld", n);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace platform
