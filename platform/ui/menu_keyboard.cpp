/*
 * Opens a main menu from the keyboard. The top-level items are matched to the visible ToolButton
 * cells of a window and reduced to MenuChoice records. A choice is then made by accelerator letter
 * or F10, through plain functions that only look at captions and flags. dropDown opens the chosen
 * cell's pop-up and gives it an OnSideStep handler. On each Left or Right, that handler finds the
 * cells again and moves to the neighbouring choosable menu.
 */
#include "platform/ui/menu_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/tool_bar.h"

namespace ui {
namespace {

bool choosable(const MenuChoice &choice) {
  // A caption that is exactly "-" is a separator and is never chosen.
  return choice.shown && choice.enabled && choice.caption != QStringLiteral("-");
}

// The top-level items of a menu, each with the first cell of the window
// that shows it (null when none is shown there).
struct MenuBarCells {
  std::vector<MenuItem *> items;
  std::vector<ToolButton *> cells;
  std::vector<MenuChoice> choices;
};

bool holdsShownItem(const MenuItem &item) {
  return std::ranges::any_of(item.items(), [](const MenuItem *sub) { return sub->visible(); });
}

MenuBarCells cellsOf(QWidget &window, const Menu &menu) {
  MenuBarCells bar;
  // findChildren searches every descendant, and the first visible button showing an item is taken
  // as its cell.
  const QList<ToolButton *> buttons = window.findChildren<ToolButton *>();
  for (MenuItem *item : menu.items()->items()) {
    const auto cell = std::ranges::find_if(
        buttons, [&](const ToolButton *b) { return b->menuItem() == item && b->isVisibleTo(&window); });
    ToolButton *shownBy = cell != buttons.end() ? *cell : nullptr;
    bar.items.push_back(item);
    bar.cells.push_back(shownBy);
    // An item with no visible cell stays in all three vectors but is not choosable. This keeps the
    // indices aligned, so a chosen index always has a non-null cell.
    bar.choices.push_back({item->caption(), item->visible() && shownBy != nullptr && holdsShownItem(*item),
                           item->enabled() && shownBy != nullptr && shownBy->isEnabled()});
  }
  return bar;
}

void dropDown(QWidget &window, Menu &menu, ToolButton &cell) {
  MenuView *view = cell.dropDownMenu();
  if (view == nullptr) return;
  view->selectFirstItem();
  // The handler may run after the window, the menu or the item is gone, so it keeps guarded
  // pointers.
  QPointer<QWidget> windowRef(&window);
  QPointer<Menu> menuRef(&menu);
  QPointer<MenuItem> shown(cell.menuItem());
  view->OnSideStep = [windowRef, menuRef, shown](MenuView *from, int step) {
    if (windowRef.isNull() || menuRef.isNull() || menuRef->isDying()) return;
    // The cells are found again on every step, because the buttons may have changed since the
    // drop-down.
    const MenuBarCells bar = cellsOf(*windowRef, *menuRef);
    const auto at = std::ranges::find(bar.items, shown.data());
    // If the shown item is no longer in the menu, index -1 makes StepChoice start from an end.
    const int index = at != bar.items.end() ? static_cast<int>(at - bar.items.begin()) : -1;
    const int next = StepChoice(bar.choices, index, step);
    // When the only choosable menu is the open one, the step lands on itself and the pop-up stays
    // open.
    if (next < 0 || next == index) return;
    from->close();
    dropDown(*windowRef, *menuRef, *bar.cells[static_cast<size_t>(next)]);
  };
}

}  // namespace

QChar CaptionAccelerator(const QString &caption) {
  // The i + 1 bound means a trailing "&" is ignored. For "Save &&As &File", the "&&" pair is
  // skipped and 'f' is returned.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    const QChar next = caption[i + 1];
    if (next == QLatin1Char('&')) {
      ++i;
      continue;
    }
    // Only the first single "&" counts. A space or an unprintable character after it gives no
    // accelerator, and the search stops there.
    return next.isPrint() && !next.isSpace() ? next.toLower() : QChar();
  }
  return QChar();
}

QChar KeyAccelerator(const QKeyEvent &key) {
  const int k = key.key();
  // Letter and digit keys are read from the key code, whose value equals the upper-case ASCII
  // character. Alt+F therefore gives 'f' whatever text the modifier produced.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return QChar(k).toLower();
  if (!key.text().isEmpty() && key.text().at(0).isPrint()) return key.text().at(0).toLower();
  return QChar();
}

int ChoiceForAccelerator(std::span<const MenuChoice> items, QChar letter) {
  if (letter.isNull()) return -1;
  // Captions yield lower-case accelerators, so lowering the letter makes the match ignore case.
  const QChar wanted = letter.toLower();
  for (size_t i = 0; i < items.size(); ++i) {
    if (choosable(items[i]) && CaptionAccelerator(items[i].caption) == wanted) return static_cast<int>(i);
  }
  return -1;
}

int StepChoice(std::span<const MenuChoice> items, int from, int step) {
  const int count = static_cast<int>(items.size());
  if (count == 0 || (step != 1 && step != -1)) return -1;
  // A from outside -1..count-1 is treated as -1.
  if (from < -1 || from >= count) from = -1;
  int at = from;
  for (int tried = 0; tried < count; ++tried) {
    // With count 4, from 3 and step +1 moves to 0, and from 0 and step -1 moves to (0-1+4)%4=3.
    // With count tries at most, from itself is tried last.
    at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    if (choosable(items[static_cast<size_t>(at)])) return at;
  }
  return -1;
}

bool OpenMenuForKey(QWidget &window, Menu &menu, const QKeyEvent &key) {
  // While a pop-up is open the keys are its own: a second menu would open
  // over it, and the one below would be freed in the middle of its key.
  if (menu.isDying() || QApplication::activePopupWidget() != nullptr) return false;
  // The keypad modifier is dropped, so Alt with a keypad digit still counts as Alt alone.
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  const bool firstMenu = key.key() == Qt::Key_F10 && mods == Qt::NoModifier;
  // Only Alt with no other modifier makes a letter; Alt+Shift does not.
  const QChar letter = mods == Qt::AltModifier ? KeyAccelerator(key) : QChar();
  if (!firstMenu && letter.isNull()) return false;
  const MenuBarCells bar = cellsOf(window, menu);
  const int index = firstMenu ? StepChoice(bar.choices, -1, 1) : ChoiceForAccelerator(bar.choices, letter);
  if (index < 0) return false;
  dropDown(window, menu, *bar.cells[static_cast<size_t>(index)]);
  return true;
}

}  // namespace ui
