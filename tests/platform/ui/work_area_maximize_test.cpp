// A form shown maximised: the window manager's maximise where it fills the
// work area, else the form lays itself over the work area, keeping the
// bounds it had to return to.
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <optional>

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/work_area.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

class WorkAreaMaximizeTest : public testsupport::UiTest {
 protected:
  void TearDown() override {
    ui::setWorkAreaForTesting(std::nullopt);
    UiTest::TearDown();
  }
};

// Shows the form and waits until its first show has reached the screen.
void showOnWorkArea(ui::Form &form) {
  form.showMaximizedOnWorkArea();
  ASSERT_TRUE(testsupport::waitFor([&] { return form.windowHandle() != nullptr && form.windowHandle()->isExposed(); }));
  testsupport::processEvents();
}

TEST_F(WorkAreaMaximizeTest, TheWindowManagersMaximiseIsKept) {
  // The offscreen platform maximises as a window manager does, over the
  // screen's available area.
  ui::Form form(nullptr);
  form.setBounds(0, 0, 870, 640);
  int changes = 0;
  form.OnWindowStateChange = [&](ui::Form *) { ++changes; };
  showOnWorkArea(form);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(form.isMaximized());
  EXPECT_TRUE(form.frameGeometry().contains(area));
  EXPECT_TRUE(area.contains(form.geometry()));
  EXPECT_EQ(form.normalGeometry().size(), QSize(870, 640));
  EXPECT_EQ(changes, 0);
}

TEST_F(WorkAreaMaximizeTest, WhereNothingMaximisesTheWindowItTakesTheWorkAreaItself) {
  // The work area lies below a panel of 40 pixels that the platform's
  // maximise knows nothing of, so after its show the window does not lie
  // over it, as a window on a bare X server keeps its bounds.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect area(screen.x(), screen.y() + 40, screen.width(), screen.height() - 40);
  ui::setWorkAreaForTesting(area);
  ui::Form form(nullptr);
  form.setBounds(0, 0, 870, 640);
  int changes = 0;
  form.OnWindowStateChange = [&](ui::Form *) { ++changes; };
  showOnWorkArea(form);
  EXPECT_EQ(form.geometry().size(), area.size());
  EXPECT_EQ(form.geometry().y(), area.y());
  EXPECT_EQ(form.windowState(), ui::WindowState::Maximized);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(form.isMaximized());
  EXPECT_EQ(form.normalBounds().size(), QSize(870, 640));

  // Back to the bounds it had.
  form.setWindowState(ui::WindowState::Normal);
  EXPECT_EQ(form.geometry().size(), QSize(870, 640));
}

}  // namespace
