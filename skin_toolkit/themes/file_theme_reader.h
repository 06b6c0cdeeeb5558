#pragma once
// One skin file read whole: its entries by name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin_toolkit/rules/skin_file.h"

namespace kwo {

// Reads the file (at most 64 MiB) when built and keeps its bytes, which the
// image entries point into.
class TkwoThemeFileReader {
 public:
  explicit TkwoThemeFileReader(const std::string &path);
  TkwoThemeFileReader(const TkwoThemeFileReader &) = delete;
  TkwoThemeFileReader &operator=(const TkwoThemeFileReader &) = delete;

  // The file was read and its header accepted.
  bool isLoaded() const { return contents_.accepted; }

  // The bytes of the image entry (a BMP file); nothing when there is none.
  std::optional<std::span<const std::byte>> getImage(std::string_view name) const;
  // -1 when there is no integer entry of that name.
  int32_t getInt(std::string_view name) const;
  // False when there is no bool entry of that name.
  bool getBool(std::string_view name) const;
  // Kept, though nothing draws with text entries.
  std::optional<std::string_view> getText(std::string_view name) const;

 private:
  std::span<const std::byte> bytes() const;

  std::vector<uint8_t> file_;
  SkinFileContents contents_;
};

}  // namespace kwo
