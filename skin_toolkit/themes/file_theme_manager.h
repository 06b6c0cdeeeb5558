#pragma once
// The loaded skin file asked by theme position: the manager keeps the
// current file's reader and the pictures decoded from it.
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/tcolor.h"
#include "skin_toolkit/rules/theme_item_table.h"
#include "skin_toolkit/themes/file_theme_reader.h"

namespace kwo {

// The reader of the loaded skin file, asked by theme position (1..42).
class TkwoFileThemeMgr {
 public:
  // True only when the file was opened and its header accepted; otherwise
  // no reader is kept.
  bool load(const std::string &path);
  bool hasReader() const { return reader_ != nullptr; }

  // The item's decoded BMP into target; without an entry (or a reader), or
  // when the entry does not decode, target stays as it was and the result
  // is false.
  bool getImage(int position, QImage &target) const;
  // Without a reader: false, 0 and 0. With one, a missing item reads false
  // and -1, and a pixel size or offset is held to the pixel range
  // (SkinItemInteger).
  bool getBool(int position) const;
  platform::TColor getColor(int position) const;
  int32_t getInt(int position) const;

 private:
  std::unique_ptr<TkwoThemeFileReader> reader_;
  // Each item's picture, decoded at its first use after a load (a null
  // image when it has none or does not decode).
  mutable std::array<std::optional<QImage>, kThemeItemCount + 1> decoded_;
};

}  // namespace kwo
