/*
 * Paints skin pictures over rectangles in three ways: tiled from the painter's origin, split into
 * three frames with keyed ends and a stretched middle, or cut into nine-grid pieces. All
 * stretching goes through one nearest-neighbour routine that works on 32-bit scanlines. That
 * routine is always applied to a copy of the needed part of the picture.
 */
#include "skin_toolkit/themes/picture_painting.h"

#include <QPainter>

#include "skin_toolkit/rules/nine_grid.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/qt_rect.h"

namespace kwo {
namespace {

// Nearest-neighbour stretch of a 32-bit picture: target pixel x takes source
// column x * width / targetWidth, likewise for rows.
QImage stretched(const QImage &picture, int width, int height) {
  // A same-size request returns the picture as it is, still in its own format.
  if (picture.width() == width && picture.height() == height) return picture;
  if (picture.isNull() || width <= 0 || height <= 0) return {};
  // Pictures that are not 32-bit are converted so each row can be read as QRgb values.
  const QImage from = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(width, height, from.format());
  if (out.isNull()) return {};
  // 64-bit products keep x * sw from overflowing. Example: sw 3 and width 7 map x values 0..6 to
  // source columns 0,0,0,1,1,2,2.
  const qint64 sw = from.width();
  const qint64 sh = from.height();
  for (int y = 0; y < height; ++y) {
    const auto *src = reinterpret_cast<const QRgb *>(from.constScanLine(static_cast<int>(y * sh / height)));
    auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < width; ++x) dst[x] = src[x * sw / width];
  }
  return out;
}

// The part of the picture, stretched onto target.
void drawStretched(QPainter &painter, const QImage &picture, const QRect &part, const QRect &target) {
  if (part.isEmpty() || target.isEmpty()) return;
  painter.drawImage(target.topLeft(), stretched(picture.copy(part), target.width(), target.height()));
}

}  // namespace

void TileDraw(QPainter &painter, const QImage &picture, const QRect &rect) {
  const int w = picture.width();
  const int h = picture.height();
  if (w <= 0 || h <= 0) return;
  // The loops start at 0, not at the rect's corner, and run one tile past the size: width 10 with
  // w 4 draws tiles at x 0, 4, 8 and 12.
  for (int x = 0; x < rect.width() + w; x += w) {
    for (int y = 0; y < rect.height() + h; y += h) painter.drawImage(x, y, picture);
  }
}

void DrawThreePartStretch(QPainter &painter, const QImage &picture, const QRect &rect, bool transparent) {
  // Example: a 30-pixel-wide strip gives w 10, so the end frame is source x 20..29, drawn flush
  // against the right edge.
  const int w = picture.width() / 3;
  const int h = picture.height();
  if (w <= 0 || h <= 0) return;
  // When transparent is set, the key is the top-left pixel instead of magenta.
  const QRgb key = transparent ? picture.pixel(0, 0) : kKeyColor;
  const QImage keyed = KeyedImage(picture, key);
  painter.drawImage(rect.left(), rect.top(), keyed, 0, 0, w, h);
  painter.drawImage(rect.left() + rect.width() - w, rect.top(), keyed, 2 * w, 0, w, h);
  // The middle is a plain picture: drawn opaque, whatever its colours.
  const QRect middle(rect.left() + w, rect.top(), rect.width() - 2 * w, rect.height());
  // The middle frame is stretched both ways, taking the rect's height rather than the picture's.
  drawStretched(painter, picture.convertToFormat(QImage::Format_RGB32), QRect(w, 0, w, h), middle);
}

void DrawNineGrid(const QImage &source, QPainter &painter, const QRect &target, bool masked) {
  if (source.isNull()) return;
  // Edges and centre always use the keyed copy; corners use it only when masked and otherwise use
  // an opaque RGB32 copy.
  const QImage keyed = KeyedImage(source, kKeyColor);
  const QImage opaque = masked ? keyed : source.convertToFormat(QImage::Format_RGB32);
  // On a face a pixel or two wide the bottom edge starts left of it.
  painter.save();
  // The clip assumes the target starts at the painter's origin.
  painter.setClipRect(QRect(0, 0, target.width(), target.height()), Qt::IntersectClip);
  for (const NineGridPiece &p : NineGridPieces(source.width(), source.height(), target.width(), target.height())) {
    drawStretched(painter, p.corner ? opaque : keyed, toQRect(p.source), toQRect(p.target));
  }
  painter.restore();
}

}  // namespace kwo
