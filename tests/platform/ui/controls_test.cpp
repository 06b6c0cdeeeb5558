// Controls and components: ownership and removal notices, the own Visible
// flag, the ordered child list, colours and fonts from the parent, timers,
// the application's exception guard and key hook.
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/timer.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

using testsupport::UiTest;

// ControlsTest adds nothing to UiTest, so each test below runs with that fixture's setup and
// teardown.
class ControlsTest : public UiTest {};

TEST_F(ControlsTest, OwnerFreesWhatItStillOwnsAndWatchersAreTold) {
  auto *owner = new ui::Panel(nullptr);
  auto *owned = new ui::Timer(owner);
  auto *child = new ui::Panel(owner);
  // The owner argument alone puts the timer and the panel in owner's component list, so the count
  // is 2; child is never given a parent control.
  EXPECT_EQ(owner->componentCount(), 2);
  // A QPointer becomes null when its QObject is destroyed, so these watches can check later
  // whether each object was freed without touching freed memory.
  QPointer<ui::Timer> ownedWatch(owned);
  QPointer<ui::Panel> childWatch(child);

  // A reference that is not owned is cleared when its target goes.
  ui::Panel holder(nullptr);
  // The menu has no owner, so deleting it by hand is its only end; holder only refers to it.
  auto *menu = new ui::PopupMenu(nullptr);
  holder.setPopupMenu(menu);
  delete menu;
  EXPECT_EQ(holder.popupMenu(), nullptr);

  // Freed by hand: it leaves its owner's list.
  delete owned;
  // Deleting owned by hand takes it out of owner's list, so the count drops from 2 to 1 and owner
  // will not free it a second time.
  EXPECT_EQ(owner->componentCount(), 1);
  // Owner still owns child, so deleting owner frees child too; ownedWatch is already null from the
  // delete above.
  delete owner;
  EXPECT_TRUE(childWatch.isNull());
  EXPECT_TRUE(ownedWatch.isNull());
}

// DestroyProbe records, from inside its own destructor, whether isDestroying reports true once
// beginDestroy has run.
class DestroyProbe : public ui::Panel {
 public:
  // saw_ points at a bool the caller keeps; it must outlive the probe, because the destructor
  // writes to it.
  DestroyProbe(ui::Component *owner, bool *sawDestroying) : ui::Panel(owner), saw_(sawDestroying) {}
  ~DestroyProbe() override {
    beginDestroy();
    *saw_ = isDestroying();
  }

 private:
  bool *saw_;
};

TEST_F(ControlsTest, LoadingGuardKeepsChangeEventsQuietAndLoadedRunsOnce) {
  ui::Panel root(nullptr);
  auto *list = new ui::ListView(&root);
  // The list is owned by root and is also placed inside it as a control; isLoading below shows
  // that the guard on root reaches it.
  list->setParentControl(&root);
  int changes = 0;
  list->OnChange = [&](ui::ListView *, int) { ++changes; };
  {
    // While the guard lives, adding an item and selecting it fire no OnChange, yet the selection
    // is kept once the guard ends.
    ui::LoadingGuard guard(root);
    EXPECT_TRUE(list->isLoading());
    list->addItem("a");
    list->setItemIndex(0);
  }
  EXPECT_FALSE(list->isLoading());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(list->itemIndex(), 0);
  // Moving from 0 to -1 outside the guard is a real change, so it fires exactly once.
  list->setItemIndex(-1);
  EXPECT_EQ(changes, 1);

  bool sawDestroying = false;
  // Deleting the probe at once runs its destructor on a probe that has no owner.
  delete new DestroyProbe(nullptr, &sawDestroying);
  EXPECT_TRUE(sawDestroying);
}

