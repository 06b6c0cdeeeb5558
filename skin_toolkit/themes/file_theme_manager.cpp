/*
 * Answers theme-position queries against the loaded skin file. Each position is turned into its
 * item name and passed to the reader. Pictures are decoded from BMP at most once per position and
 * kept until the next load.
 */
#include "skin_toolkit/themes/file_theme_manager.h"

#include <utility>

#include "skin_toolkit/rules/skin_file.h"

namespace kwo {
namespace {

// Outside 1..42 there is no name to look up (ThemeItemName gives "").
bool knownPosition(int position) { return position >= 1 && position <= kThemeItemCount; }

}  // namespace

bool TkwoFileThemeMgr::load(const std::string &path) {
  // Clearing first means a failed load leaves no reader and none of the previous file's pictures.
  reader_.reset();
  decoded_.fill(std::nullopt);
  auto reader = std::make_unique<TkwoThemeFileReader>(path);
  if (!reader->isLoaded()) return false;
  reader_ = std::move(reader);
  return true;
}

bool TkwoFileThemeMgr::getImage(int position, QImage &target) const {
  if (!reader_ || !knownPosition(position)) return false;
  // Positions 1..kThemeItemCount index the array directly; slot 0 is not used.
  std::optional<QImage> &slot = decoded_[static_cast<size_t>(position)];
  if (!slot) {
    const auto data = reader_->getImage(ThemeItemName(position));
    // A missing or undecodable entry stores a null image, so the decode is not attempted again.
    slot = data ? QImage::fromData(reinterpret_cast<const uchar *>(data->data()), static_cast<int>(data->size()), "BMP")
                : QImage();
  }
  if (slot->isNull()) return false;
  target = *slot;
  return true;
}

bool TkwoFileThemeMgr::getBool(int position) const {
  return reader_ && knownPosition(position) && reader_->getBool(ThemeItemName(position));
}

platform::TColor TkwoFileThemeMgr::getColor(int position) const { return getInt(position); }

int32_t TkwoFileThemeMgr::getInt(int position) const {
  if (!reader_) return 0;
  // Without a reader the result is 0; with a reader, an out-of-range position gives -1.
  return knownPosition(position) ? SkinItemInteger(position, reader_->getInt(ThemeItemName(position))) : -1;
}

}  // namespace kwo
