// The input-window rectangle on the offscreen platform: drags of each
// handle through the mouse, the hot zone and its cursor, the band, drags
// that lose the mouse, and what the rectangle paints.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "display_app/views/my_control.h"
#include "platform/ui/color.h"
#include "platform/ui/panel.h"
#include "tests/support/ui/ui_fixtures.h"

namespace morvit {
namespace {

// Fixture: a black 380x280 panel inside a 400x300 form, with the control under test as the panel's
// child, and three counters for how often the control's events fire.
class MyControlTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = std::make_unique<ui::Form>(nullptr);
    form->setBounds(100, 100, 400, 300);
    workspace = new ui::Panel(form.get());
    workspace->setParentControl(form.get());
    workspace->setPlain();
    workspace->setColor(platform::RGB(0, 0, 0));
    workspace->setBounds(0, 0, 380, 280);
    rect = new TMyControl(nullptr);
    rect->setParentControl(workspace);
    rect->setColor(platform::RGB(32, 128, 32));
    // The fields are set before any handler is attached, so these first setter calls reach no
    // handler.
    reset();
    rect->OnDimensionsChange = [this](ui::Control *sender) {
      EXPECT_EQ(sender, rect);
      ++dimensionEvents;
    };
    rect->OnDragEnd = [this](ui::Control *) { ++dragEnds; };
    rect->OnMouseDown = [this](ui::Control *, ui::MouseButton, ui::ShiftState, int, int) { ++mouseDowns; };
    form->show();
    // The form is shown and made active, and events are processed, so mouse events reach a live
    // window; the deactivation cases below start from this state.
    QApplication::setActiveWindow(form.get());
    testsupport::processEvents();
  }
  void TearDown() override {
    form.reset();
    UiTest::TearDown();
  }
  // L, T, R, B = 16, 16, 144, 112.
  void reset() {
    rect->setImageX(16);
    rect->setImageY(16);
    rect->setImageWidth(128);
    rect->setImageHeight(96);
    // The counters are zeroed after the four setters, so change events those setters raise do not
    // count toward the next case.
    dimensionEvents = dragEnds = mouseDowns = 0;
  }
  // The pointer moves to the grab point before the press, so the hot zone is already set from the
  // pointer when the press arrives; then one move and the release at from + delta.
  void drag(QPoint from, QPoint delta) {
    QTest::mouseMove(rect, from);
    QTest::mousePress(rect, Qt::LeftButton, {}, from);
    QTest::mouseMove(rect, from + delta);
    QTest::mouseRelease(rect, Qt::LeftButton, {}, from + delta);
  }
  // Reads the image-plane fields, not the widget geometry, which is larger by the margin.
  QRect fields() const { return {rect->imageX(), rect->imageY(), rect->imageWidth(), rect->imageHeight()}; }

  std::unique_ptr<ui::Form> form;
  ui::Panel *workspace = nullptr;
  TMyControl *rect = nullptr;
  int dimensionEvents = 0;
  int dragEnds = 0;
  int mouseDowns = 0;
};

TEST_F(MyControlTest, EachHandleDraggedSetsTheFieldsAndTellsEachSetter) {
  // The geometry is the fields grown by 2 pixels on each side: 16 - 2 = 14, and 128 + 4 = 132 by
  // 96 + 4 = 100.
  EXPECT_EQ(rect->geometry(), QRect(14, 14, 132, 100));
  struct Case {
    QPoint grab;  // in the control; a handle, or the middle for a move
    QPoint delta;
    QRect expect;  // X, Y, W, H
    int events;
  } cases[] = {
      {{60, 50}, {0, 0}, {16, 16, 128, 96}, 2},    {{129, 50}, {-300, 0}, {-156, 16, 172, 96}, 2},
      {{66, 97}, {0, -96}, {16, 16, 128, 0}, 2},   {{129, 97}, {8, 4}, {16, 16, 136, 100}, 4},
      {{2, 2}, {200, 150}, {144, 112, 72, 54}, 4}, {{129, 2}, {4, -4}, {16, 12, 132, 100}, 4},
  };
  // Only a selected control resizes from its handles; unselected, a press anywhere moves the
  // control, as the next test shows.
  rect->setSelected(true);
  for (const Case &c : cases) {
    reset();
    drag(c.grab, c.delta);
    EXPECT_EQ(fields(), c.expect) << c.grab.x() << "," << c.grab.y();
    EXPECT_EQ(dimensionEvents, c.events) << c.grab.x() << "," << c.grab.y();
    EXPECT_EQ(dragEnds, 1);
    EXPECT_FALSE(rect->dragging());
    EXPECT_FALSE(rect->bandShown());
  }
  // The control's bounds keep the 2-pixel margin.
  EXPECT_EQ(rect->geometry(), QRect(14, 10, 136, 104));
}

