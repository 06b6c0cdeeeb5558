// The editor's main window: the output editor after the first show, the
// commands' doors and one editor at a time, asking about changes, the
// project files, the export, starting the display program and the About
// link.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller_editor/forms/about_form.h"
#include "controller_editor/forms/debug_form.h"
#include "controller_editor/forms/main_form.h"
#include "controller_editor/model/editor_globals.h"
#include "controller_editor/model/project.h"
#include "controller_editor/model/project_file.h"
#include "platform/file_io.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "tests/controller_editor/forms/editor_window_test.h"
#include "tests/controller_editor/forms/qstring_print.h"
#include "tests/support/test_link_services.h"
#include "tests/support/ui/url_handler_recorder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FileDialogScript;
using testsupport::MessageBoxScript;
using testsupport::ModalScript;

// Text of the save-or-drop question. The New and failed-Open tests compare the first box against
// it, so a change to the question's wording must be made here too.
const QString kAskChanges = QStringLiteral("内容已经更改,是否保存");

// QString::fromStdString reads the path's bytes as UTF-8; the dialog scripts and status-bar checks
// all take paths in this form.
QString qpath(const fs::path &path) { return QString::fromStdString(path.string()); }

// Children of this process, and which of them are zombies.
struct Children {
  // Every process in /proc whose parent pid is this test process.
  int all = 0;
  // The subset of all whose state letter is Z, reported only when a wait for no children times
  // out.
  int zombies = 0;
};

// Lists /proc, reads each numeric entry's stat line and compares its parent pid with getpid(). A
// process that ends between the listing and the read gives an empty string, which the bounds check
// below skips.
Children childrenOfThisProcess() {
  Children found;
  const std::string self = std::to_string(getpid());
  for (const fs::directory_entry &entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only all-digit names are processes; entries such as self or sys are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "pid (comm) state ppid ...": the name may hold blanks and parentheses.
    const size_t close = stat.rfind(')');
    // Anchoring on the last ')' keeps a command name holding blanks or parentheses from shifting
    // the fields. For "123 (a b) S 456 ...", ')' is at 8, so the state is at 10 ('S') and the ppid
    // starts at 12 ("456").
    if (close == std::string::npos || close + 4 > stat.size()) continue;
    char state = stat[close + 2];
    const size_t ppidAt = close + 4;
    // When the ppid is the last field, find gives npos and substr takes the rest of the line.
    const std::string ppid = stat.substr(ppidAt, stat.find(' ', ppidAt) - ppidAt);
    // Both sides are plain decimal text, so a string compare matches equal pids.
    if (ppid != self) continue;
    ++found.all;
    if (state == 'Z') ++found.zombies;
  }
  return found;
}

// TearDown turns failing writes off first, so a test that stops early cannot make the next test's
// saves fail. It then destroys the window before the base teardown runs.
class MainFormTest : public testsupport::EditorWindowTest {
 protected:
  void TearDown() override {
    platform::SetAtomicWriteFaultForTests(false);
    main.reset();
    EditorWindowTest::TearDown();
  }

  // The main window as the program creates it: its creation starts the
  // globals over, so the link goes back to this machine afterwards.
  TMainForm &makeMain() {
    // The new window is built before the assignment drops the old one, so loop tests can call this
    // once per case.
    main = std::make_unique<TMainForm>(nullptr, testsupport::LocalLinkServices());
    selkan::Global().LinkIP = "127.0.0.1";
    return *main;
  }

  // g() is the shared global state the forms read. controllers() counts the project's list, which
  // AddController grows by one and a reset New empties.
  static selkan::EditorGlobals &g() { return selkan::Global(); }
  static size_t controllers() { return g().project.PLCCtrl.Items().size(); }

  // Panel 0 holds the current-file text; several tests also check that the bar's hint equals it.
  QString statusText() const { return main->stbM->panel(0).text; }

