// Menus opened from the keyboard: which menu or item a key chooses, and the
// pop-ups a form's menu bar drops down for Alt and a letter, F10, Left and
// Right, the items' letters and Escape. Keys go in through the form's
// window, as the keyboard's do, so an open pop-up takes them.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_keyboard.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/tool_bar.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

using ui::MenuChoice;

// --- The choices ---

TEST(MenuChoiceTest, CaptionAcceleratorIsTheLetterAfterASingleAmpersand) {
  const struct {
    const char16_t *caption;
    QChar expected;
  } cases[] = {
      {u"&File", QChar(u'f')},    {u"文件(&F)", QChar(u'f')},
      {u"Save &As", QChar(u'a')}, {u"Fish && &Chips", QChar(u'c')},  // "&&" is a plain "&"
      {u"&&Only", QChar()},       {u"Plain", QChar()},
      {u"Trailing&", QChar()},    {u"& Space", QChar()},
  };
  for (const auto &c : cases) {
    const QString caption = QString::fromUtf16(c.caption);
    EXPECT_EQ(ui::CaptionAccelerator(caption), c.expected) << caption.toStdString();
  }
}

// A menu bar, or a pop-up, as the choices see it.
const std::vector<MenuChoice> kItems = {
    {"&File", true, true},   // 0
    {"&Help", false, true},  // 1 hidden
    {"&Edit", true, false},  // 2 disabled
    {"-", true, true},       // 3 separator
    {"&Hold", true, true},   // 4
    {"&View", true, true},   // 5
};

TEST(MenuChoiceTest, LetterClaimsTheFirstItemShownAndEnabled) {
  const struct {
    QChar letter;
    int expected;
  } cases[] = {
      {QChar(u'f'), 0},  {QChar(u'F'), 0},  {QChar(u'h'), 4},  // the hidden item is passed over for a later one
      {QChar(u'e'), -1},                                       // a disabled item claims nothing
      {QChar(u'v'), 5},  {QChar(u'q'), -1}, {QChar(), -1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ui::ChoiceForAccelerator(kItems, c.letter), c.expected) << QString(c.letter).toStdString();
  }
}

TEST(MenuChoiceTest, StepPassesOverWhatCannotBeChosenAndWrapsRound) {
  const struct {
    int from;
    int step;
    int expected;
  } cases[] = {
      {0, 1, 4},                // past hidden, disabled and separator
      {4, 1, 5},   {5, 1, 0},   // round past the end
      {0, -1, 5},               // round past the start
      {4, -1, 0},  {-1, 1, 0},  // from the first
      {-1, -1, 5},              // from the last
      {99, 1, 0},               // an index out of range starts from an end
      {0, 0, -1},               // no direction
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ui::StepChoice(kItems, c.from, c.step), c.expected) << c.from << " by " << c.step;
  }
  const std::vector<MenuChoice> one = {{"&A", false, true}, {"&B", true, true}};
  EXPECT_EQ(ui::StepChoice(one, 1, 1), 1);
  const std::vector<MenuChoice> none = {{"&A", false, true}, {"&B", true, false}};
  EXPECT_EQ(ui::StepChoice(none, -1, 1), -1);
  EXPECT_EQ(ui::StepChoice({}, -1, 1), -1);
}

// --- A form's menu bar ---

ui::MenuItem *addItem(ui::Component *owner, ui::MenuItem *parent, const QString &caption) {
  auto *item = new ui::MenuItem(owner);
  item->setCaption(caption);
  parent->add(item);
  return item;
}

// A form with an edit holding the focus, a tool bar showing its main menu
//   &File: Undo (disabled), &Open, -, &Save (disabled), &Close, E&xit (hidden)
//   &Gone (hidden), &Tools: &Options, &Help: &About
// and two buttons, &Run and &Gone.
struct MenuBarForm {
  ui::Form form{nullptr};
  ui::MainMenu *menu = new ui::MainMenu(&form);
  ui::MenuItem *file = addItem(&form, menu->items(), "&File");
  ui::MenuItem *undo = addItem(&form, file, "Undo");
  ui::MenuItem *open = addItem(&form, file, "&Open");
  ui::MenuItem *separator = addItem(&form, file, "-");
  ui::MenuItem *save = addItem(&form, file, "&Save");
  ui::MenuItem *close = addItem(&form, file, "&Close");
  ui::MenuItem *exit = addItem(&form, file, "E&xit");
  ui::MenuItem *gone = addItem(&form, menu->items(), "&Gone");
  ui::MenuItem *goneItem = addItem(&form, gone, "Nothing");
  ui::MenuItem *tools = addItem(&form, menu->items(), "&Tools");
  ui::MenuItem *options = addItem(&form, tools, "&Options");
  ui::MenuItem *help = addItem(&form, menu->items(), "&Help");
  ui::MenuItem *about = addItem(&form, help, "&About");
  ui::ToolBar *bar = new ui::ToolBar(&form);
  ui::Edit *edit = new ui::Edit(&form);
  ui::Button *run = new ui::Button(&form);
  ui::Button *goneButton = new ui::Button(&form);
  std::vector<ui::MenuItem *> ran;
  int runs = 0;
  int gones = 0;