TEST_F(MyControlTest, HotZoneAndCursorFollowTheMouseOnlyWhenSelected) {
  rect->setSelected(true);
  QTest::mouseMove(rect, QPoint(129, 97));
  EXPECT_EQ(rect->hotZone(), hzBottomRight);
  EXPECT_EQ(rect->cursor().shape(), Qt::SizeFDiagCursor);
  // The middle of the top edge gives the vertical resize cursor.
  QTest::mouseMove(rect, QPoint(66, 2));
  EXPECT_EQ(rect->cursor().shape(), Qt::SizeVerCursor);
  QTest::mouseMove(rect, QPoint(60, 50));
  EXPECT_EQ(rect->hotZone(), hzNone);
  EXPECT_EQ(rect->cursor().shape(), Qt::ArrowCursor);

  rect->setSelected(false);
  QTest::mouseMove(rect, QPoint(129, 97));
  EXPECT_EQ(rect->hotZone(), hzNone);
  EXPECT_EQ(rect->cursor().shape(), Qt::ArrowCursor);

  // Pressed at a corner while unselected, it moves.
  drag(QPoint(1, 1), QPoint(10, 5));
  // The control moves: 16 + 10 = 26 and 16 + 5 = 21, and the size is unchanged.
  EXPECT_EQ(fields(), QRect(26, 21, 128, 96));
  EXPECT_EQ(mouseDowns, 1);
}

TEST_F(MyControlTest, TheBandShowsTheNewRectangleWhileTheControlStays) {
  rect->setSelected(true);
  QTest::mouseMove(rect, QPoint(129, 97));
  QTest::mousePress(rect, Qt::LeftButton, {}, QPoint(129, 97));
  // A delta of (10, -20) from the bottom-right handle gives a band corner of (144 + 10, 112 - 20)
  // = (154, 92). The fields change only on release, to W 138 and H 76.
  QTest::mouseMove(rect, QPoint(139, 77));
  ASSERT_TRUE(rect->dragging());
  EXPECT_TRUE(rect->bandShown());
  const auto corners = rect->bandCorners();
  EXPECT_EQ(corners[0], (PlanePoint{16, 16}));
  EXPECT_EQ(corners[1], (PlanePoint{154, 92}));
  EXPECT_EQ(fields(), QRect(16, 16, 128, 96));
  // Moves during the drag keep the zone.
  EXPECT_EQ(rect->hotZone(), hzBottomRight);
  QTest::mouseRelease(rect, Qt::LeftButton, {}, QPoint(139, 77));
  EXPECT_EQ(fields(), QRect(16, 16, 138, 76));
}

