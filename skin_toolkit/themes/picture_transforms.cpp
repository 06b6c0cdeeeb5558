/*
 * Derives skin pictures: one equal-width frame cut from a horizontal strip, an ARGB32 copy with
 * every key-coloured pixel cleared, and quarter turns. Both turns share quarterTurn, which moves
 * each pixel to where its lambda puts it on an image of swapped size. Indexed pictures turn index
 * by index, keeping their format and colour table.
 */
#include "skin_toolkit/themes/picture_transforms.h"

#include <QPoint>

namespace kwo {
namespace {

bool isIndexed(const QImage &picture) {
  const QImage::Format f = picture.format();
  return f == QImage::Format_Mono || f == QImage::Format_MonoLSB || f == QImage::Format_Indexed8;
}

// Moves every pixel to where place puts it, on an image of the swapped size;
// indexed pictures keep their colour table and indices.
template <typename Place>
QImage quarterTurn(const QImage &picture, Place place) {
  const int w = picture.width();
  const int h = picture.height();
  if (picture.isNull()) return {};
  QImage out(h, w, picture.format());
  if (out.isNull()) return {};
  if (isIndexed(picture)) {
    out.setColorTable(picture.colorTable());
    out.fill(0);  // also the padding bits of each line
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const QPoint to = place(x, y, w, h);
        out.setPixel(to, static_cast<uint>(picture.pixelIndex(x, y)));
      }
    }
    return out;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.setPixel(place(x, y, w, h), picture.pixel(x, y));
  }
  return out;
}

}  // namespace

QImage ExtractBitmapFrame(const QImage &source, int frameCount, int frameIndex) {
  if (frameCount <= 0 || frameIndex < 1 || frameIndex > frameCount) return {};
  // Integer division drops the remainder: a 100-wide strip of 3 frames gives 33-wide frames, so
  // column 99 is in no frame.
  const int w = source.width() / frameCount;
  if (w <= 0 || source.height() <= 0) return {};
  return source.copy((frameIndex - 1) * w, 0, w, source.height());
}

QImage KeyedImage(const QImage &picture, QRgb key) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  // Both sides are forced opaque, so only RGB is compared: a pixel 0x00FF00FF matches the key
  // 0xFFFF00FF.
  const QRgb opaqueKey = key | 0xFF000000u;
  for (int y = 0; y < out.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if ((line[x] | 0xFF000000u) == opaqueKey) line[x] = 0;
    }
  }
  return out;
}

QImage RotateBitmapLeft(const QImage &picture) {
  // A left turn maps (x, y) to (y, w-1-x): with w = 4 the top-right pixel (3, 0) lands at (0, 0),
  // the new top-left.
  return quarterTurn(picture, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); });
}

QImage RotateBitmapRight(const QImage &picture) {
  return quarterTurn(picture, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); });
}

}  // namespace kwo
