#pragma once
// Skin pictures made from skin pictures: one frame cut from a strip, a
// picture turned by a quarter for vertical controls, and the key colour
// made transparent.
#include <QColor>
#include <QImage>

namespace kwo {

// The key colour of skin pictures: what shows through.
inline constexpr QRgb kKeyColor = 0xFFFF00FFu;

// Frame k (1-based) of n equal-width frames; null for n <= 0, k outside
// 1..n or a source narrower than n.
QImage ExtractBitmapFrame(const QImage &source, int frameCount, int frameIndex);

// The picture turned by a quarter: left is counter-clockwise. Indexed
// pictures keep their format and colour table.
QImage RotateBitmapLeft(const QImage &picture);
QImage RotateBitmapRight(const QImage &picture);

// The picture with every pixel of the key colour made transparent.
QImage KeyedImage(const QImage &picture, QRgb key);

}  // namespace kwo
