// Skin pictures made from skin pictures, on the offscreen platform: cutting
// frames and turning pictures.
#include <QImage>

#include "skin_toolkit/themes/picture_transforms.h"
#include "tests/skin_toolkit/themes/coded_picture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using picturetest::at;
using picturetest::codedPicture;

class PictureTransformsTest : public testsupport::UiTest {};

TEST_F(PictureTransformsTest, ExtractBitmapFrameCutsColumnsOrGivesNull) {
  const QImage strip = codedPicture(52, 13);
  // Four frames in 52 columns make each frame 13 wide, and frames count from 1: frame 3 starts at
  // (3 - 1) * 13 = 26, so its corners are the strip's pixels (26, 0) and (38, 12).
  const QImage frame = ExtractBitmapFrame(strip, 4, 3);
  ASSERT_EQ(frame.size(), QSize(13, 13));
  EXPECT_EQ(frame.pixel(0, 0), at(26, 0));
  EXPECT_EQ(frame.pixel(12, 12), at(38, 12));

  struct Bad {
    const char *name;
    QImage source;
    int n, k;
  };
  // Each of these gives a null image: a frame number outside 1 to the count, a count of zero or
  // below, a source too narrow to give every frame a column, and a null source.
  const Bad bad[] = {
      {"frame 0", strip, 4, 0},
      {"frame past the count", strip, 4, 5},
      {"no frames", strip, 0, 1},
      {"negative count", strip, -4, 1},
      {"narrower than the count", codedPicture(3, 13), 4, 1},
      {"null source", QImage(), 4, 1},
  };
  for (const Bad &b : bad) EXPECT_TRUE(ExtractBitmapFrame(b.source, b.n, b.k).isNull()) << b.name;
}

TEST_F(PictureTransformsTest, RotationsMapEachPixelAndUndoEachOther) {
  const QImage picture = codedPicture(3, 2);
  const QImage right = RotateBitmapRight(picture);
  const QImage left = RotateBitmapLeft(picture);
  ASSERT_EQ(right.size(), QSize(2, 3));
  ASSERT_EQ(left.size(), QSize(2, 3));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Turning right sends (x, y) of the 3 x 2 picture to (height - 1 - y, x); turning left sends
      // it to (y, width - 1 - x). For example, (2, 0) lands at (1, 2) on the right and at (0, 0)
      // on the left.
      EXPECT_EQ(right.pixel(2 - 1 - y, x), at(x, y));
      EXPECT_EQ(left.pixel(y, 3 - 1 - x), at(x, y));
    }
  }
  EXPECT_EQ(RotateBitmapLeft(right), picture);
  EXPECT_EQ(RotateBitmapRight(left), picture);
  EXPECT_TRUE(RotateBitmapLeft(QImage()).isNull());
}

TEST_F(PictureTransformsTest, RotationKeepsAMonochromePicture) {
  QImage mono(3, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  mono.setPixel(2, 0, 1);
  const QImage right = RotateBitmapRight(mono);
  ASSERT_EQ(right.format(), QImage::Format_Mono);
  // The set pixel (2, 0) turns to (1, 2). It keeps index 1, and the copied colour table still maps
  // that index to black.
  EXPECT_EQ(right.pixelIndex(1, 2), 1);
  EXPECT_EQ(right.pixel(1, 2), qRgb(0, 0, 0));
  EXPECT_EQ(right.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(RotateBitmapLeft(right), mono);
}

}  // namespace
}  // namespace kwo