// Each loss must end the drag and hide the band before the release. The later release then changes
// no field and fires neither event.
TEST_F(MyControlTest, ADragThatLosesTheMouseAppliesNothing) {
  struct Loss {
    const char *what;
    std::function<void()> take;
  } losses[] = {
      {"hidden", [this] { rect->setVisible(false); }},
      {"grab taken",
       [this] {
         // While the panel holds the mouse grab, the move goes to the panel instead of the
         // control.
         workspace->grabMouse();
         QTest::mouseMove(rect, QPoint(70, 60));
         workspace->releaseMouse();
       }},
      {"other input", [this] { QTest::mouseMove(workspace, QPoint(300, 250)); }},
      {"window deactivated",
       [this] {
         // Another form takes activation and then gives it back to the test form.
         ui::Form other(nullptr);
         other.setBounds(600, 100, 100, 100);
         other.show();
         QApplication::setActiveWindow(&other);
         testsupport::processEvents();
         QApplication::setActiveWindow(form.get());
         testsupport::processEvents();
       }},
      {"application deactivated",
       [] {
         QEvent deactivate(QEvent::ApplicationDeactivate);
         QApplication::sendEvent(qApp, &deactivate);
       }},
  };
  for (const Loss &loss : losses) {
    // This undoes the "hidden" case, so every loss starts from a visible control.
    rect->setVisible(true);
    reset();
    QTest::mouseMove(rect, QPoint(60, 50));
    QTest::mousePress(rect, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::mouseMove(rect, QPoint(80, 70));
    ASSERT_TRUE(rect->dragging()) << loss.what;
    loss.take();
    EXPECT_FALSE(rect->dragging()) << loss.what;
    EXPECT_FALSE(rect->bandShown()) << loss.what;
    // The control is made visible again so that the release can reach it; the release must still
    // apply nothing.
    rect->setVisible(true);
    QTest::mouseRelease(rect, Qt::LeftButton, {}, QPoint(90, 80));
    EXPECT_EQ(fields(), QRect(16, 16, 128, 96)) << loss.what;
    EXPECT_EQ(dimensionEvents, 0) << loss.what;
    EXPECT_EQ(dragEnds, 0) << loss.what;
  }

  // Freed during a drag.
  QTest::mousePress(rect, Qt::LeftButton, {}, QPoint(60, 50));
  ASSERT_TRUE(rect->dragging());
  delete rect;
  rect = nullptr;
  testsupport::processEvents();
}

TEST_F(MyControlTest, OtherButtonsTellOnlyAndADoubleClickDragsOnce) {
  // A right click fires only OnMouseDown.
  QTest::mouseClick(rect, Qt::RightButton, {}, QPoint(60, 50));
  EXPECT_EQ(mouseDowns, 1);
  EXPECT_EQ(dragEnds, 0);
  EXPECT_EQ(dimensionEvents, 0);

  // A double click as the platform delivers it: press, release, press,
  // double click, release.
  const QPoint p(60, 50);
  QTest::mousePress(rect, Qt::LeftButton, {}, p);
  QTest::mouseRelease(rect, Qt::LeftButton, {}, p);
  QTest::mousePress(rect, Qt::LeftButton, {}, p);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), QPointF(rect->mapToGlobal(p)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(rect, &dbl);
  EXPECT_FALSE(rect->dragging());
  QTest::mouseRelease(rect, Qt::LeftButton, {}, p + QPoint(5, 5));
  // The count covers the right press and both left presses, but not the double-click event. Only
  // one drag end is reported, and the release 5 pixels away moves nothing.
  EXPECT_EQ(mouseDowns, 3);
  EXPECT_EQ(dragEnds, 1);
  EXPECT_EQ(fields(), QRect(16, 16, 128, 96));
}

TEST_F(MyControlTest, PaintsTheColourInsideTheParentInTheMarginAndMaroonWhenSelected) {
  const QColor fill(32, 128, 32), black(0, 0, 0), maroon(128, 0, 0);
  // The coordinates are the panel's. The control starts at 14, and the rectangle's outline at 16,
  // so 14 and 15 are margin. The bottom-right handle at (145, 113) lies just outside the corner
  // (144, 112).
  QImage img = workspace->grab().toImage();
  EXPECT_EQ(img.pixelColor(100, 80), fill);
  EXPECT_EQ(img.pixelColor(15, 60), black);  // margin
  EXPECT_EQ(img.pixelColor(16, 60), black);  // outline
  EXPECT_EQ(img.pixelColor(14, 14), black);  // no handle
  rect->setSelected(true);
  img = workspace->grab().toImage();
  EXPECT_EQ(img.pixelColor(100, 80), fill);
  EXPECT_EQ(img.pixelColor(15, 30), black);
  EXPECT_EQ(img.pixelColor(16, 30), maroon);    // outline
  EXPECT_EQ(img.pixelColor(14, 14), maroon);    // top-left handle
  EXPECT_EQ(img.pixelColor(145, 113), maroon);  // bottom-right handle
}

}  // namespace
}  // namespace morvit
