#pragma once
// INI files made of one kind of line repeated up to a size: the shapes that
// cost a reader the most memory and time per byte of the file.
#include <cstddef>
#include <string>

namespace testsupport {

enum class IniShape {
  EmptyLines,                // "\n" ...
  SectionHeaders,            // "[s]\n" ...
  Keys,                      // "[s]\n" then "k=v\n" ...
  EmptyNameHeaders,          // "[]\n" ...: the shortest header lines
  DistinctSections,          // "[0]\n" "[1]\n" ...: names as short as they come
  DistinctKeys,              // "[s]\n" then "0=v\n" "1=v\n" ...
  DistinctSectionsWithKeys,  // "[0]\nk=v\n" "[1]\nk=v\n" ...
};

inline constexpr IniShape kIniShapes[] = {
    IniShape::EmptyLines,
    IniShape::SectionHeaders,
    IniShape::Keys,
    IniShape::EmptyNameHeaders,
    IniShape::DistinctSections,
    IniShape::DistinctKeys,
    IniShape::DistinctSectionsWithKeys,
};

// The shape's name as above, usable as an identifier.
const char *IniShapeName(IniShape shape);

// A file of that shape, as many whole lines as fit in bytes.
std::string MakeIniOfShape(IniShape shape, size_t bytes);

}  // namespace testsupport