  // The project saved through Save As to name in the application
  // directory, unchanged since.
  fs::path savedProject(const std::string &name, int controllerCount) {
    // Controllers are added first, so the file written holds a non-empty project and matches
    // memory right after the save.
    for (int i = 0; i < controllerCount; ++i) selkan::AddController(g().project);
    const fs::path path = appDir / name;
    FileDialogScript dialogs;
    dialogs.choose(qpath(path));
    // EXPECT rather than ASSERT, because the helper must still return the path.
    EXPECT_TRUE(main->FileSaveAsClick());
    return path;
  }

  // Sends WindowActivate straight to the window, so its activation handling runs without a window
  // manager giving it focus.
  static void activate(QWidget &window) {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activation);
  }

  std::unique_ptr<TMainForm> main;
};

// shown() is still empty right after show() returns, which proves the output editor is opened
// later through the event loop and not from inside the show.
TEST_F(MainFormTest, FirstShowOpensTheOutputEditorOnceAfterItReturns) {
  TMainForm &form = makeMain();
  EXPECT_EQ(statusText(), QStringLiteral("  当前文件: 新文件未保存"));
  EXPECT_EQ(form.stbM->hint(), statusText());

  ModalScript modals;
  // Only one answer is scripted; the final count shows that neither activation nor a second show
  // opened another editor.
  modals.answer(ui::mrCancel);
  {
    // The window need not take the focus: without a window manager it
    // never does.
    testsupport::MainWindowNeverActive noFocus;
    // The filter is installed only around the first show, so the editor's opening cannot depend on
    // the window becoming active.
    qApp->installEventFilter(&noFocus);
    form.show();
    EXPECT_TRUE(modals.shown().empty()) << "opened inside the show";
    EXPECT_TRUE(testsupport::waitFor([&] { return !modals.shown().empty(); }));
    qApp->removeEventFilter(&noFocus);
  }
  // Neither activating it nor showing it again opens another.
  activate(form);
  form.hide();
  form.show();
  testsupport::processEvents();
  ASSERT_EQ(modals.shown().size(), 1u);
  EXPECT_EQ(modals.shown()[0].className, "TOutputForm");
}

TEST_F(MainFormTest, EachDoorOpensItsEditorFromButtonAndMenu) {
  struct Door {
    // Pointers to members let one table name the tool button and the menu item of each door;
    // form.*door.button picks them out of the one window.
    ui::ToolButton *TMainForm::*button;
    ui::MenuItem *TMainForm::*item;
    const char *editor;
  };
  const Door doors[] = {
      {&TMainForm::sbnOutput, &TMainForm::N_Chn_Device, "TOutputForm"},
      {&TMainForm::sbnDevice, &TMainForm::N_Logic, "TDeviceForm"},
      {&TMainForm::sbnStatus, &TMainForm::N_Status, "TfrmPLCStatus"},
      {&TMainForm::sbnDebug, &TMainForm::N_Debug, "TDebugForm"},
      {&TMainForm::sbnAbout, &TMainForm::N_About, "TAboutForm"},
  };
  TMainForm &form = makeMain();
  for (const Door &door : doors) {
    SCOPED_TRACE(door.editor);
    ModalScript modals;
    // One cancel for the button's editor and one for the menu item's. Both opens must show the
    // same class.
    modals.answer(ui::mrCancel).answer(ui::mrCancel);
    (form.*door.button)->click();
    (form.*door.item)->click();
    // ASSERT stops before shown()[1] is indexed when fewer than two opened.
    ASSERT_EQ(modals.shown().size(), 2u);
    EXPECT_EQ(modals.shown()[0].className, door.editor);
    EXPECT_EQ(modals.shown()[1].className, door.editor);
  }
}

