// The serial/network choice shared by the download's link dialog and the
// debug console: in each form, a click on one button clears the other,
// though each button sits in a host of its own.
#include <QRadioButton>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "controller_editor/forms/conn_form.h"
#include "controller_editor/forms/debug_form.h"
#include "tests/controller_editor/forms/editor_window_test.h"
#include "tests/support/fake_plc_api.h"
#include "tests/support/test_link_services.h"

namespace {

struct LinkButtons {
  ui::RadioButton *serial;
  ui::RadioButton *network;
};

class LinkChooserTest : public testsupport::EditorWindowTest {
 protected:
  void TearDown() override {
    form.reset();
    EditorWindowTest::TearDown();
  }

  tarnex_client::testing::FakePlcApi api;
  std::unique_ptr<ui::Form> form;
};

TEST_F(LinkChooserTest, AClickOnOneButtonClearsTheOther) {
  struct Case {
    const char *form;
    std::function<LinkButtons(std::unique_ptr<ui::Form> &, tarnex_client::IPlcApi &)> make;
  };
  const Case cases[] = {
      {"link dialog",
       [](std::unique_ptr<ui::Form> &f, tarnex_client::IPlcApi &) {
         auto *conn = new TConnForm(nullptr);
         f.reset(conn);
         return LinkButtons{conn->rbComm, conn->rbNetwork};
       }},
      {"debug console",
       [](std::unique_ptr<ui::Form> &f, tarnex_client::IPlcApi &api) {
         auto *debug = new TDebugForm(nullptr, testsupport::ServicesOver(api));
         f.reset(debug);
         return LinkButtons{debug->rbComm, debug->rbNetwork};
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.form);
    const LinkButtons b = c.make(form, api);
    ASSERT_TRUE(b.serial->checked());
    b.network->widget()->click();
    EXPECT_TRUE(b.network->checked());
    EXPECT_FALSE(b.serial->checked());
    b.serial->widget()->click();
    EXPECT_TRUE(b.serial->checked());
    EXPECT_FALSE(b.network->checked());
    // A click on the checked button leaves the choice as it is.
    b.serial->widget()->click();
    EXPECT_TRUE(b.serial->checked());
    EXPECT_FALSE(b.network->checked());
    form.reset();
  }
}

}  // namespace
