// Menus, tool bars and modal forms: shortcuts matched by the model, pop-ups
// that never block, a bar that shows a main menu, ModalResult and the test
// hook, dialog keys and accelerators.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tool_bar.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

using testsupport::pressKey;
using testsupport::UiTest;

// Both fixtures add nothing to UiTest; the two names only group the tests by subject.
class MenusTest : public UiTest {};
class ModalTest : public UiTest {};

// Builds an item with owner as its constructor argument, captions it and appends it under parent,
// then returns it so callers can set shortcuts and handlers on it.
ui::MenuItem *addItem(ui::Component *owner, ui::MenuItem *parent, const QString &caption) {
  auto *item = new ui::MenuItem(owner);
  item->setCaption(caption);
  parent->add(item);
  return item;
}

// A form with a main menu: File (Open Ctrl+O, a disabled Save Ctrl+S,
// hidden Quit Ctrl+Q) and Help.
struct MenuForm {
  ui::Form form{nullptr};
  // Members initialise in declaration order, so the menu exists before the item initialisers below
  // call menu->items(); the menu must stay declared after the form and before the items.
  ui::MainMenu *menu = new ui::MainMenu(&form);
  ui::MenuItem *file = addItem(&form, menu->items(), "&File");
  ui::MenuItem *open = addItem(&form, file, "Open");
  ui::MenuItem *save = addItem(&form, file, "Save");
  ui::MenuItem *quit = addItem(&form, file, "Quit");
  ui::MenuItem *help = addItem(&form, menu->items(), "&Help");
  // Each OnClick handler bumps one of these counters, so a test can see exactly how often an item
  // ran.
  int opens = 0;
  int saves = 0;
  int quits = 0;

  MenuForm() {
    open->setShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_O));
    save->setShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    save->setEnabled(false);
    quit->setShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
    quit->setVisible(false);
    // The handlers capture this, so a MenuForm must stay where it was built; a copy would still
    // count into the original.
    open->OnClick = [this](ui::MenuItem *) { ++opens; };
    save->OnClick = [this](ui::MenuItem *) { ++saves; };
    quit->OnClick = [this](ui::MenuItem *) { ++quits; };
    form.setMenu(menu);
  }
};