// The menus from the keyboard alone, as on a panel PC without a mouse: the
// keys go to the window as the keyboard gives them, so an open pop-up takes
// them.
class MainMenuKeysTest : public MainFormTest {
 protected:
  // The main window shown, past the output editor its first show opens.
  TMainForm &shownMain() {
    // Waits until the first-show output editor has been cancelled and the window is active, so the
    // keys that follow go to the window and not to a modal.
    TMainForm &form = makeMain();
    ModalScript outputEditor;
    outputEditor.answer(ui::mrCancel);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(testsupport::waitFor([&] { return outputEditor.shown().size() == 1u; }));
    EXPECT_TRUE(testsupport::waitFor([&] { return QApplication::activeWindow() == &form; }));
    return form;
  }

  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // keyClick on the window handle delivers the key as the keyboard would, so an open pop-up
    // takes it before any focused widget. processEvents lets the menu react before the next check.
    QTest::keyClick(main->windowHandle(), k, mods);
    testsupport::processEvents();
  }

  // Null when no menu is open; qobject_cast also gives null for a pop-up of any other type.
  static ui::MenuView *popup() { return qobject_cast<ui::MenuView *>(QApplication::activePopupWidget()); }

  // The pop-up of item is open below the cell of tbMenu that shows it.
  ::testing::AssertionResult isOpenBelowItsCell(const ui::MenuItem *item) const {
    ui::MenuView *view = popup();
    if (view == nullptr) return ::testing::AssertionFailure() << "no pop-up is open";
    if (view->parentItem() != item) {
      return ::testing::AssertionFailure() << "the pop-up of " << view->parentItem()->caption().toStdString();
    }
    for (const ui::ToolButton *cell : main->tbMenu->menuButtons()) {
      if (cell->menuItem() != item) continue;
      // The cell's bottom-left corner in screen coordinates; the pop-up must sit exactly there.
      const QPoint below = cell->mapToGlobal(QPoint(0, cell->height()));
      if (view->pos() == below) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "not below its cell";
    }
    return ::testing::AssertionFailure() << "no cell shows it";
  }

  // The first item of the open pop-up is highlighted.
  static bool firstHighlighted() {
    ui::MenuView *view = popup();
    // The list is checked for emptiness first, so first() is never taken on an empty list.
    return view != nullptr && !view->actions().isEmpty() && view->activeAction() == view->actions().first();
  }
};

