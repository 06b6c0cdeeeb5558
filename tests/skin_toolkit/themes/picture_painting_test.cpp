// Painting skin pictures on images, on the offscreen platform: the
// nine-grid face, tiling and the three-part stretch.
#include <QImage>
#include <QPainter>
#include <string>

#include "skin_toolkit/themes/picture_painting.h"
#include "tests/skin_toolkit/themes/coded_picture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using picturetest::at;
using picturetest::canvas;
using picturetest::codedPicture;
using picturetest::kBackground;
using picturetest::kMagenta;

class PicturePaintingTest : public testsupport::UiTest {};

TEST_F(PicturePaintingTest, NineGridCopiesCornersAndStretchesTheRestNearestNeighbour) {
  const QImage picture = codedPicture(21, 21);
  QImage face = canvas(70, 50);
  {
    QPainter p(&face);
    // Only the target's size counts: the face starts at the origin.
    DrawNineGrid(picture, p, QRect(5, 5, 60, 40), false);
  }
  struct Probe {
    int x, y;
    QRgb expected;
  };
  const Probe probes[] = {
      {0, 0, at(0, 0)},     {9, 9, at(9, 9)},      // top-left corner, unscaled
      {51, 0, at(12, 0)},   {59, 9, at(20, 9)},    // top-right corner
      {0, 39, at(0, 20)},   {59, 39, at(20, 20)},  // bottom corners
      {0, 31, at(0, 12)},                          // bottom-left corner's first row
      {0, 20, at(0, 10)},   {5, 30, at(5, 10)},    // left edge: one row stretched over 21
      {30, 0, at(10, 0)},   {31, 9, at(11, 9)},    // top edge: two columns over 41
      {50, 5, at(11, 5)},                          // its last column
      {20, 20, at(10, 10)}, {40, 29, at(11, 10)},  // centre
      {9, 35, at(10, 16)},                         // bottom edge, over the corner's last column
      {60, 0, kBackground}, {0, 40, kBackground},  // nothing past the face
  };
  for (const Probe &probe : probes) {
    EXPECT_EQ(face.pixel(probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
  }
}

TEST_F(PicturePaintingTest, NineGridOnASmallerFaceKeepsThePicturesOutermostPixels) {
  // Where the face is narrower or lower than the picture, the corners are
  // cut; the edges beside them must still end in the picture's own border.
  struct Case {
    int w, h, dw, dh;
  };
  const Case cases[] = {
      {74, 21, 70, 24},    // a button frame on a narrower, taller face
      {74, 21, 70, 16},    // and on a lower one
      {222, 21, 100, 21},  // a title picture
      {21, 21, 12, 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " onto " + std::to_string(c.dw) + "x" +
                 std::to_string(c.dh));
    QImage face = canvas(c.dw, c.dh);
    {
      QPainter p(&face);
      DrawNineGrid(codedPicture(c.w, c.h), p, QRect(0, 0, c.dw, c.dh), false);
    }
    for (int y = 0; y < c.dh; ++y) {
      EXPECT_EQ(qRed(face.pixel(0, y)), 0) << "left, row " << y;
      EXPECT_EQ(qRed(face.pixel(c.dw - 1, y)), c.w - 1) << "right, row " << y;
    }
    for (int x = 0; x < c.dw; ++x) {
      EXPECT_EQ(qGreen(face.pixel(x, 0)), 0) << "top, column " << x;
      EXPECT_EQ(qGreen(face.pixel(x, c.dh - 1)), c.h - 1) << "bottom, column " << x;
    }
  }
}

TEST_F(PicturePaintingTest, NineGridKeysMagentaInEdgesAlwaysAndInCornersWhenMasked) {
  QImage picture = codedPicture(21, 21);
  picture.setPixel(0, 0, kMagenta);   // top-left corner
  picture.setPixel(11, 5, kMagenta);  // top edge
  for (const bool masked : {false, true}) {
    SCOPED_TRACE(masked);
    QImage face = canvas(60, 40);
    {
      QPainter p(&face);
      DrawNineGrid(picture, p, QRect(0, 0, 60, 40), masked);
    }
    EXPECT_EQ(face.pixel(0, 0), masked ? kBackground : kMagenta);
    EXPECT_EQ(face.pixel(1, 0), at(1, 0));
    EXPECT_EQ(face.pixel(40, 5), kBackground);
    EXPECT_EQ(face.pixel(20, 5), at(10, 5));
  }
}

TEST_F(PicturePaintingTest, NineGridOnAFacePixelsWideStaysOnTheFace) {
  const QImage picture = codedPicture(21, 21);
  QImage image = canvas(12, 12);
  {
    QPainter p(&image);
    p.translate(4, 4);
    DrawNineGrid(picture, p, QRect(0, 0, 1, 3), false);
  }
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool onFace = x == 4 && y >= 4 && y < 7;
      if (!onFace) {
        EXPECT_EQ(image.pixel(x, y), kBackground) << x << "," << y;
      }
    }
  }
}

TEST_F(PicturePaintingTest, TileDrawStartsAtTheOriginAndCoversTheRectangleSize) {
  QImage tile(10, 10, QImage::Format_RGB32);
  tile.fill(Qt::white);
  tile.setPixel(0, 0, qRgb(255, 0, 0));
  QImage image = canvas(45, 45);
  {
    QPainter p(&image);
    TileDraw(p, tile, QRect(5, 5, 20, 20));
    TileDraw(p, QImage(), QRect(0, 0, 45, 45));
    TileDraw(p, QImage(0, 10, QImage::Format_RGB32), QRect(0, 0, 45, 45));
  }
  for (int y : {0, 10, 20, 30, 40}) {
    for (int x : {0, 10, 20, 30, 40}) {
      const bool tiled = x <= 20 && y <= 20;
      EXPECT_EQ(image.pixel(x, y), tiled ? qRgb(255, 0, 0) : kBackground) << x << "," << y;
    }
  }
  EXPECT_EQ(image.pixel(29, 29), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(30, 29), kBackground);
}

TEST_F(PicturePaintingTest, ThreePartStretchKeysTheEndsAndStretchesAPlainMiddle) {
  // Three 3x3 frames; the top-left pixel is the key when transparent.
  QImage picture = codedPicture(9, 3);
  picture.setPixel(0, 0, qRgb(0, 200, 0));
  picture.setPixel(8, 0, qRgb(0, 200, 0));
  picture.setPixel(4, 0, qRgb(0, 200, 0));
  picture.setPixel(7, 1, kMagenta);
  for (const bool transparent : {true, false}) {
    SCOPED_TRACE(transparent);
    QImage image = canvas(30, 10);
    {
      QPainter p(&image);
      DrawThreePartStretch(p, picture, QRect(2, 1, 20, 6), transparent);
    }
    EXPECT_EQ(image.pixel(2, 1), transparent ? kBackground : qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(21, 1), transparent ? kBackground : qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(20, 2), transparent ? kMagenta : kBackground);
    EXPECT_EQ(image.pixel(3, 2), at(1, 1));
    // The middle frame, columns 3..5, stretched over 14 columns and 6 rows,
    // drawn opaque.
    EXPECT_EQ(image.pixel(5, 1), at(3, 0));
    EXPECT_EQ(image.pixel(12, 1), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(18, 6), at(5, 2));
    EXPECT_EQ(image.pixel(12, 7), kBackground);
  }
}

}  // namespace
}  // namespace kwo
