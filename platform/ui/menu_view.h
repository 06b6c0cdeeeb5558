#pragma once
// Shows the sub-items of a menu item as a pop-up menu. Every item is measured
// and drawn by its own handlers (plain ones when it has none). The items sit
// inside a 2-pixel border, which the menu may paint over through
// Menu::paintMenuWindow. The view never blocks, carries no shortcuts of its
// own, and clicks the item after it has closed. Besides the pop-up's own
// keys, an item's accelerator letter chooses it.
#include <QMenu>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/menu.h"

namespace ui {

class ImageList;
struct MenuChoice;

class MenuView : public QMenu {
  Q_OBJECT
 public:
  // Deletes itself when closed; closes when parentItem goes away.
  MenuView(MenuItem *parentItem, ImageList *images, QWidget *parent = nullptr);

  // Plain measure and draw of an item without handlers.
  static QSize defaultItemSize(const MenuItem &item, const QFont &font);
  static void defaultDrawItem(const MenuItem &item, QPainter &painter, const QRect &rect, bool selected,
                              ImageList *images);

  // The width of the border round the items.
  static constexpr int kBorderWidth = 2;

  // The item whose sub-items the view shows.
  MenuItem *parentItem() const { return parentItem_.data(); }

  // Highlights the first item that can be chosen.
  void selectFirstItem();

  // Left (step -1) and Right (+1), for a view dropped down from a menu bar
  // to open the neighbouring menu; unset, the keys do what a pop-up does.
  std::function<void(MenuView *sender, int step)> OnSideStep;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void build();
  // The item of the action: runs it once the menus have closed, or opens
  // its sub-menu beside it.
  void choose(QAction *action);
  // What the keyboard choices see of the items, in the actions' order.
  std::vector<MenuChoice> choices() const;

  QPointer<MenuItem> parentItem_;
  std::map<QAction *, QPointer<MenuItem>> itemOf_;
  QPointer<ImageList> images_;
};

}  // namespace ui