TEST_F(MainMenuKeysTest, AltLettersAndF10OpenTheMenusAndEnterRunsTheItem) {
  TMainForm &form = shownMain();
  ModalScript modals;
  modals.answer(ui::mrCancel);

  // Alt+F opens one menu, F10 followed by Right walks to the next, and Alt+H opens a third, whose
  // first item then runs on Return.
  key(Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(isOpenBelowItsCell(form.N_Chn_File));
  EXPECT_TRUE(firstHighlighted());  // 新建
  key(Qt::Key_Escape);
  EXPECT_EQ(popup(), nullptr);

  key(Qt::Key_F10);
  ASSERT_TRUE(isOpenBelowItsCell(form.N_Chn_File));
  key(Qt::Key_Right);
  ASSERT_TRUE(isOpenBelowItsCell(form.N_Chn_Project));
  EXPECT_TRUE(firstHighlighted());  // 输出管理
  key(Qt::Key_Escape);

  key(Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(isOpenBelowItsCell(form.N_Chn_Help));
  EXPECT_TRUE(firstHighlighted());  // 关于
  key(Qt::Key_Return);
  // waitFor, because the item's command runs only after the pop-up has closed.
  ASSERT_TRUE(testsupport::waitFor([&] { return !modals.shown().empty(); }));
  EXPECT_EQ(modals.shown()[0].className, "TAboutForm");
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(MainMenuKeysTest, EscapeClosesTheMenuAndTheWindowKeepsTheKeyboard) {
  TMainForm &form = shownMain();
  // Focus may be null when no child holds it; either way it must be the same widget after Escape.
  QWidget *const focus = QApplication::focusWidget();
  ASSERT_TRUE(focus == nullptr || focus->window() == &form);
  key(Qt::Key_M, Qt::AltModifier);
  ASSERT_TRUE(isOpenBelowItsCell(form.N_Chn_Project));
  // QPointer turns null once the pop-up is deleted, so waitFor can see it go after Escape.
  QPointer<ui::MenuView> view = popup();
  key(Qt::Key_Escape);
  ASSERT_TRUE(testsupport::waitFor([&] { return view.isNull(); }));
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), &form);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  // The next key reaches the window and opens a menu again.
  key(Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(isOpenBelowItsCell(form.N_Chn_Help));
}

// While one editor is open, a click that still reaches the window (or a
// command posted before it opened) opens no other; once it is closed, the
// doors work again.
TEST_F(MainFormTest, NoDoorOpensAnEditorWhileOneIsOpen) {
  TMainForm &form = makeMain();
  const std::vector<ui::ToolButton *> buttons = {form.sbnOutput, form.sbnDevice, form.sbnStatus, form.sbnDebug,
                                                 form.sbnAbout};
  const std::vector<ui::MenuItem *> items = {form.N_Chn_Device, form.N_Logic, form.N_Status, form.N_Debug,
                                             form.N_About};
  // Each button takes a turn as the opener. Its editor's script clicks every door while the editor
  // is shown, and the count staying at 1 proves that none opened. A second click afterwards must
  // open the same editor again.
  for (ui::ToolButton *open : buttons) {
    SCOPED_TRACE(open->name().toStdString());
    ModalScript modals;
    modals
        .then([&](ui::Form &) {
          // These clicks run inside the first editor's modal run, while it is still open.
          for (ui::ToolButton *b : buttons) b->click();
          for (ui::MenuItem *i : items) i->click();
          return ui::mrCancel;
        })
        .answer(ui::mrCancel);
    open->click();
    EXPECT_EQ(modals.shown().size(), 1u);
    open->click();
    ASSERT_EQ(modals.shown().size(), 2u);
    EXPECT_EQ(modals.shown()[0].className, modals.shown()[1].className);
  }
}

TEST_F(MainFormTest, DebugConsoleIsHeldOnlyWhileShown) {
  TMainForm &form = makeMain();
  ModalScript modals;
  TDebugForm *held = nullptr;
  // Checked while the console runs modally: the global points at the shown form, and it is null
  // again once the call returns.
  modals.then([&](ui::Form &shown) {
    held = DebugForm;
    EXPECT_EQ(static_cast<ui::Form *>(DebugForm), &shown);
    return ui::mrCancel;
  });
  form.N_DebugClick();
  EXPECT_NE(held, nullptr);
  EXPECT_EQ(DebugForm, nullptr);
}

// New on a project that was never saved: what each answer to the question
// does. "Reset" is the new project, which then opens the output editor.
TEST_F(MainFormTest, NewAsksAboutChangesAndGoesOnOnlyWhenTheyAreSafe) {
  // Whether the Save As dialog is not shown, is cancelled, or is answered with target.
  enum class Dialog { None, Cancel, Choose };
  struct Case {
    const char *name;
    int answer;
    Dialog dialog;
    bool saveFails;
    bool reset;
  };
  const Case cases[] = {
      {"no", ui::IDNO, Dialog::None, false, true},
      {"cancel", ui::IDCANCEL, Dialog::None, false, false},
      {"yes, dialog cancelled", ui::IDYES, Dialog::Cancel, false, false},
      {"yes, saved", ui::IDYES, Dialog::Choose, false, true},
      {"yes, save failed", ui::IDYES, Dialog::Choose, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    makeMain();
    // One controller makes the fresh project count as changed, so New must ask.
    selkan::AddController(g().project);
    const fs::path target = appDir / (std::string(c.name) + ".plc");
    MessageBoxScript boxes;
    boxes.answer(c.answer);
    FileDialogScript dialogs;
    if (c.dialog == Dialog::Cancel) dialogs.cancel();
    if (c.dialog == Dialog::Choose) dialogs.choose(qpath(target));
    // A failed write shows a second box, the error, which needs its own OK.
    if (c.saveFails) boxes.answer(ui::IDOK);
    ModalScript modals;
    // Only a reset New goes on to open the output editor, so only then is a cancel scripted.
    if (c.reset) modals.answer(ui::mrCancel);
    // Writes fail for this case only; they are turned back on right after the click, so the checks
    // and later cases write normally.
    platform::SetAtomicWriteFaultForTests(c.saveFails);

    main->sbnNew->click();

    platform::SetAtomicWriteFaultForTests(false);
    ASSERT_GE(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kAskChanges);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("提示"));
    // The mask keeps the low four bits, the button group, so icon bits set with it do not matter.
    EXPECT_EQ(boxes.shown()[0].flags & 0x0F, ui::MB_YESNOCANCEL);
    if (c.saveFails) {
      ASSERT_EQ(boxes.shown().size(), 2u);
      EXPECT_EQ(boxes.shown()[1].caption, ui::Application::instance()->title());
      EXPECT_EQ(boxes.shown()[1].flags, ui::MB_OK | ui::MB_ICONERROR);
    }
    // For example, "no" drops the changes and leaves 0 controllers, while "cancel" and every
    // unsaved "yes" keep 1.
    EXPECT_EQ(controllers(), c.reset ? 0u : 1u);
    // A file appears only when a path was chosen and the write worked.
    EXPECT_EQ(fs::exists(target), c.dialog == Dialog::Choose && !c.saveFails);
    // A new project has no file; a failed save leaves the name as it was.
    EXPECT_TRUE(g().CurrentFileName.empty());
    EXPECT_EQ(statusText(), QStringLiteral("  当前文件: 新文件未保存"));
    if (c.reset) {
      ASSERT_EQ(modals.shown().size(), 1u);
      EXPECT_EQ(modals.shown()[0].className, "TOutputForm");
    }
  }
}

// Both answers leave the changes unsaved, so the close must be refused and the program must not be
// marked terminated.
TEST_F(MainFormTest, CloseIsRefusedUnlessTheChangesAreSavedOrDropped) {
  struct Case {
    const char *name;
    int answer;
    bool dialogCancelled;
  };
  const Case cases[] = {
      {"cancel", ui::IDCANCEL, false},
      {"yes, dialog cancelled", ui::IDYES, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TMainForm &form = makeMain();
    selkan::AddController(g().project);
    MessageBoxScript boxes;
    boxes.answer(c.answer);
    FileDialogScript dialogs;
    if (c.dialogCancelled) dialogs.cancel();
    // close() returns false when the window ignores the close event.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(controllers(), 1u);
    EXPECT_FALSE(ui::Application::instance()->terminated());
  }
}

// savedProject leaves memory equal to first.plc, so Open asks nothing. The second project, with
// two controllers, is written straight through SaveProjectFile.
TEST_F(MainFormTest, OpenOfAnUnchangedProjectAsksNothingThenShowsTheDevices) {
  makeMain();
  savedProject("first.plc", 1);
  const fs::path other = appDir / "other.plc";
  {
    selkan::Project two;
    selkan::AddController(two);
    selkan::AddController(two);
    ASSERT_TRUE(selkan::SaveProjectFile(two, other.string()).ok());
  }
  FileDialogScript dialogs;
  dialogs.choose(qpath(other));
  ModalScript modals;
  modals.answer(ui::mrCancel);
  main->sbnOpen->click();  // any box would fail the test

  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, ui::FileDialogKind::Open);
  // The Open dialog must start in ExeDir; the compare is done on std::string.
  EXPECT_EQ(dialogs.shown()[0].options.directory.toStdString(), g().ExeDir);
  EXPECT_EQ(dialogs.shown()[0].options.filter, QStringLiteral("Tamzor PLC 工程文件(*.plc)"));
  EXPECT_EQ(controllers(), 2u);
  EXPECT_EQ(g().CurrentFileName, other.string());
  EXPECT_EQ(statusText(), QStringLiteral("  当前文件: ") + qpath(other));
  EXPECT_EQ(main->stbM->hint(), statusText());
  ASSERT_EQ(modals.shown().size(), 1u);
  // A successful open goes on to the device editor.
  EXPECT_EQ(modals.shown()[0].className, "TDeviceForm");
}

TEST_F(MainFormTest, FailedOpenKeepsTheProjectAndItsFileSoClosingSavesWhereItCameFrom) {
  makeMain();
  const fs::path first = savedProject("first.plc", 1);
  // A third change after the save makes Open ask first; answering "no" drops it, and then the load
  // of damaged.plc fails.
  selkan::AddController(g().project);
  const std::string damaged = "not a project";
  appDir.writeFile("damaged.plc", damaged);

  {
    MessageBoxScript boxes;
    boxes.answer(ui::IDNO).answer(ui::IDOK);  // drop the changes; the load error
    FileDialogScript dialogs;
    dialogs.choose(qpath(appDir / "damaged.plc"));
    main->FileOpen();  // no device editor after a failed load
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, kAskChanges);
    EXPECT_EQ(boxes.shown()[1].flags, ui::MB_OK | ui::MB_ICONERROR);
  }
  // The failed load keeps the file name, the status text and the two controllers in memory.
  EXPECT_EQ(g().CurrentFileName, first.string());
  EXPECT_EQ(statusText(), QStringLiteral("  当前文件: ") + qpath(first));
  EXPECT_EQ(controllers(), 2u);

  MessageBoxScript boxes;
  boxes.answer(ui::IDYES);
  // "Yes" to the close question saves to first.plc. damaged.plc keeping its bytes and first.plc
  // matching memory prove where the save went.
  EXPECT_TRUE(main->FormCloseQuery());
  EXPECT_EQ(appDir.readFile("damaged.plc"), damaged);
  EXPECT_FALSE(selkan::IsProjectModified(g().project, first.string()));
}

TEST_F(MainFormTest, SaveAfterNewAsksForANameInsteadOfWritingTheOldFile) {
  makeMain();
  const fs::path first = savedProject("first.plc", 1);
  const std::string before = appDir.readFile("first.plc");
  {
    ModalScript modals;
    modals.answer(ui::mrCancel);
    main->FileNew();  // unchanged: no question
  }
  selkan::AddController(g().project);
  selkan::AddController(g().project);
  FileDialogScript dialogs;
  dialogs.cancel();
  // After New the file name is empty, so Save must ask for a name; cancelling that dialog returns
  // false and leaves first.plc byte for byte.
  EXPECT_FALSE(main->FileSave());
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, ui::FileDialogKind::Save);
  EXPECT_EQ(appDir.readFile("first.plc"), before);
}