// Ctrl+O must click Open exactly once, while the disabled item, the hidden item and a different
// modifier set must click nothing.
TEST_F(MenusTest, ShortcutClicksTheItemOnceThroughTheForm) {
  MenuForm f;
  auto *panel = new ui::Panel(&f.form);
  panel->setParentControl(&f.form);
  f.form.show();
  // The key goes to a child panel rather than the form, so the shortcut has to be found through
  // the panel's form.
  pressKey(panel, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(f.opens, 1);
  pressKey(&f.form, Qt::Key_S, Qt::ControlModifier);                      // disabled
  pressKey(&f.form, Qt::Key_Q, Qt::ControlModifier);                      // hidden
  // Shift+Ctrl+O is a different combination from Ctrl+O, so Open must not run a second time.
  pressKey(&f.form, Qt::Key_O, Qt::ShiftModifier | Qt::ControlModifier);  // another combination
  EXPECT_EQ(f.saves, 0);
  EXPECT_EQ(f.quits, 0);
  EXPECT_EQ(f.opens, 1);
  // The keypad modifier is expected not to matter: Ctrl plus keypad plus O still finds Open.
  EXPECT_EQ(f.menu->findShortCut(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_O)), f.open);
  // Ctrl with Key_O reads as "Ctrl+O".
  EXPECT_EQ(f.open->shortCutText(), "Ctrl+O");

  // The menu freed: the form forgets it, and keys do nothing.
  delete f.menu;
  // Deleting the menu must clear the form's pointer, so the next Ctrl+O finds no menu and opens
  // stays at 1.
  EXPECT_EQ(f.form.menu(), nullptr);
  pressKey(&f.form, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(f.opens, 1);
}

TEST_F(MenusTest, ChangeNoticeTellsOfChangesButNotWhileLoading) {
  ui::Panel owner(nullptr);
  auto *menu = new ui::PopupMenu(&owner);
  std::vector<std::pair<ui::MenuItem *, bool>> notices;
  // Records the source item and the rebuild flag of each notice, in order.
  menu->OnChange = [&](ui::Menu *, ui::MenuItem *source, bool rebuild) { notices.push_back({source, rebuild}); };
  ui::MenuItem *item = nullptr;
  {
    // The guard is scoped by the braces, so the add and check done while loading must leave no
    // notice, and the guard has ended before the later steps.
    ui::LoadingGuard guard(owner);
    item = addItem(&owner, menu->items(), "One");
    item->setChecked(true);
  }
  EXPECT_TRUE(notices.empty());
  item->setCaption("Two");
  // A caption set to its current value must not notify, so exactly two notices follow: the caption
  // change and the added item.
  item->setCaption("Two");  // unchanged
  addItem(&owner, menu->items(), "Three");
  ASSERT_EQ(notices.size(), 2u);
  // A caption change names its own item and asks for no rebuild.
  EXPECT_EQ(notices[0], std::make_pair(item, false));
  // Adding an item asks for a rebuild; its source is not checked.
  EXPECT_TRUE(notices[1].second);
  // Deleting an item removes it from its parent: of "Two" and "Three", one is left.
  delete item;
  EXPECT_EQ(menu->items()->count(), 1);
}

TEST_F(MenusTest, PopupReturnsAtOnceAndTheChosenItemRunsAfterItCloses) {
  ui::Panel owner(nullptr);
  auto *menu = new ui::PopupMenu(&owner);
  ui::MenuItem *item = addItem(&owner, menu->items(), "Power On");
  // A second entry, so the loop over the view's actions checks more than one action.
  addItem(&owner, menu->items(), "-");
  int clicks = 0;
  item->OnClick = [&](ui::MenuItem *) { ++clicks; };
  int measured = 0;
  // The measure handler sets 150 by 20, and the draw handler expects exactly that rect, which ties
  // drawing to measuring.
  item->OnMeasureItem = [&](ui::MenuItem *, const QFont &, int &w, int &h) {
    ++measured;
    w = 150;
    h = 20;
  };
  bool drawnSelected = false;
  item->OnDrawItem = [&](ui::MenuItem *, QPainter &, const QRect &rect, bool selected) {
    EXPECT_EQ(rect.size(), QSize(150, 20));
    drawnSelected = drawnSelected || selected;
  };

  QElapsedTimer clock;
  clock.start();
  menu->popup(100, 100);
  EXPECT_LT(clock.elapsed(), 2000);  // it came back; a blocking menu never would headless
  ASSERT_NE(menu->view(), nullptr);
  // Measuring is expected once, during popup, for the one item that has a measure handler.
  EXPECT_EQ(measured, 1);
  // Every action must have empty text and no shortcut, so what shows comes only from the draw
  // handler.
  for (QAction *action : menu->view()->actions()) {
    EXPECT_TRUE(action->text().isEmpty());
    EXPECT_TRUE(action->shortcut().isEmpty());
  }
  // Grabbing paints the view, which runs OnDrawItem and its rect check.
  menu->view()->grab();

  // Enter on the highlighted item: the menu closes, then the item runs.
  QMenu *view = menu->view();
  // Highlights the first action so that Return chooses it.
  view->setActiveAction(view->actions().at(0));
  pressKey(view, Qt::Key_Return);
  // Right after the key the click has not run yet; waitFor then polls for up to 2000 ms until it
  // has.
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(testsupport::waitFor([&] { return clicks == 1; }, 2000));
  // Once the menu has closed, view() is expected to become null.
  EXPECT_TRUE(testsupport::waitFor([&] { return menu->view() == nullptr; }, 2000));

  // Freeing the menu while it is up closes it.
  menu->popup(10, 10);
  ASSERT_NE(menu->view(), nullptr);
  // The QPointer nulls itself when the QMenu is destroyed, so it can be checked after deleting the
  // menu without reading freed memory.
  QPointer<QMenu> open = menu->view();
  delete menu;
  // Deleting the PopupMenu while its view is up must destroy that view too.
  EXPECT_TRUE(open.isNull());
}

TEST_F(MenusTest, ToolBarShowsTheMenuAsCaptionButtonsInOrder) {
  MenuForm f;
  auto *bar = new ui::ToolBar(&f.form);
  // With captions shown, each button carries its item's caption.
  bar->setShowCaptions(true);
  bar->setParentControl(&f.form);
  // One button per top-level item, in menu order: File, then Help.
  bar->setMenu(f.menu);
  ASSERT_EQ(bar->menuButtons().size(), 2u);
  EXPECT_EQ(bar->menuButtons()[0]->caption(), "&File");
  EXPECT_EQ(bar->menuButtons()[1]->caption(), "&Help");
  // Menu buttons are expected to be grouped, and File must lie left of Help.
  EXPECT_TRUE(bar->menuButtons()[0]->grouped());
  EXPECT_LT(bar->menuButtons()[0]->x(), bar->menuButtons()[1]->x());

  // Items added to the menu show at once; changes are copied.
  addItem(&f.form, f.menu->items(), "View");
  ASSERT_EQ(bar->menuButtons().size(), 3u);
  EXPECT_EQ(bar->menuButtons()[2]->caption(), "View");
  // Disabling the Help item must disable button 1.
  f.help->setEnabled(false);
  EXPECT_FALSE(bar->menuButtons()[1]->isEnabled());

  // A button drops its sub-menu down without blocking.
  bar->menuButtons()[0]->click();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QApplication::activePopupWidget()->close();

  // The hook sees the state and may take over the drawing.
  int hooked = 0;
  // Called once for each button as it paints; setting defaultDraw to false takes the drawing over,
  // and state.hot is expected to be false here.
  bar->OnCustomDrawButton = [&](ui::ToolBar *, ui::ToolButton *, QPainter &, const ui::ToolButtonState &state,
                                bool &defaultDraw) {
    ++hooked;
    EXPECT_FALSE(state.hot);
    defaultDraw = false;
  };
  bar->grab();
  // Three buttons (File, Help, View) give three calls for one grab.
  EXPECT_EQ(hooked, 3);

  // Clearing the menu removes every button and leaves the bar with no child controls.
  bar->setMenu(nullptr);
  EXPECT_TRUE(bar->menuButtons().empty());
  EXPECT_EQ(bar->controlCount(), 0);
  // Setting the same menu again rebuilds all three buttons.
  bar->setMenu(f.menu);
  EXPECT_EQ(bar->menuButtons().size(), 3u);
  // Deleting the menu must clear the bar's pointer and its buttons.
  delete f.menu;
  EXPECT_EQ(bar->menu(), nullptr);
  EXPECT_TRUE(bar->menuButtons().empty());
}

// The script answers showModal with mrCancel, which must come back as 2, and it records the
// caption and class name of each form shown.
TEST_F(ModalTest, TestHandlerTakesTheFormInsteadOfALoop) {
  ui::Form form(nullptr);
  form.setCaption("Auto Detect");
  testsupport::ModalScript modal;
  modal.answer(ui::mrCancel);
  EXPECT_EQ(form.showModal(), 2);
  ASSERT_EQ(modal.shown().size(), 1u);
  EXPECT_EQ(modal.shown()[0].caption, "Auto Detect");
  // className is the qualified C++ name, "ui::Form" for a plain form.
  EXPECT_EQ(modal.shown()[0].className, "ui::Form");
}

// A control that sets its form's ModalResult when clicked, as a dialog's
// buttons do.
class ResultButton : public ui::Panel {
 public:
  // result_ is the ModalResult this control gives its form on click.
  ResultButton(ui::Component *owner, int result) : ui::Panel(owner), result_(result) {}
  void click() override {
    // Sets the result before running the base click; with no parent form only the base click runs.
    if (ui::Form *form = parentForm()) form->setModalResult(result_);
    ui::Panel::click();
  }

 private:
  // For example ui::mrOk, which the RealShowModal test expects to read as 1.
  int result_;
};

TEST_F(ModalTest, RealShowModalEndsWithTheButtonsResultOrTwoOnClose) {
  // Kept for the whole test so that each showModal below runs a real loop.
  testsupport::RealModalLoop real;
  ui::Form form(nullptr);
  auto *ok = new ResultButton(&form, ui::mrOk);
  ok->setParentControl(&form);
  // The button sits at 10,10 on the form, so a click at 5,5 in the button's own coordinates lands
  // on it.
  ok->setBounds(10, 10, 80, 25);
  // The timer fires inside the loop that showModal starts, so it must be set up before that call,
  // which returns only when the loop ends.
  QTimer::singleShot(10, [&] {
    EXPECT_TRUE(form.inModalLoop());
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(5, 5));
  });
  // mrOk ends the loop with 1; afterwards the form is hidden, out of its loop, and still reports 1
  // as its modalResult.
  EXPECT_EQ(form.showModal(), 1);
  EXPECT_FALSE(form.inModalLoop());
  EXPECT_TRUE(form.isHidden());
  EXPECT_EQ(form.modalResult(), 1);

  // Closing the form without a result must end the loop with 2.
  QTimer::singleShot(10, [&] { form.close(); });
  EXPECT_EQ(form.showModal(), 2);

  // A handler setting 0 keeps the loop going.
  QTimer::singleShot(10, [&] {
    form.setModalResult(0);
    QTimer::singleShot(10, [&] { form.setModalResult(ui::mrYes); });
  });
  EXPECT_EQ(form.showModal(), ui::mrYes);

  // A form freed inside its own loop ends it.
  auto *doomed = new ui::Form(nullptr);
  // The lambda captures the pointer by value; the form is deleted while its own showModal runs,
  // which must still return 2.
  QTimer::singleShot(10, [doomed] { delete doomed; });
  EXPECT_EQ(doomed->showModal(), 2);
}

