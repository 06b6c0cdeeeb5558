// Every modal window of the display program has a Cancel button, so in its
// modal loop Escape presses that button (with the button's result) and
// never closes the window past it.
#include <QEvent>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "display_app/dialogs/auto_detect.h"
#include "display_app/dialogs/input_dialog.h"
#include "display_app/dialogs/led_unit_details.h"
#include "display_app/dialogs/plc_communication_settings.h"
#include "display_app/dialogs/week_day.h"
#include "tests/support/ui/ui_fixtures.h"

namespace morvit {
namespace {

class ModalEscapeTest : public testsupport::UiTest {};

// Counts the close events a form saw.
class Closes : public ui::FormEventHook {
 public:
  int count = 0;

 protected:
  void formEvent(ui::Form &, QEvent &event) override {
    if (event.type() == QEvent::Close) ++count;
  }
};

TEST_F(ModalEscapeTest, EscapePressesEachWindowsCancelButton) {
  struct Case {
    const char *window;
    std::function<std::unique_ptr<ui::Form>()> make;
    int cancelResult;  // what its Cancel button gives
  };
  const Case cases[] = {
      {"TfrmPLCCommunicationSettings",
       [] {
         const TPlcParmArray controllers = {{5, "甲", 3, 0, "10.0.0.5", 7001}};
         return std::make_unique<TfrmPLCCommunicationSettings>(nullptr, controllers, 0);
       },
       ui::mrCancel},
      {"TfrmWeekDay", [] { return std::make_unique<TfrmWeekDay>(nullptr); }, ui::mrCancel},
      {"TfrmInput", [] { return std::make_unique<TfrmInput>(nullptr); }, ui::mrCancel},
      // Its one button, Close, is both the default and the Cancel button.
      {"TfrmLedUnitDetails", [] { return std::make_unique<TfrmLedUnitDetails>(nullptr); }, ui::mrOk},
      {"TfrmAutoDetect", [] { return std::make_unique<TfrmAutoDetect>(nullptr); }, ui::mrCancel},
  };
  testsupport::RealModalLoop real;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.window);
    const std::unique_ptr<ui::Form> form = c.make();
    Closes closes;
    form->addEventHook(&closes);
    QTimer::singleShot(0, form.get(), [&form] {
      testsupport::pressKey(form.get(), Qt::Key_Escape);
      // A loop Escape left running would never end on its own.
      if (form->modalResult() == ui::mrNone) form->setModalResult(ui::mrIgnore);
    });
    EXPECT_EQ(form->showModal(), c.cancelResult);
    EXPECT_EQ(closes.count, 0);
  }
}

}  // namespace
}  // namespace morvit