TEST_F(MainFormTest, SaveAsAddsTheProjectExtensionToANameWithoutOne) {
  // A dot in a directory name means only the file name may decide whether an extension exists:
  // "dir.v2/d" must become "dir.v2/d.plc".
  fs::create_directory(appDir / "dir.v2");
  struct Case {
    std::string chosen;
    std::string saved;
  };
  const Case cases[] = {
      {"a", "a.plc"},
      {"b.plc", "b.plc"},
      {"c.bak", "c.bak"},
      {"dir.v2/d", "dir.v2/d.plc"},
  };
  makeMain();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chosen);
    FileDialogScript dialogs;
    dialogs.choose(qpath(appDir / c.chosen));
    EXPECT_TRUE(main->FileSaveAsClick());
    const fs::path saved = appDir / c.saved;
    EXPECT_TRUE(fs::is_regular_file(saved));
    EXPECT_EQ(g().CurrentFileName, saved.string());
    EXPECT_EQ(statusText(), QStringLiteral("  当前文件: ") + qpath(saved));
    // When the extension was added, no file with the bare chosen name may appear.
    if (c.chosen != c.saved) {
      EXPECT_FALSE(fs::exists(appDir / c.chosen));
    }
  }
}

TEST_F(MainFormTest, ExportRewritesTheUserIniThatIsThere) {
  makeMain();
  selkan::AddController(g().project);
  // A CRLF file holding a key the export must drop. Afterwards TemWarn is gone, a [PLC section
  // exists, and no lower-case user.ini was made.
  appDir.writeFile("User.ini", "[PLC]\r\nTemWarn=45\r\n");
  {
    MessageBoxScript boxes;
    boxes.answer(ui::IDOK);
    main->UExportClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("导出用户软件配置文件完成。"));
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("提示"));
  }
  EXPECT_FALSE(fs::exists(appDir / "user.ini"));
  const std::string written = appDir.readFile("User.ini");
  EXPECT_EQ(written.find("TemWarn"), std::string::npos);
  EXPECT_NE(written.find("[PLC"), std::string::npos);

  // A failed write keeps the old file and reports no success.
  selkan::AddController(g().project);
  // Second export with failing writes: an error box, and the file keeps what the first export
  // wrote.
  platform::SetAtomicWriteFaultForTests(true);
  MessageBoxScript boxes;
  boxes.answer(ui::IDOK);
  main->UExportClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].flags, ui::MB_OK | ui::MB_ICONERROR);
  EXPECT_EQ(appDir.readFile("User.ini"), written);
}