TEST_F(ModalTest, RealShowModalReturnsWhenTheApplicationExits) {
  testsupport::RealModalLoop real;
  ui::Form form(nullptr);
  int result = -1;
  bool stillShown = true;
  // The zero-delay timer runs once exec starts, so showModal runs nested inside the application
  // loop; the inner timer asks that loop to exit 10 ms later.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    result = form.showModal();
    stillShown = !form.isHidden();
  });
  // The modal loop must give way; spinning in it would never return here.
  EXPECT_EQ(QCoreApplication::exec(), 0);
  // The values set inside the timer show how showModal ended: mrCancel, with the form hidden.
  EXPECT_EQ(result, ui::mrCancel);
  EXPECT_FALSE(stillShown);
  EXPECT_FALSE(form.inModalLoop());
}

// A key-taking control: Enter clicks the default one, Escape the cancel
// one, and its accelerator clicks it.
class DialogButton : public ui::Panel {
 public:
  // key_ is the one dialog key this control answers, and accel_ is its accelerator character.
  DialogButton(ui::Component *owner, int key, QChar accel) : ui::Panel(owner), key_(key), accel_(accel) {}
  int clicks = 0;
  bool dialogKey(int key, Qt::KeyboardModifiers mods) override {
    // Any modifier refuses the key, so Shift+Return goes unanswered.
    if (key != key_ || mods != Qt::NoModifier) return false;
    ++clicks;
    return true;
  }
  bool dialogChar(QChar c) override {
    // Matches the character exactly: 'c' answers, 'C' does not.
    if (c != accel_) return false;
    ++clicks;
    return true;
  }