  MenuBarForm() {
    undo->setEnabled(false);
    save->setEnabled(false);
    exit->setVisible(false);
    gone->setVisible(false);
    for (ui::MenuItem *item : {undo, open, save, close, exit, goneItem, options, about}) {
      item->OnClick = [this](ui::MenuItem *sender) { ran.push_back(sender); };
    }
    form.setMenu(menu);
    form.setBounds(100, 100, 400, 300);
    bar->setShowCaptions(true);
    bar->setParentControl(&form);
    bar->setMenu(menu);
    edit->setParentControl(&form);
    edit->setBounds(10, 60, 100, 22);
    run->setCaption("&Run");
    run->setParentControl(&form);
    run->setBounds(10, 100, 80, 25);
    run->OnClick = [this](ui::Control *) { ++runs; };
    goneButton->setCaption("&Gone");
    goneButton->setParentControl(&form);
    goneButton->setBounds(100, 100, 80, 25);
    goneButton->OnClick = [this](ui::Control *) { ++gones; };
    form.show();
    form.activateWindow();
    edit->setFocus();
    EXPECT_TRUE(testsupport::waitFor([this] { return QApplication::focusWidget() == focusTarget(); }));
  }

  QWidget *focusTarget() const { return edit->lineEdit(); }

  // The key as the keyboard gives it to the form's window.
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(k), mods);
  }

  ui::ToolButton *cellOf(const ui::MenuItem *item) const {
    for (ui::ToolButton *b : bar->menuButtons()) {
      if (b->menuItem() == item) return b;
    }
    return nullptr;
  }

  static ui::MenuView *popup() { return qobject_cast<ui::MenuView *>(QApplication::activePopupWidget()); }

  // The item highlighted in the open pop-up, or null.
  static ui::MenuItem *highlighted() {
    ui::MenuView *view = popup();
    if (view == nullptr || view->activeAction() == nullptr) return nullptr;
    const int index = static_cast<int>(view->actions().indexOf(view->activeAction()));
    std::vector<ui::MenuItem *> shown;
    for (ui::MenuItem *item : view->parentItem()->items()) {
      if (item->visible()) shown.push_back(item);
    }
    return index >= 0 && index < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(index)] : nullptr;
  }

  // Which menu is open: its pop-up is the only one, and lies below the cell.
  ::testing::AssertionResult isOpen(const ui::MenuItem *item) const {
    testsupport::processEvents();
    ui::MenuView *view = popup();
    if (view == nullptr) return ::testing::AssertionFailure() << "no pop-up is open";
    if (view->parentItem() != item) {
      return ::testing::AssertionFailure() << "the pop-up of " << view->parentItem()->caption().toStdString();
    }
    const int open = static_cast<int>(std::ranges::count_if(
        QApplication::topLevelWidgets(), [](QWidget *w) { return qobject_cast<ui::MenuView *>(w) && w->isVisible(); }));
    if (open != 1) return ::testing::AssertionFailure() << open << " pop-ups are open";
    const ui::ToolButton *cell = cellOf(item);
    const QPoint below = cell->mapToGlobal(QPoint(0, cell->height()));
    if (view->pos() != below) {
      return ::testing::AssertionFailure()
             << "at " << view->x() << "," << view->y() << " not below its cell at " << below.x() << "," << below.y();
    }
    return ::testing::AssertionSuccess();
  }
};

class MenuKeyboardTest : public testsupport::UiTest {};