class RunTest : public MainFormTest {
 protected:
  // A display program that notes where it runs and the user.ini it finds,
  // then waits until the test lets it end.
  void writeStub() {
    // The stub writes ran-in through a temporary file and mv, so the test never reads half a line.
    // It waits for go up to 500 × 0.02 s = 10 s, then creates finished.
    appDir.writeFile("Morvit",
                     "#!/bin/sh\n"
                     "pwd -P > ran-in.tmp && mv ran-in.tmp ran-in\n"
                     "cat user.ini > seen.ini\n"
                     "n=0\n"
                     "while [ ! -e go ] && [ $n -lt 500 ]; do sleep 0.02; n=$((n+1)); done\n"
                     ": > finished\n");
    // owner_all gives the owner the execute bit needed to start the script.
    fs::permissions(appDir / "Morvit", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  }
};

TEST_F(RunTest, RunExportsThenStartsTheDisplayProgramBesideItWithoutWaiting) {
  writeStub();
  makeMain();
  selkan::AddController(g().project);
  main->N_RunClick();  // no box: the export is silent here
  const std::string exported = appDir.readFile("user.ini");
  EXPECT_FALSE(exported.empty());
  // finished not existing yet shows that the click returned while the stub still waits for go.
  EXPECT_FALSE(fs::exists(appDir / "finished")) << "Run waited for the program";
  // Detached: while it runs, the program is nobody's child here.
  ASSERT_TRUE(testsupport::waitFor([&] { return fs::exists(appDir / "ran-in"); }));
  // No children while the stub runs means it is not a direct child of this process.
  EXPECT_EQ(childrenOfThisProcess().all, 0);
  appDir.writeFile("go", "");
  ASSERT_TRUE(testsupport::waitFor([&] { return fs::exists(appDir / "finished"); }));
  std::string ranIn = appDir.readFile("ran-in");
  while (!ranIn.empty() && ranIn.back() == '\n') ranIn.pop_back();
  // pwd -P resolves symbolic links, so appDir is made canonical before the compare.
  EXPECT_EQ(ranIn, fs::canonical(appDir.path()).string());
  // The stub read lower-case user.ini, and its copy equals what the export wrote, so the export
  // was complete before the start.
  EXPECT_EQ(appDir.readFile("seen.ini"), exported);
  // Nor does it leave a zombie behind.
  EXPECT_TRUE(testsupport::waitFor([] { return childrenOfThisProcess().all == 0; }, 2000))
      << childrenOfThisProcess().zombies << " zombie(s)";
}

TEST_F(RunTest, MissingDisplayProgramShowsNothingAndWritesOneLine) {
  makeMain();
  // stderr is captured so that the report of the missing program can be counted as exactly one
  // line.
  testing::internal::CaptureStderr();
  main->N_RunClick();  // any box would fail the test
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("Morvit"), std::string::npos) << err;
  // The export still runs even when the program cannot be started.
  EXPECT_TRUE(fs::exists(appDir / "user.ini"));
}

