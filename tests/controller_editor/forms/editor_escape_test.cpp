// Escape leaves each of the editor's modal windows that have no Cancel
// button, as their close box does, on a display with no window manager to
// draw one: the window gets the close box's close, its modal loop ends, the
// main window takes commands again, and what the editor changed stays in
// the project for the main window to ask about.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "controller_editor/forms/debug_form.h"
#include "controller_editor/forms/device_form.h"
#include "controller_editor/forms/main_form.h"
#include "controller_editor/forms/output_form.h"
#include "controller_editor/model/project.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/widget_host.h"
#include "tests/controller_editor/forms/editor_window_test.h"
#include "tests/controller_editor/forms/qstring_print.h"
#include "tests/support/fake_plc_api.h"
#include "tests/support/test_link_services.h"

namespace {

using tarnex_client::testing::FakePlcApi;
using testsupport::FileDialogScript;
using testsupport::MessageBoxScript;
using testsupport::ModalScript;

const QString kAskChanges = QStringLiteral("内容已经更改,是否保存");

// Counts the close events a form accepted, as the close box's would be.
class AcceptedCloses : public ui::FormEventHook {
 public:
  int count = 0;

 protected:
  void formEvent(ui::Form &, QEvent &event) override {
    if (event.type() == QEvent::Close && event.isAccepted()) ++count;
  }
};

ui::Form *formInModalLoop() {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *form = qobject_cast<ui::Form *>(w); form != nullptr && form->inModalLoop()) return form;
  }
  return nullptr;
}

class EditorEscapeTest : public testsupport::EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    api.openResult = 3;
    main = std::make_unique<TMainForm>(nullptr, testsupport::ServicesOver(api));
    selkan::Global().LinkIP = "127.0.0.1";
    // One controller with its ten outputs, saved, so that only what the
    // editor changes makes the main window ask.
    selkan::Project &p = selkan::Global().project;
    EXPECT_TRUE(selkan::AddController(p));
    p.PLCCtrl.SetAddress(0, 1);
    for (int n = 0; n < selkan::kOutputsPerController; ++n) selkan::AddOutput(p, 0);
    FileDialogScript dialogs;
    dialogs.choose(QString::fromStdString((appDir / "wall.plc").string()));
    EXPECT_TRUE(main->FileSaveAsClick());
  }

  void TearDown() override {
    main.reset();
    EditorWindowTest::TearDown();
  }

  FakePlcApi api;
  std::unique_ptr<TMainForm> main;
};

TEST_F(EditorEscapeTest, EscapeClosesEachEditorAsItsCloseBoxWould) {
  struct Case {
    const char *editor;
    ui::ToolButton *TMainForm::*door;
    // Works in the open editor as a user would; gives the widget that then
    // has the focus.
    std::function<QWidget *(ui::Form &)> use;
    // What the editor left behind once it is gone.
    std::function<void(TMainForm &main, const FakePlcApi &api)> after;
  };
  const auto asksAboutChanges = [](TMainForm &main) {
    MessageBoxScript boxes;
    boxes.answer(ui::IDCANCEL);
    EXPECT_FALSE(main.FormCloseQuery());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kAskChanges);
  };
  const Case cases[] = {
      {"TOutputForm", &TMainForm::sbnOutput,
       [](ui::Form &form) -> QWidget * {
         auto &f = dynamic_cast<TOutputForm &>(form);
         f.tvDev->widget()->setCurrentItem(f.rootNode());
         f.sbnAdd->click();  // a second controller
         return f.tvDev->widget();
       },
       [&](TMainForm &main, const FakePlcApi &) {
         EXPECT_EQ(selkan::Global().project.PLCCtrl.Count(), 2);
         asksAboutChanges(main);
       }},
      {"TDeviceForm", &TMainForm::sbnDevice,
       [](ui::Form &form) -> QWidget * {
         auto &f = dynamic_cast<TDeviceForm &>(form);
         f.tvLogic->widget()->setCurrentItem(f.tvLogic->widget()->topLevelItem(0));
         f.sbnAddLogic->click();  // a device of the controller
         return f.tvLogic->widget();
       },
       [&](TMainForm &main, const FakePlcApi &api) {
         EXPECT_EQ(selkan::Global().project.DeviceCtrl.Count(), 1);
         EXPECT_EQ(api.callsNamed("PLC_Cleanup").size(), 1u);
         asksAboutChanges(main);
       }},
      {"TDebugForm", &TMainForm::sbnDebug,
       [](ui::Form &form) -> QWidget * {
         auto &f = dynamic_cast<TDebugForm &>(form);
         f.rbNetwork->setChecked(true);
         f.eIP->setText(QStringLiteral("127.0.0.1"));
         f.sbnOpenComm->click();
         EXPECT_EQ(f.logic().texts().status, "打开设备成功");
         return f.eReg->lineEdit();  // typing a register
       },
       [](TMainForm &main, const FakePlcApi &api) {
         EXPECT_EQ(DebugForm, nullptr);
         EXPECT_EQ(api.callsNamed("PLC_Cleanup").size(), 1u);
         // The console changes no project: closing asks nothing (a box
         // would fail the test).
         EXPECT_TRUE(main.FormCloseQuery());
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.editor);
    ASSERT_TRUE(main->FileSave());  // what the cases before changed
    api.clearCalls();
    AcceptedCloses closes;
    std::string shown;
    int result = ui::mrNone;
    {
      testsupport::RealModalLoop real;
      QTimer::singleShot(0, main.get(), [&] {
        ui::Form *editor = formInModalLoop();
        ASSERT_NE(editor, nullptr);
        shown = editor->metaObject()->className();
        editor->addEventHook(&closes);
        QWidget *focus = c.use(*editor);
        focus->setFocus();
        testsupport::pressKey(focus, Qt::Key_Escape);
        result = editor->modalResult();
        // A loop Escape left running would never end on its own.
        if (editor->modalResult() == ui::mrNone) editor->setModalResult(ui::mrIgnore);
      });
      (main.get()->*c.door)->click();
    }
    EXPECT_EQ(shown, c.editor);
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    c.after(*main, api);

    // The main window opens its editors again.
    ModalScript modals;
    modals.answer(ui::mrCancel);
    (main.get()->*c.door)->click();
    ASSERT_EQ(modals.shown().size(), 1u);
    EXPECT_EQ(modals.shown()[0].className, c.editor);
  }
}

}  // namespace
