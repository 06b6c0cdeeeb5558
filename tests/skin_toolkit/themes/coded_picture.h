#pragma once
// Pictures whose pixels name their place, and a plain canvas to draw them
// on, for the tests of the picture routines.
#include <QImage>

namespace kwo::picturetest {

inline constexpr QRgb kBackground = 0xFF0000FFu;  // no coded pixel has blue
inline constexpr QRgb kMagenta = 0xFFFF00FFu;

// The colour of the coded pixel at (x, y).
inline QRgb at(int x, int y) { return qRgb(x, y, 0); }

// Each pixel names its place: red = x, green = y, blue 0.
inline QImage codedPicture(int w, int h) {
  QImage picture(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) picture.setPixel(x, y, at(x, y));
  }
  return picture;
}

inline QImage canvas(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

}  // namespace kwo::picturetest