TEST_F(RunTest, FailedExportStartsNothing) {
  writeStub();
  makeMain();
  platform::SetAtomicWriteFaultForTests(true);
  MessageBoxScript boxes;
  boxes.answer(ui::IDOK);
  main->N_RunClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].flags, ui::MB_OK | ui::MB_ICONERROR);
  // The 300 ms wait is expected to time out: no stub may start after a failed export.
  EXPECT_FALSE(testsupport::waitFor([&] { return fs::exists(appDir / "ran-in"); }, 300));
  EXPECT_EQ(childrenOfThisProcess().all, 0);
}

TEST_F(MainFormTest, AboutLinkGoesToTheDesktopsHandlerForWebPagesOnly) {
  struct Case {
    const char *name;
    std::optional<QString> text;  // none: the dialog's own
    bool opened;
  };
  // nullopt keeps the dialog's own caption; every other case overwrites it. Only the web addresses
  // may reach the recorder.
  const Case cases[] = {
      {"the supplier's page", std::nullopt, true},
      {"plain http", QStringLiteral("http://127.0.0.1/x"), true},
      {"a local file", QStringLiteral("file:///etc/passwd"), false},
      {"a program", QStringLiteral("/bin/sh"), false},
      {"nothing", QString(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAboutForm about(nullptr);
    if (c.text) about.lblUrl->setCaption(*c.text);
    // The caption is read before the click, and the opened URL must equal it.
    const QString shown = about.lblUrl->caption();
    testsupport::UrlHandlerRecorder urls;
    about.lblUrl->click();
    ASSERT_EQ(urls.opened().size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(urls.opened()[0], QUrl(shown));
    }
    // In every case no child process appears, whether the link was handed on or refused.
    EXPECT_EQ(childrenOfThisProcess().all, 0);
  }
  TAboutForm about(nullptr);
  EXPECT_EQ(about.lblUrl->caption(), QStringLiteral("https://www.tamzor.example/"));
  about.BtnOK->click();
  EXPECT_EQ(about.modalResult(), ui::mrOk);
}

TEST_F(MainFormTest, StartUpReadsLodevBoundedAndNeverHangsOnIt) {
  struct Case {
    const char *name;
    void (*make)(const fs::path &dir);
  };
  const Case cases[] = {
      {"regular file", [](const fs::path &d) { std::ofstream(d / "Lodev.dat") << "x"; }},
      {"FIFO", [](const fs::path &d) { ASSERT_EQ(mkfifo((d / "Lodev.dat").c_str(), 0600), 0); }},
      {"FIFO in other letter case", [](const fs::path &d) { ASSERT_EQ(mkfifo((d / "LODEV.DAT").c_str(), 0600), 0); }},
      {"directory", [](const fs::path &d) { fs::create_directory(d / "lodev.dat"); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempAppDir dir;
    // Each case gets a fresh directory. ExeDir, checked below, is that directory with a trailing
    // slash.
    c.make(dir.path());
    // A start-up that waits for a writer would stop here for good.
    alarm(20);
    makeMain();
    // alarm(0) cancels the pending alarm once the window is built.
    alarm(0);
    EXPECT_EQ(g().ExeDir, dir.path().string() + "/");
    // Zero controllers in every case, including the regular file holding "x".
    EXPECT_EQ(controllers(), 0u);
    // The window is dropped before this case's directory goes out of scope.
    main.reset();
  }
}

}  // namespace
