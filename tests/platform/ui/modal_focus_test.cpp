// The keyboard focus after a modal window: whichever way a modal form, the
// message box or the file dialog closes, the window that was active before
// it opened is active again with its focused control, as long as it is
// still there and shown. When no window was active, the application's main
// form takes the focus, and without one nothing is activated.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/edit.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

using testsupport::pressKey;

class ModalFocusTest : public testsupport::UiTest {};

// A form with two edits, as the windows a modal one opens from have.
class EditForm : public ui::Form {
 public:
  EditForm() : ui::Form(nullptr) {
    setBounds(100, 100, 400, 300);
    first = addEdit(10);
    second = addEdit(40);
  }
  ui::Edit *first = nullptr;
  ui::Edit *second = nullptr;

 private:
  ui::Edit *addEdit(int top) {
    auto *edit = new ui::Edit(this);
    edit->setParentControl(this);
    edit->setBounds(10, top, 120, 24);
    return edit;
  }
};

// The real message box and file dialogs in place of the test's refusals,
// while it lives.
class RealDialogs {
 public:
  RealDialogs() : box_(ui::setMessageBoxFunction(nullptr)), file_(ui::setFileDialogFunction(nullptr)) {}
  ~RealDialogs() {
    ui::setMessageBoxFunction(std::move(box_));
    ui::setFileDialogFunction(std::move(file_));
  }
  RealDialogs(const RealDialogs &) = delete;
  RealDialogs &operator=(const RealDialogs &) = delete;

 private:
  ui::MessageBoxFunction box_;
  ui::FileDialogFunction file_;
};

// Once the modal window that is about to open is the active window, runs
// whileOpen and then close on it.
void OnceModalIsActive(std::function<void()> whileOpen, std::function<void(QWidget &modal)> close) {
  QTimer::singleShot(0, [whileOpen = std::move(whileOpen), close = std::move(close)] {
    EXPECT_TRUE(testsupport::waitFor([] {
      QWidget *modal = QApplication::activeModalWidget();
      return modal != nullptr && QApplication::activeWindow() == modal;
    })) << "the modal window never became active";
    whileOpen();
    if (QWidget *modal = QApplication::activeModalWidget()) close(*modal);
  });
}

// Opens a modal form, with the focus in its first edit, and ends it by
// close once it runs.
void RunModalForm(std::function<void()> whileOpen, std::function<void(EditForm &form)> close) {
  testsupport::RealModalLoop real;
  EditForm modal;
  OnceModalIsActive(std::move(whileOpen), [&modal, close = std::move(close)](QWidget &) {
    modal.first->setFocus();
    close(modal);
  });
  modal.showModal();
}

TEST_F(ModalFocusTest, TheActiveWindowAndItsFocusComeBackWhenAModalWindowCloses) {
  struct Closing {
    const char *name;
    // Opens a modal window; runs whileOpen once it is active, then closes it.
    std::function<void(std::function<void()> whileOpen)> run;
  };
  const Closing closings[] = {
      {"form ended by ModalResult",
       [](std::function<void()> whileOpen) {
         RunModalForm(std::move(whileOpen), [](EditForm &form) { form.setModalResult(ui::mrOk); });
       }},
      {"form closed",
       [](std::function<void()> whileOpen) {
         RunModalForm(std::move(whileOpen), [](EditForm &form) { form.close(); });
       }},
      {"form left by Escape",
       [](std::function<void()> whileOpen) {
         RunModalForm(std::move(whileOpen), [](EditForm &form) { pressKey(form.first->lineEdit(), Qt::Key_Escape); });
       }},
      {"message box answered by Escape",
       [](std::function<void()> whileOpen) {
         RealDialogs real;
         OnceModalIsActive(std::move(whileOpen), [](QWidget &box) { pressKey(&box, Qt::Key_Escape); });
         EXPECT_EQ(ui::messageBox(QStringLiteral("已保存"), QStringLiteral("提示"), ui::MB_OK), ui::IDOK);
       }},
      {"file dialog cancelled by Escape",
       [](std::function<void()> whileOpen) {
         RealDialogs real;
         OnceModalIsActive(std::move(whileOpen), [](QWidget &dialog) { pressKey(&dialog, Qt::Key_Escape); });
         EXPECT_EQ(ui::openFileDialog({QStringLiteral("打开"), QString(), QString()}), std::nullopt);
       }},
  };
  // What becomes of the window the modal one opened from.
  enum class Owner { Stays, DestroyedMeanwhile, HiddenMeanwhile, WasNotActive, MainFormNotActive };
  const struct {
    const char *name;
    Owner owner;
  } owners[] = {
      {"owner stays", Owner::Stays},
      {"owner destroyed meanwhile", Owner::DestroyedMeanwhile},
      {"owner hidden meanwhile", Owner::HiddenMeanwhile},
      {"no window active before", Owner::WasNotActive},
      {"no window active before, the owner is the main form", Owner::MainFormNotActive},
  };
  for (const Closing &closing : closings) {
    for (const auto &o : owners) {
      SCOPED_TRACE(std::string(closing.name) + ", " + o.name);
      auto owner = std::make_unique<EditForm>();
      owner->show();
      owner->activateWindow();
      ASSERT_TRUE(testsupport::waitFor([&] { return QApplication::activeWindow() == owner.get(); }));
      owner->second->setFocus();
      ASSERT_EQ(owner->focusedControl(), owner->second);
      const bool mainForm = o.owner == Owner::MainFormNotActive;
      if (mainForm) ui::Application::instance()->setMainForm(owner.get());
      if (o.owner == Owner::WasNotActive || mainForm) {
        // Another window takes the activation and hides again: the owner
        // stays shown, and no window is active.
        EditForm passing;
        passing.show();
        passing.activateWindow();
        ASSERT_TRUE(testsupport::waitFor([&] { return QApplication::activeWindow() == &passing; }));
        passing.hide();
        testsupport::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
      }

      closing.run([&] {
        if (o.owner == Owner::DestroyedMeanwhile) owner.reset();
        if (o.owner == Owner::HiddenMeanwhile) owner->hide();
      });

      if (o.owner == Owner::Stays || mainForm) {
        EXPECT_TRUE(testsupport::waitFor([&] { return QApplication::activeWindow() == owner.get(); }));
        EXPECT_EQ(owner->focusedControl(), owner->second);
        if (mainForm) ui::Application::instance()->setMainForm(nullptr);
        continue;
      }
      // Nothing is activated; a hidden owner stays hidden.
      testsupport::processEvents();
      EXPECT_EQ(QApplication::activeWindow(), nullptr);
      if (owner != nullptr) {
        EXPECT_EQ(owner->isVisible(), o.owner == Owner::WasNotActive);
      }
    }
  }
}

}  // namespace
