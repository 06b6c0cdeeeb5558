/*
 * Converts between raw register numbers and values, and writes values as text with 0, 1 or 2
 * decimals. formatFixed rounds half up on the decimal digits of the shortest round-trip text, not
 * on the exact binary value. formatRounded uses std::nearbyint, which follows the current rounding
 * mode.
 */
#include "display_app/model/value_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace morvit {
namespace {

std::string NonFinite(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// Drops the sign of a text whose digits are all zero.
std::string Unsigned0(std::string text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

double ScaleToValue(double raw, double gain, double offset, double base) {
  // A zero gain would divide by zero, so the result is 0 instead.
  if (gain == 0) return 0;
  // For example, raw 250, offset 50, gain 2 and base 0 give (250 - 50) / 2 + 0 = 100.
  return (raw - offset) / gain + base;
}

double ScaleToRaw(double value, double gain, double offset, double base) {
  // The inverse of ScaleToValue, rounded to a whole number: value 100 with the same numbers gives
  // 250.
  return std::nearbyint((value - base) * gain + offset);
}

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  // decimals is clamped to 0..15.
  if (decimals > 15) decimals = 15;
  // The shortest decimal text that reads back as the value, in fixed form.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, res.ptr);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t dot = text.find('.');
  std::string intPart = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);

  bool roundUp = false;
  if (frac.size() > static_cast<size_t>(decimals)) {
    // Half up on the first dropped digit only: 1.2449 at 2 decimals looks at the '4' and gives
    // 1.24, while 2.675 gives 2.68.
    roundUp = frac[static_cast<size_t>(decimals)] >= '5';
    frac.resize(static_cast<size_t>(decimals));
  } else {
    frac.append(static_cast<size_t>(decimals) - frac.size(), '0');
  }
  std::string digits = intPart + frac;
  if (roundUp) {
    size_t i = digits.size();
    // The carry runs from the last digit. For 9.96 at 1 decimal, the digits "99" become "00", and
    // a '1' is put in front to give "100", which prints as "10.0".
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        break;
      }
    }
  }
  const size_t intLen = digits.size() - frac.size();
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) out += "." + digits.substr(intLen);
  if (negative) out.insert(out.begin(), '-');
  // For example, -0.001 at 2 decimals gives "-0.00", which comes out as "0.00".
  return Unsigned0(out);
}

std::string formatRounded(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  const double rounded = std::nearbyint(value) + 0.0;  // + 0.0 turns -0 into 0
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 0);
  return Unsigned0(std::string(buf, res.ptr));
}

std::string formatPrecision(double value, int precision, const std::string &suffix) {
  switch (precision) {
    case 0: return formatRounded(value) + suffix;
    case 1:
    case 2: return formatFixed(value, precision) + suffix;
    // Any other precision gives an empty string, without the suffix.
    default: return std::string();
  }
}

}  // namespace morvit
