// Escape on a modal form: a Cancel button takes it where the form has one;
// a form with none is closed as its close box would close it, through the
// close query that may refuse, so a window without a window manager's
// title bar can still be left.
#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/panel.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

using testsupport::pressKey;

class EscapeCloseTest : public testsupport::UiTest {};

// A form that closes the way the programs' main windows do: it asks
// whether to save, keeps the window on No, and saves on Yes.
class AskingForm : public ui::Form {
 public:
  explicit AskingForm(ui::Component *owner) : ui::Form(owner) {
    setBounds(100, 100, 400, 300);
    edit = new ui::Edit(this);
    edit->setParentControl(this);
  }
  ui::Edit *edit = nullptr;
  bool asks = false;
  int closeEvents = 0;
  int saves = 0;

 protected:
  void closeEvent(QCloseEvent *event) override {
    ++closeEvents;
    if (asks) {
      if (ui::messageBox(QStringLiteral("保存吗"), QStringLiteral("提示"), ui::MB_YESNO) != ui::IDYES) {
        event->ignore();
        return;
      }
      ++saves;
    }
    ui::Form::closeEvent(event);
  }
};

// A windowless control, as a skinned image button is, whose click ends the
// dialog with its own result.
class ResultPanel : public ui::Panel {
 public:
  using ui::Panel::Panel;
  void click() override {
    if (ui::Form *form = parentForm()) form->setModalResult(ui::mrAbort);
  }
};

// Runs the form modally; once its loop runs, presses Escape in its edit
// with mods held. A form that Escape left without a result is ended with
// mrIgnore.
int escapeInModalLoop(AskingForm &form, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  testsupport::RealModalLoop real;
  QTimer::singleShot(0, &form, [&form, mods] {
    EXPECT_TRUE(form.inModalLoop());
    form.edit->setFocus();
    pressKey(form.edit->lineEdit(), Qt::Key_Escape, mods);
    if (form.modalResult() == ui::mrNone) form.setModalResult(ui::mrIgnore);
  });
  return form.showModal();
}

TEST_F(EscapeCloseTest, EscapeGoesToTheCancelButtonOrElseClosesTheModalForm) {
  struct Case {
    const char *name;
    std::function<void(AskingForm &)> cancel;  // what the form has for Cancel
    Qt::KeyboardModifiers mods;
    int result;
    int closeEvents;
  };
  const auto button = [](bool enabled) {
    return [enabled](AskingForm &form) {
      auto *b = new ui::Button(&form);
      b->setParentControl(&form);
      b->setBounds(10, 40, 75, 25);
      b->setCancel(true);
      b->setModalResult(ui::mrAbort);
      b->setEnabled(enabled);
    };
  };
  const auto control = [](bool enabled, bool shown) {
    return [enabled, shown](AskingForm &form) {
      auto *c = new ResultPanel(&form);
      c->setParentControl(&form);
      c->setEnabled(enabled);
      c->setVisible(shown);
      form.setCancelControl(c);
    };
  };
  const Case cases[] = {
      {"no Cancel", [](AskingForm &) {}, Qt::NoModifier, ui::mrCancel, 1},
      {"no Cancel, Ctrl held", [](AskingForm &) {}, Qt::ControlModifier, ui::mrIgnore, 0},
      {"no Cancel, Shift held", [](AskingForm &) {}, Qt::ShiftModifier, ui::mrIgnore, 0},
      {"Cancel button", button(true), Qt::NoModifier, ui::mrAbort, 0},
      {"disabled Cancel button", button(false), Qt::NoModifier, ui::mrIgnore, 0},
      {"cancel control", control(true, true), Qt::NoModifier, ui::mrAbort, 0},
      {"disabled cancel control", control(false, true), Qt::NoModifier, ui::mrIgnore, 0},
      {"hidden cancel control", control(true, false), Qt::NoModifier, ui::mrIgnore, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    AskingForm form(nullptr);
    c.cancel(form);
    EXPECT_EQ(escapeInModalLoop(form, c.mods), c.result);
    EXPECT_EQ(form.closeEvents, c.closeEvents);
    EXPECT_TRUE(form.isHidden());
    EXPECT_FALSE(form.isModal());
  }
}

TEST_F(EscapeCloseTest, EscapeAsksWhatTheCloseBoxAsksAndTheFormMayStayOpen) {
  AskingForm form(nullptr);
  form.asks = true;
  testsupport::MessageBoxScript boxes;
  boxes.answer(ui::IDNO).answer(ui::IDYES);
  testsupport::RealModalLoop real;
  bool openAfterNo = false;
  QTimer::singleShot(0, &form, [&] {
    form.edit->setFocus();
    pressKey(form.edit->lineEdit(), Qt::Key_Escape);
    openAfterNo = form.modalResult() == ui::mrNone && form.isVisible();
    pressKey(form.edit->lineEdit(), Qt::Key_Escape);
    if (form.modalResult() == ui::mrNone) form.setModalResult(ui::mrIgnore);
  });
  EXPECT_EQ(form.showModal(), ui::mrCancel);
  EXPECT_TRUE(openAfterNo);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("保存吗"));
  EXPECT_EQ(form.closeEvents, 2);
  EXPECT_EQ(form.saves, 1);
}

TEST_F(EscapeCloseTest, AFormThatIsNotModalStaysOpen) {
  AskingForm form(nullptr);
  form.show();
  form.edit->setFocus();
  pressKey(form.edit->lineEdit(), Qt::Key_Escape);
  EXPECT_EQ(form.closeEvents, 0);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