TEST_F(MenuKeyboardTest, AltAndALetterOrF10OpensTheMenuBelowItsCellWithTheFirstItemHighlighted) {
  MenuBarForm f;
  f.key(Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(f.isOpen(f.file));
  // Undo is disabled: Open is the first item that can be chosen.
  EXPECT_EQ(MenuBarForm::highlighted(), f.open);
  f.key(Qt::Key_Escape);

  f.key(Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(f.isOpen(f.help));
  EXPECT_EQ(MenuBarForm::highlighted(), f.about);
  f.key(Qt::Key_Escape);

  f.key(Qt::Key_F10);
  ASSERT_TRUE(f.isOpen(f.file));
  EXPECT_EQ(MenuBarForm::highlighted(), f.open);
  EXPECT_TRUE(f.ran.empty());
  EXPECT_EQ(f.runs + f.gones, 0);
}

TEST_F(MenuKeyboardTest, LeftAndRightOpenTheNeighbouringShownMenuWrappingRound) {
  MenuBarForm f;
  f.key(Qt::Key_F10);
  ASSERT_TRUE(f.isOpen(f.file));
  const struct {
    int key;
    ui::MenuItem *MenuBarForm::*opens;
  } steps[] = {
      {Qt::Key_Right, &MenuBarForm::tools},  // past the hidden menu
      {Qt::Key_Right, &MenuBarForm::help},  {Qt::Key_Right, &MenuBarForm::file}, {Qt::Key_Left, &MenuBarForm::help},
      {Qt::Key_Left, &MenuBarForm::tools},  {Qt::Key_Left, &MenuBarForm::file},
  };
  for (const auto &s : steps) {
    f.key(s.key);
    ASSERT_TRUE(f.isOpen(f.*s.opens)) << (f.*s.opens)->caption().toStdString();
    EXPECT_NE(MenuBarForm::highlighted(), nullptr);
  }
  // Disabled, Tools is passed over too.
  f.tools->setEnabled(false);
  f.key(Qt::Key_Right);
  EXPECT_TRUE(f.isOpen(f.help));
  EXPECT_TRUE(f.ran.empty());
}

TEST_F(MenuKeyboardTest, KeysInThePopupRunOnlyItemsThatCanBeChosen) {
  MenuBarForm f;
  f.key(Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(f.isOpen(f.file));
  // The letters of a disabled and of a hidden item run nothing.
  f.key(Qt::Key_S);
  f.key(Qt::Key_X);
  EXPECT_TRUE(f.isOpen(f.file));
  // Down passes the separator and the disabled item; Up comes back.
  f.key(Qt::Key_Down);
  EXPECT_EQ(MenuBarForm::highlighted(), f.close);
  f.key(Qt::Key_Up);
  EXPECT_EQ(MenuBarForm::highlighted(), f.open);
  f.key(Qt::Key_Down);
  f.key(Qt::Key_Return);
  ASSERT_TRUE(testsupport::waitFor([&] { return !f.ran.empty(); }));
  EXPECT_EQ(MenuBarForm::popup(), nullptr);
  EXPECT_EQ(f.ran, std::vector<ui::MenuItem *>{f.close});

  // An item's own letter runs it.
  f.key(Qt::Key_T, Qt::AltModifier);
  ASSERT_TRUE(f.isOpen(f.tools));
  f.key(Qt::Key_O);
  ASSERT_TRUE(testsupport::waitFor([&] { return f.ran.size() == 2; }));
  EXPECT_EQ(f.ran.back(), f.options);
  EXPECT_EQ(MenuBarForm::popup(), nullptr);
  testsupport::processEvents();
  EXPECT_EQ(f.ran.size(), 2u);
  EXPECT_EQ(f.runs + f.gones, 0);
}

TEST_F(MenuKeyboardTest, LetterNoShownMenuClaimsGoesOnToTheControls) {
  MenuBarForm f;
  f.key(Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(f.runs, 1);
  // The hidden menu claims nothing: its letter is the button's.
  f.key(Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(f.gones, 1);
  EXPECT_EQ(MenuBarForm::popup(), nullptr);

  // A menu that no cell shows opens from no key.
  f.bar->setVisible(false);
  f.key(Qt::Key_F, Qt::AltModifier);
  f.key(Qt::Key_F10);
  testsupport::processEvents();
  EXPECT_EQ(MenuBarForm::popup(), nullptr);
  EXPECT_TRUE(f.ran.empty());
}

TEST_F(MenuKeyboardTest, EscapeClosesThePopupAndLeavesTheFocusOnTheForm) {
  MenuBarForm f;
  f.key(Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(f.isOpen(f.file));
  QPointer<ui::MenuView> view = MenuBarForm::popup();
  f.key(Qt::Key_Escape);
  ASSERT_TRUE(testsupport::waitFor([&] { return view.isNull(); }));
  EXPECT_EQ(MenuBarForm::popup(), nullptr);
  EXPECT_TRUE(f.form.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &f.form);
  EXPECT_EQ(QApplication::focusWidget(), f.focusTarget());
  // The form takes the keys again.
  f.key(Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(f.isOpen(f.tools));
  EXPECT_TRUE(f.ran.empty());
}

}  // namespace