TEST_F(ControlsTest, ReparentingKeepsVisibleAndChildOrderIsOurs) {
  ui::Form first(nullptr);
  ui::Form second(nullptr);
  first.setBounds(0, 0, 200, 100);
  second.setBounds(0, 0, 200, 100);
  // Both forms are shown, so the panels move between windows that are on screen.
  first.show();
  second.show();

  auto *shown = new ui::Panel(&first);
  auto *hidden = new ui::Panel(&first);
  hidden->setVisible(false);
  // setParentControl, not the constructor's owner, is what puts a panel in the form's ordered
  // control list.
  shown->setParentControl(&first);
  hidden->setParentControl(&first);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(hidden->isHidden());

  // Qt hides a shown widget when it changes parents; our flag brings it back.
  shown->setParentControl(&second);
  hidden->setParentControl(&second);
  // visible() reads the control's own flag, while isHidden and isVisible read Qt's widget state,
  // and the two must agree after the move.
  EXPECT_TRUE(shown->visible());
  EXPECT_FALSE(shown->isHidden());
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(hidden->visible());
  EXPECT_TRUE(hidden->isHidden());
  // Both panels leave first, and second lists them in the order they arrived: shown, then hidden.
  EXPECT_EQ(first.controlCount(), 0);
  ASSERT_EQ(second.controlCount(), 2);
  EXPECT_EQ(second.control(0), shown);
  EXPECT_EQ(second.control(1), hidden);

  // Visible set while unparented holds once parented.
  auto *later = new ui::Panel(&first);
  later->setVisible(false);
  later->setParentControl(&second);
  EXPECT_TRUE(later->isHidden());

  // sendToBack moves later to index 0, and bringToFront moves shown to the last index, 2 of 3;
  // indices outside 0..2 give null.
  later->sendToBack();
  EXPECT_EQ(second.control(0), later);
  shown->bringToFront();
  EXPECT_EQ(second.control(2), shown);
  EXPECT_EQ(second.control(3), nullptr);
  EXPECT_EQ(second.control(-1), nullptr);

  // A control cannot become its own descendant.
  auto *inner = new ui::Panel(&first);
  // With inner inside shown, moving shown into inner would make a cycle, so the second call is
  // refused and shown stays in second.
  inner->setParentControl(shown);
  shown->setParentControl(inner);
  EXPECT_EQ(shown->parentControl(), &second);
}

TEST_F(ControlsTest, ColourAndFontFollowTheParentUntilSetOwn) {
  // The low byte is red, then green, then blue: 0x00332211 gives red 0x11, green 0x22 and blue
  // 0x33.
  EXPECT_EQ(ui::toQColor(0x00332211), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(ui::toQColor(platform::clAppWorkSpace), QColor(171, 171, 171));
  // clNone maps to an invalid QColor, not to a real colour.
  EXPECT_FALSE(ui::toQColor(platform::clNone).isValid());

  ui::Panel parent(nullptr);
  auto *child = new ui::Panel(&parent);
  // ParentColor is switched on before the parent's colour changes, so the change at the next step
  // passes down to child.
  child->setParentColor(true);
  child->setParentControl(&parent);
  parent.setColor(0x00E7E7E7);
  EXPECT_EQ(child->color(), 0x00E7E7E7);
  // Setting its own colour turns parentColor off, so the later parent change to 0x000000FF leaves
  // child at clWindow.
  child->setColor(platform::clWindow);
  EXPECT_FALSE(child->parentColor());
  parent.setColor(0x000000FF);
  EXPECT_EQ(child->color(), platform::clWindow);

  ui::Font font;
  font.name = "Tahoma";
  font.height = 13;
  font.bold = true;
  font.color = 0x00FFFFFF;
  // Child has set no font of its own, so it takes the parent's whole Font; a height of 13 becomes
  // Qt pixel size 13, and bold is carried over.
  parent.setControlFont(font);
  EXPECT_EQ(child->controlFont(), font);
  EXPECT_EQ(child->font().pixelSize(), 13);
  EXPECT_TRUE(child->font().bold());

  ui::Font points;
  // A font given by size rather than height becomes a Qt point size.
  points.size = 10;
  EXPECT_EQ(ui::toQFont(points).pointSize(), 10);
}

TEST_F(ControlsTest, TimersWithoutAPositiveIntervalNeverFire) {
  struct Case {
    int interval;
    bool fires;
  };
  // The cases are a zero, a negative and a positive interval; only the positive one may start the
  // timer.
  for (const Case c : {Case{0, false}, Case{-5, false}, Case{20, true}}) {
    ui::Timer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](ui::Timer *) { ++ticks; };
    timer.setInterval(c.interval);
    timer.setEnabled(true);
    // Enabling the timer starts it only when its interval is above zero; 0 and -5 leave running()
    // false.
    EXPECT_EQ(timer.running(), c.fires) << c.interval;
    if (c.fires) {
      EXPECT_TRUE(testsupport::waitFor([&] { return ticks >= 1; })) << c.interval;
    } else {
      // Had it been started on its interval (Qt fires a timer of 0 on every
      // pass of the loop), it would have fired by now.
      testsupport::waitForTicks(1, 3);
      EXPECT_EQ(ticks, 0) << c.interval;
    }
    // A stopped timer's tick does nothing.
    timer.stop();
    const int before = ticks;
    // Calling tick directly on a stopped timer skips OnTimer, so the count stays at its value from
    // before.
    timer.tick();
    EXPECT_EQ(ticks, before);
  }
}

