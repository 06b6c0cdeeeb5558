// When a skinned frame counts as active, on the offscreen platform.
#include "skin_toolkit/frames/frame_activity.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

class FrameActivityTest : public testsupport::UiTest {};

TEST_F(FrameActivityTest, FormActivityReadsTheMainFormAndTheActiveWindow) {
  ui::Application *app = ui::Application::instance();
  ASSERT_NE(app, nullptr);
  ui::Form active(nullptr);
  active.setBounds(10, 10, 200, 100);
  active.show();
  active.activateWindow();
  ASSERT_TRUE(testsupport::waitFor([&] { return active.isActiveWindow(); }));
  ui::Form other(nullptr);  // never shown

  ASSERT_EQ(app->mainForm(), nullptr);
  EXPECT_TRUE(IsFormActive(&active));
  EXPECT_FALSE(IsFormActive(&other));
  EXPECT_FALSE(IsFormActive(nullptr));  // no main form and no form: nothing is active

  app->setMainForm(&other);
  EXPECT_TRUE(IsFormActive(&other));  // the main form, while the application is active
  EXPECT_TRUE(IsFormActive(nullptr));
  EXPECT_TRUE(IsFormActive(&active));
  app->setMainForm(&active);
  EXPECT_FALSE(IsFormActive(&other));
  app->setMainForm(nullptr);
}

}  // namespace
}  // namespace kwo
