/*
 * Holds one skin file's bytes together with the parsed entry table. The image and text lookups
 * return views into those bytes, so the views stay valid only while the reader lives.
 */
#include "skin_toolkit/themes/file_theme_reader.h"

#include <utility>

#include "platform/file_io.h"

namespace kwo {

TkwoThemeFileReader::TkwoThemeFileReader(const std::string &path) {
  auto read = platform::ReadWholeFile(path, kSkinFileMaxSize);
  // When the read fails, file_ stays empty and contents_ keeps its default state.
  if (!read) return;
  file_ = std::move(read).value();
  contents_ = ParseSkinFile(bytes());
}

std::span<const std::byte> TkwoThemeFileReader::bytes() const { return std::as_bytes(std::span(file_)); }

std::optional<std::span<const std::byte>> TkwoThemeFileReader::getImage(std::string_view name) const {
  const auto range = contents_.image(name);
  if (!range) return std::nullopt;
  // The image entry is a slice of the file's bytes, not a copy.
  return bytes().subspan(range->offset, range->size);
}

int32_t TkwoThemeFileReader::getInt(std::string_view name) const { return contents_.integer(name).value_or(-1); }

// A missing bool entry reads as 0, and so as false.
bool TkwoThemeFileReader::getBool(std::string_view name) const { return contents_.boolean(name).value_or(0) != 0; }

std::optional<std::string_view> TkwoThemeFileReader::getText(std::string_view name) const {
  const auto range = contents_.text(name);
  if (!range) return std::nullopt;
  return std::string_view(reinterpret_cast<const char *>(file_.data()) + range->offset, range->size);
}

}  // namespace kwo