TEST_F(ControlsTest, TimerFreedInsideItsOwnTickFiresNoMore) {
  auto *timer = new ui::Timer(nullptr);
  timer->setInterval(5);
  int ticks = 0;
  // The handler frees its own timer during the tick, so nothing in the timer may run after the
  // handler returns.
  timer->OnTimer = [&](ui::Timer *t) {
    ++ticks;
    delete t;
  };
  QPointer<ui::Timer> watch(timer);
  ASSERT_TRUE(testsupport::waitFor([&] { return watch.isNull(); }, 2000));
  testsupport::waitForTicks(5);
  // Further ticks pass, but the count stays at 1: the freed timer never fires again.
  EXPECT_EQ(ticks, 1);
}

TEST_F(ControlsTest, ExceptionFromAHandlerIsShownAndTheLoopGoesOn) {
  // The script answers each message box with the queued IDOK and records its text and caption in
  // shown().
  testsupport::MessageBoxScript boxes;
  boxes.answer(ui::IDOK);
  ui::Application *app = ui::Application::instance();
  ASSERT_NE(app, nullptr);

  ui::Timer failing(nullptr);
  failing.setInterval(5);
  // Stopping before the throw makes the timer fire once, so exactly one box is expected.
  failing.OnTimer = [](ui::Timer *t) {
    t->stop();
    throw std::runtime_error("x");
  };
  ASSERT_TRUE(testsupport::waitFor([&] { return !boxes.shown().empty(); }, 2000));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "x");
  EXPECT_EQ(boxes.shown()[0].caption, app->title());

  // The next event still runs.
  bool ran = false;
  // A zero-delay single shot runs on a later pass of the event loop; its running shows the loop
  // survived the exception.
  QTimer::singleShot(0, [&] { ran = true; });
  EXPECT_TRUE(testsupport::waitFor([&] { return ran; }, 2000));

  // A handler run through a control's event (a click) is caught alike.
  app->setTitle("Morvit");
  boxes.answer(ui::IDOK);
  ui::Panel panel(nullptr);
  panel.OnResize = [](ui::Control *) { throw std::logic_error("resize failed"); };
  // The resize is started from inside the event loop, so its OnResize throws under the
  // application's guard and not in the test's own stack.
  QTimer::singleShot(0, [&] { panel.setBounds(0, 0, 50, 50); });
  ASSERT_TRUE(testsupport::waitFor([&] { return boxes.shown().size() == 2; }, 2000));
  EXPECT_EQ(boxes.shown()[1].text, "resize failed");
  EXPECT_EQ(boxes.shown()[1].caption, "Morvit");
  // Setting the title back to empty keeps this test's title out of later tests.
  app->setTitle(QString());
}

