// The whole start-up after a good login: the main window comes up
// maximised (or, where nothing maximises it, over the screen's available
// area) with the message-box title "PLC", one output editor opens at once,
// also when the window never gets the focus, and closing the window ends
// the event loop. Closing ends the program, so this runs in a process of
// its own, and the case that closes the window comes after the others that
// need the event loop.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "controller_editor/editor_app.h"
#include "controller_editor/forms/main_form.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/work_area.h"
#include "tests/controller_editor/forms/editor_window_test.h"
#include "tests/controller_editor/forms/qstring_print.h"
#include "tests/support/test_link_services.h"

namespace {

using testsupport::MessageBoxScript;
using testsupport::ModalScript;

TMainForm *shownMainForm() {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *form = qobject_cast<TMainForm *>(w); form != nullptr && form->isVisible()) return form;
  }
  return nullptr;
}

// Ends the event loop, should the test never get to end it, and says so.
class GiveUp {
 public:
  GiveUp() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      fired_ = true;
      QCoreApplication::exit(1);
    });
    timer_.start(20000);
  }
  bool fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

class EditorStartTest : public testsupport::EditorWindowTest {
 protected:
  void TearDown() override {
    ui::setWorkAreaForTesting(std::nullopt);
    EditorWindowTest::TearDown();
  }
};

TEST_F(EditorStartTest, WhereNothingMaximisesTheMainWindowItFillsTheAvailableAreaItself) {
  // The platform maximises over the whole screen, while the area windows
  // may cover ends 40 pixels above its foot: after the show the window does
  // not lie over that area, as on a bare X server, where it stays 870 x 640.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect area(screen.x(), screen.y(), screen.width(), screen.height() - 40);
  ui::setWorkAreaForTesting(area);
  ModalScript modals;
  QRect bounds;
  QRect normal;
  modals.answer(ui::mrOk).then([&](ui::Form &) {
    TMainForm *main = shownMainForm();
    EXPECT_NE(main, nullptr);
    if (main == nullptr) return ui::mrCancel;
    EXPECT_TRUE(testsupport::waitFor([&] { return main->windowState() == ui::WindowState::Maximized; }));
    testsupport::processEvents();
    bounds = main->geometry();
    normal = main->normalBounds();
    // Ends the program's loop without closing the window.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    return ui::mrCancel;
  });
  GiveUp giveUp;
  char name[] = "Selkan";
  char *argv[] = {name, nullptr};
  EXPECT_EQ(runEditor(1, argv, testsupport::LocalLinkServices()), 0);
  EXPECT_FALSE(giveUp.fired());
  ASSERT_EQ(modals.shown().size(), 2u);
  EXPECT_EQ(bounds.size(), area.size());
  EXPECT_EQ(bounds.bottom(), area.bottom());
  EXPECT_EQ(normal.size(), QSize(870, 640));
  EXPECT_FALSE(ui::Application::instance()->terminated());
}

TEST_F(EditorStartTest, GoodLoginRunsTheMainWindowUntilItCloses) {
  // A desktop that never gives the main window the focus (a bare X server
  // has no window manager to do it): the output editor opens all the same.
  testsupport::MainWindowNeverActive noFocus;
  qApp->installEventFilter(&noFocus);
  ModalScript modals;
  MessageBoxScript boxes;
  boxes.answer(ui::IDNO);  // the never-saved project: drop it on closing
  bool maximised = false;
  QRect bounds;
  QRect frame;
  QRect normal;
  modals.answer(ui::mrOk).then([&](ui::Form &) {
    TMainForm *main = shownMainForm();
    EXPECT_NE(main, nullptr);
    if (main == nullptr) return ui::mrCancel;
    maximised = main->isMaximized();
    // While the output editor is open: what is pending runs, the window is
    // activated, and the user clicks 输出 and picks 输出管理. None of it
    // opens a second editor (the script would fail on one).
    testsupport::processEvents();
    bounds = main->geometry();
    frame = main->frameGeometry();
    normal = main->normalGeometry();
    qApp->removeEventFilter(&noFocus);
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(main, &activation);
    main->sbnOutput->click();
    main->N_Chn_Device->click();
    testsupport::processEvents();
    QTimer::singleShot(0, main, [main] { main->close(); });
    return ui::mrCancel;
  });
  GiveUp giveUp;
  char name[] = "Selkan";
  char *argv[] = {name, nullptr};
  EXPECT_EQ(runEditor(1, argv, testsupport::LocalLinkServices()), 0);
  qApp->removeEventFilter(&noFocus);
  EXPECT_FALSE(giveUp.fired());

  ASSERT_EQ(modals.shown().size(), 2u);
  EXPECT_EQ(modals.shown()[0].className, "TLoginForm");
  EXPECT_EQ(modals.shown()[1].className, "TOutputForm");
  EXPECT_TRUE(maximised);
  // The platform's maximise stands: the frame over the available area, and
  // 870 x 640 to return to.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(frame.contains(available));
  EXPECT_TRUE(available.contains(bounds));
  EXPECT_EQ(normal.size(), QSize(870, 640));
  EXPECT_EQ(ui::Application::instance()->title(), QStringLiteral("PLC"));
  EXPECT_TRUE(ui::Application::instance()->terminated());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("内容已经更改,是否保存"));
  EXPECT_EQ(shownMainForm(), nullptr);
}

// Qt's own button texts follow the system's language while the editor
// runs (selkan_editor_start_zh_test runs this with a Chinese locale). The
// application object installs Qt's translation, so it stays for as long as
// the program's application object lives, also after the run.
TEST_F(EditorStartTest, QtTextsFollowTheSystemLanguage) {
  if (!QLocale::system().name().startsWith(QLatin1String("zh"))) GTEST_SKIP() << "not a Chinese locale";
  QString cancel;
  ModalScript modals;
  modals.then([&](ui::Form &) {
    cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    return ui::mrCancel;
  });
  char name[] = "Selkan";
  char *argv[] = {name, nullptr};
  EXPECT_EQ(runEditor(1, argv, testsupport::LocalLinkServices()), 0);
  EXPECT_EQ(cancel, QStringLiteral("取消"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

}  // namespace
