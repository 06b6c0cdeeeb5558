// What a control draws under and round its face, on the offscreen platform:
// the window border and the parent's background under a control.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/tcolor.h"
#include "skin_toolkit/themes/control_backdrop.h"
#include "tests/skin_toolkit/themes/coded_picture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using picturetest::canvas;
using picturetest::kBackground;

class ControlBackdropTest : public testsupport::UiTest {};

TEST_F(ControlBackdropTest, WindowBorderFramesTheWholeRectangle) {
  QImage image = canvas(12, 10);
  {
    QPainter p(&image);
    DrawWindowBorder(p, QRect(0, 0, 12, 10), platform::RGB(255, 0, 0), platform::RGB(0, 255, 0), true);
  }
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(11, 9), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(11, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(10, 8), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(2, 2), kBackground);

  QImage outerOnly = canvas(12, 10);
  {
    QPainter p(&outerOnly);
    DrawWindowBorder(p, QRect(0, 0, 12, 10), platform::clNone, platform::RGB(0, 255, 0), false);
  }
  EXPECT_EQ(outerOnly, canvas(12, 10));  // no colour, no frame
}

// A parent that paints its left 50 columns red and the rest green.
class SplitParent : public QWidget {
 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(0, 0, 50, height(), QColor(255, 0, 0));
    p.fillRect(50, 0, width() - 50, height(), QColor(0, 255, 0));
  }
};

TEST_F(ControlBackdropTest, ParentBackgroundIntoAnImageShowsTheParentWithoutChildren) {
  SplitParent parent;
  parent.resize(80, 40);
  QWidget control(&parent);
  control.setGeometry(40, 10, 20, 20);
  QWidget sibling(&parent);  // lies over the control's place
  sibling.setGeometry(35, 5, 40, 30);
  sibling.setAutoFillBackground(true);
  QPalette pal = sibling.palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 0));
  sibling.setPalette(pal);

  QImage image = canvas(20, 20);
  {
    QPainter p(&image);
    DrawParentBackground(p, control);
  }
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));   // the parent's (40,10)
  EXPECT_EQ(image.pixel(9, 19), qRgb(255, 0, 0));  // (49,29)
  EXPECT_EQ(image.pixel(10, 0), qRgb(0, 255, 0));  // (50,10)
  EXPECT_EQ(image.pixel(19, 19), qRgb(0, 255, 0));

  QWidget orphan;
  orphan.resize(20, 20);
  QImage untouched = canvas(20, 20);
  {
    QPainter p(&untouched);
    DrawParentBackground(p, orphan);
  }
  EXPECT_EQ(untouched, canvas(20, 20));
}

}  // namespace
}  // namespace kwo