TEST_F(ControlsTest, KeyHookBelongsToWhoeverInstalledIt) {
  ui::Application *app = ui::Application::instance();
  int first = 0;
  int second = 0;
  // Only the addresses of a and b are used, as the keys of whoever installs a hook; their values
  // play no part.
  const int a = 0, b = 0;
  EXPECT_TRUE(app->installMessageHook(&a, [&](QKeyEvent &) { return ++first, true; }));
  // A second install fails while a's hook is in place, so b's hook is never installed.
  EXPECT_FALSE(app->installMessageHook(&b, [&](QKeyEvent &) { return ++second, true; }));
  app->removeMessageHook(&b);  // not b's to remove
  EXPECT_TRUE(app->hasMessageHook());

  ui::Form form(nullptr);
  auto *panel = new ui::Panel(&form);
  panel->setParentControl(&form);
  int keys = 0;
  // KeyCounter counts the key presses that reach the form's event filter and lets each one pass
  // on.
  struct KeyCounter : QObject {
    int *count;
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::KeyPress) ++*count;
      return false;
    }
  } counter;
  counter.count = &keys;
  form.installEventFilter(&counter);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  // a's hook returns true, so the press is consumed before the form's filter sees it: first
  // becomes 1 and keys stays 0.
  QApplication::sendEvent(&form, &press);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(keys, 0);  // handled: consumed

  // Removed by its own installer, the hook is gone; the next press reaches the filter and runs
  // neither hook.
  app->removeMessageHook(&a);
  EXPECT_FALSE(app->hasMessageHook());
  QKeyEvent again(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(&form, &again);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ControlsTest, StatusBarPanelsAndOwnerDrawingResetTheFontColour) {
  ui::StatusBar bar(nullptr);
  bar.setBounds(0, 0, 400, 19);
  ui::Font font = bar.controlFont();
  font.color = 0x000000FF;  // red
  bar.setControlFont(font);
  // Only the two panels whose third field is true are passed to OnDrawPanel; the expected drawn
  // list is {0, 1}.
  bar.addPanel({64, "", true});
  bar.addPanel({64, "", true});
  bar.addPanel({128, "text", false});
  // Index 7 is out of range, so the text is ignored and panel(7) gives an empty panel.
  bar.setPanelText(7, "ignored");
  EXPECT_EQ(bar.panel(7).text, "");
  // Panels sit 3 pixels apart, and the last one runs to x 399, the bar's width of 400 minus one.
  EXPECT_EQ(bar.panelRect(1).left(), bar.panelRect(0).right() + 3);
  EXPECT_EQ(bar.panelRect(2).right(), 399);

  std::vector<QColor> pens;
  std::vector<int> drawn;
  bar.OnDrawPanel = [&](ui::StatusBar *, int index, QPainter &painter, const QRect &) {
    pens.push_back(painter.pen().color());
    drawn.push_back(index);
    painter.setPen(Qt::green);  // must not leak into the next panel
  };
  bar.grab();
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
  ASSERT_EQ(pens.size(), 2u);
  // Each panel starts with the font's red pen, 0x000000FF giving 255, 0, 0, even after the
  // previous handler set the pen to green.
  EXPECT_EQ(pens[0], QColor(255, 0, 0));
  EXPECT_EQ(pens[1], QColor(255, 0, 0));
}

TEST_F(ControlsTest, ImageListDrawsByIndexAndGreysDisabled) {
  ui::ImageList images(nullptr);
  images.setSize(4, 4);
  QPixmap red(4, 4);
  red.fill(Qt::red);
  // add returns the index of the new picture, 0 for the first one.
  EXPECT_EQ(images.add(red), 0);
  QImage canvas(8, 4, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    // The picture is drawn enabled in the left half at x 0 and disabled in the right half at x 4.
    images.draw(p, 0, 0, 0, true);
    images.draw(p, 4, 0, 0, false);
    images.draw(p, 4, 0, 5, true);  // no such picture: nothing
  }
  EXPECT_EQ(QColor(canvas.pixel(1, 1)), QColor(255, 0, 0));
  const QColor grey(canvas.pixel(5, 1));
  // The disabled copy has equal red, green and blue, so it is a grey.
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
}

TEST_F(ControlsTest, ListViewTellsOfSelectionChanges) {
  ui::ListView view(nullptr);
  std::vector<int> seen;
  view.OnChange = [&](ui::ListView *, int index) { seen.push_back(index); };
  view.addItem("Pellmar Screen1", 0);
  view.setItemIndex(0);
  // Choosing 0 again gives no notice; choosing 5, with only one item, selects nothing and reports
  // -1.
  view.setItemIndex(0);  // no change
  view.setItemIndex(5);  // out of range: nothing selected
  view.clearItems();
  // Clearing while nothing is selected adds no notice, so the final list is {0, -1, 0}.
  view.addItem("again", 0);
  view.setItemIndex(0);
  EXPECT_EQ(seen, (std::vector<int>{0, -1, 0}));
  EXPECT_EQ(view.item(0).caption, "again");
  // An index past the last item gives an item with an empty caption.
  EXPECT_EQ(view.item(3).caption, "");
}

}  // namespace
