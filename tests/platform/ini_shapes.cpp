/*
 * Builds INI texts of one repeated kind of line for size and cost tests, stopping before the line
 * that would pass the byte limit. It also names each shape for test output, and numbered shapes
 * take their names from shortName.
 */
#include "tests/platform/ini_shapes.h"

namespace testsupport {
namespace {

// n in base 36 over digits and small letters: distinct numbers give names
// that stay distinct when letters are folded, as a profile reader folds them.
std::string shortName(size_t n) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name;
  do {
    // Digits come out lowest first, so 36 gives 01 and 0 gives 0; the reversed names still stay
    // distinct.
    name.push_back(kDigits[n % 36]);
    n /= 36;
  } while (n > 0);
  return name;
}

}  // namespace

const char *IniShapeName(IniShape shape) {
  switch (shape) {
    case IniShape::EmptyLines: return "EmptyLines";
    case IniShape::SectionHeaders: return "SectionHeaders";
    case IniShape::Keys: return "Keys";
    case IniShape::EmptyNameHeaders: return "EmptyNameHeaders";
    case IniShape::DistinctSections: return "DistinctSections";
    case IniShape::DistinctKeys: return "DistinctKeys";
    case IniShape::DistinctSectionsWithKeys: return "DistinctSectionsWithKeys";
  }
  return "?";
}

std::string MakeIniOfShape(IniShape shape, size_t bytes) {
  std::string text;
  text.reserve(bytes);
  // Key shapes open with one header so the keys belong to a section, and its 4 bytes count toward
  // the limit.
  if (shape == IniShape::Keys || shape == IniShape::DistinctKeys) text = "[s]\n";
  for (size_t n = 0;; ++n) {
    std::string line;
    switch (shape) {
      case IniShape::EmptyLines: line = "\n"; break;
      case IniShape::SectionHeaders: line = "[s]\n"; break;
      case IniShape::Keys: line = "k=v\n"; break;
      case IniShape::EmptyNameHeaders: line = "[]\n"; break;
      case IniShape::DistinctSections: line = "[" + shortName(n) + "]\n"; break;
      case IniShape::DistinctKeys: line = shortName(n) + "=v\n"; break;
      case IniShape::DistinctSectionsWithKeys: line = "[" + shortName(n) + "]\nk=v\n"; break;
    }
    // Only whole lines are added: with bytes 10, SectionHeaders stops at two [s] lines, 8 bytes in
    // all.
    if (text.size() + line.size() > bytes) break;
    text += line;
  }
  return text;
}

}  // namespace testsupport