 private:
  int key_;
  QChar accel_;
};

TEST_F(ModalTest, DialogKeysAndAcceleratorsReachTheControls) {
  ui::Form form(nullptr);
  auto *box = new ui::Panel(&form);
  box->setParentControl(&form);
  auto *def = new DialogButton(&form, Qt::Key_Return, 'o');
  // def sits inside box, so Return reaching it shows keys are offered down to nested controls.
  def->setParentControl(box);  // nested: the form offers keys down the tree
  auto *cancel = new DialogButton(&form, Qt::Key_Escape, 'c');
  cancel->setParentControl(&form);
  form.show();

  pressKey(&form, Qt::Key_Return);
  // Keypad Enter counts as Return, giving def 2 clicks.
  pressKey(&form, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(def->clicks, 2);
  // Shift is held, so dialogKey refuses and def stays at 2.
  pressKey(&form, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(def->clicks, 2);
  pressKey(&form, Qt::Key_Escape);
  EXPECT_EQ(cancel->clicks, 1);
  // Alt+C with text "c" reaches cancel by its accelerator; the plain "o" below reaches def without
  // Alt.
  pressKey(&form, Qt::Key_C, Qt::AltModifier, "c");
  EXPECT_EQ(cancel->clicks, 2);
  pressKey(&form, Qt::Key_O, Qt::NoModifier, "o");
  EXPECT_EQ(def->clicks, 3);

  // A hidden control takes no keys.
  cancel->setVisible(false);
  pressKey(&form, Qt::Key_Escape);
  EXPECT_EQ(cancel->clicks, 2);
}

// A control without dialog keys of its own, such as a windowless button.
class PlainButton : public ui::Panel {
 public:
  using ui::Panel::Panel;
  // Only click is overridden, so this control answers no key itself and is reached only as the
  // form's default or cancel control.
  int clicks = 0;
  void click() override { ++clicks; }
};

TEST_F(ModalTest, FormsDefaultAndCancelControlsTakeTheKeysNoControlUsed) {
  ui::Form form(nullptr);
  auto *box = new ui::Panel(&form);
  box->setParentControl(&form);
  auto *ok = new PlainButton(&form);
  ok->setParentControl(box);
  auto *cancel = new PlainButton(&form);
  cancel->setParentControl(&form);
  // ok is nested inside box, while cancel sits directly on the form.
  form.setDefaultControl(ok);
  form.setCancelControl(cancel);
  form.show();

  pressKey(&form, Qt::Key_Return);
  pressKey(&form, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(ok->clicks, 2);
  pressKey(&form, Qt::Key_Escape);
  EXPECT_EQ(cancel->clicks, 1);
  // Shift, Ctrl or Alt held with either key must click nothing, so the counts stay 2 and 1.
  for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    pressKey(&form, Qt::Key_Return, held);
    pressKey(&form, Qt::Key_Escape, held);
  }
  EXPECT_EQ(ok->clicks, 2);
  EXPECT_EQ(cancel->clicks, 1);

  // A control that takes the key itself comes first.
  auto *own = new DialogButton(&form, Qt::Key_Escape, 'x');
  own->setParentControl(&form);
  pressKey(&form, Qt::Key_Escape);
  EXPECT_EQ(own->clicks, 1);
  EXPECT_EQ(cancel->clicks, 1);
  // Hidden, so it stops taking Escape in the later steps.
  own->setVisible(false);

  // Disabled, hidden (also through its parent) or gone: nothing is clicked.
  ok->setEnabled(false);
  pressKey(&form, Qt::Key_Return);
  ok->setEnabled(true);
  box->setVisible(false);
  pressKey(&form, Qt::Key_Return);
  EXPECT_EQ(ok->clicks, 2);
  // Deleting the cancel control must clear the form's pointer, and the following Escape clicks
  // nothing.
  delete cancel;
  pressKey(&form, Qt::Key_Escape);
  EXPECT_EQ(form.cancelControl(), nullptr);
}

TEST_F(ModalTest, KeyPreviewSeesKeysFirstAndHandledUsesThemUp) {
  ui::Form form(nullptr);
  auto *def = new DialogButton(&form, Qt::Key_Return, 'o');
  def->setParentControl(&form);
  form.show();
  std::vector<std::pair<int, ui::ShiftState>> seen;
  // Records each key with its shift state, and marks only Return as handled.
  form.OnKeyDown = [&](ui::Control *, int key, ui::ShiftState shift, bool &handled) {
    seen.emplace_back(key, shift);
    handled = key == Qt::Key_Return;
  };

  // Without the flag the event is not called.
  pressKey(&form, Qt::Key_Return);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(def->clicks, 1);

  form.setKeyPreview(true);
  // With preview on, OnKeyDown handles Return first, so def gets no click.
  pressKey(&form, Qt::Key_Return);
  EXPECT_EQ(def->clicks, 1);  // used up before the dialog keys
  // Alt+O is not handled, so it goes on to the accelerator; seen then holds Return with shift 0
  // and O with ssAlt.
  pressKey(&form, Qt::Key_O, Qt::AltModifier, "o");
  EXPECT_EQ(def->clicks, 2);  // not handled: routed as before
  EXPECT_EQ(seen, (std::vector<std::pair<int, ui::ShiftState>>{{Qt::Key_Return, 0}, {Qt::Key_O, ui::ssAlt}}));
}

TEST_F(ModalTest, WindowStateRemembersTheNormalBoundsAndTheRingInsetsTheClient) {
  ui::Form form(nullptr);
  // A ring of 3 insets the client by 3 on each side: 443 by 617 of client gives a form of
  // 443+2*3=449 by 617+2*3=623, and a nonzero ring makes the window frameless.
  form.setNonClientRing(3);
  form.setClientWidth(443);
  form.setClientHeight(617);
  EXPECT_EQ(form.width(), 449);
  EXPECT_EQ(form.height(), 623);
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  // The client area starts at 3,3, and a Client-aligned panel fills exactly that rect.
  EXPECT_EQ(form.clientRect(), QRect(3, 3, 443, 617));
  auto *client = new ui::Panel(&form);
  client->setAlign(ui::Align::Client);
  client->setParentControl(&form);
  EXPECT_EQ(client->boundsRect(), QRect(3, 3, 443, 617));

  form.centerOnScreen();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Centred with integer halves of the spare room on the primary screen: (width-449)/2 and
  // (height-623)/2.
  EXPECT_EQ(form.x(), (screen.width() - 449) / 2);
  EXPECT_EQ(form.y(), (screen.height() - 623) / 2);
  // The bounds before maximizing, which normalBounds must keep and Normal must restore.
  const QRect normal = form.geometry();

  form.show();
  int changes = 0;
  // Counts each state change: maximizing and restoring make 2.
  form.OnWindowStateChange = [&](ui::Form *) { ++changes; };
  form.setWindowState(ui::WindowState::Maximized);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Maximized fills the available area one pixel short of its full height.
  EXPECT_EQ(form.geometry(), QRect(area.x(), area.y(), area.width(), area.height() - 1));
  EXPECT_EQ(form.normalBounds(), normal);
  form.setWindowState(ui::WindowState::Normal);
  EXPECT_EQ(form.geometry(), normal);
  EXPECT_EQ(changes, 2);

  // The manual move once the pointer passes the drag distance.
  form.startMove(form.mapToGlobal(QPoint(50, 10)));
  EXPECT_TRUE(form.moveArmed());
  // The pointer goes from 50,10 to 80,40, past the drag distance, so the form moves by the same
  // 30,30.
  QMouseEvent move(QEvent::MouseMove, QPointF(80, 40), form.mapToGlobal(QPointF(80, 40)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&form, &move);
  EXPECT_EQ(form.pos(), normal.topLeft() + QPoint(30, 30));
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(80, 40), form.mapToGlobal(QPointF(80, 40)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // Releasing the button disarms the move.
  QApplication::sendEvent(&form, &release);
  EXPECT_FALSE(form.moveArmed());

  // A ring of 0 brings the frame back, and the client area then covers the whole form.
  form.setNonClientRing(0);
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form.clientRect(), QRect(QPoint(0, 0), form.size()));
}

}  // namespace
