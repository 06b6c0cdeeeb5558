#pragma once
// Opening a main menu from the keyboard. Alt with the letter that "&" marks
// in a top-level caption opens that menu below its cell (the menu-bar button
// of the window that shows the item), F10 the first one, each with its first
// item that can be chosen highlighted; in the pop-up, Left and Right open the
// neighbouring menu, wrapping round. A menu that is hidden, disabled, shown
// by no cell of the window or holds no item shown is passed over. The
// choices are plain functions over what the items show; the widgets only
// find the cells and drop the pop-ups down as a click on a cell does.
#include <QChar>
#include <QString>
#include <span>

class QKeyEvent;
class QWidget;

namespace ui {

class Menu;

// What a choice sees of one item.
struct MenuChoice {
  QString caption;
  bool shown = true;
  bool enabled = true;
};

// The letter "&" marks in a caption, in lower case; null when there is none
// ("&&" stands for a plain "&").
QChar CaptionAccelerator(const QString &caption);

// The character a key press stands for as an accelerator, in lower case;
// null for keys that type none.
QChar KeyAccelerator(const QKeyEvent &key);

// The index of the first item shown and enabled, not a separator, whose
// accelerator is letter (in either case); -1 when no item claims it.
int ChoiceForAccelerator(std::span<const MenuChoice> items, QChar letter);

// The next item shown and enabled, not a separator, after index from in the
// direction of step (+1 or -1), wrapping round; from -1 starts at the first
// item (step +1) or the last (step -1). from itself when it is the only one,
// -1 when there is none.
int StepChoice(std::span<const MenuChoice> items, int from, int step);

// Alt and a letter, or F10 alone: opens the menu of `menu` that the key
// chooses below its cell on window. True when one opened; false leaves the
// key to whatever comes next.
bool OpenMenuForKey(QWidget &window, Menu &menu, const QKeyEvent &key);

}  // namespace ui
