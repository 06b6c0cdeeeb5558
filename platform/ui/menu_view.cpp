/*
 * Builds a QMenu whose entries are QWidgetActions. Each action holds an ItemWidget that measures
 * and paints one visible sub-item, using the item's handlers or the plain ones. A map from action
 * to item joins the mouse path, through ItemWidget releases, and the keyboard path, through
 * triggered and accelerator letters, to one outcome. Either a nested MenuView opens beside the
 * item, or the whole chain closes and the item is clicked from the event loop. Views delete
 * themselves when closed and share one proxy style.
 */
#include "platform/ui/menu_view.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QWidget>
#include <QWidgetAction>

#include "platform/ui/image_list.h"
#include "platform/ui/menu_keyboard.h"

namespace ui {
namespace {

// Runs the item once every menu of the chain has closed.
void clickLater(MenuItem *item) {
  // The click is queued on the application object and skipped if the item was freed in the
  // meantime.
  QPointer<MenuItem> target(item);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [target] {
        if (!target.isNull()) target->click();
      },
      Qt::QueuedConnection);
}

// Closes the menu and every menu it was opened from.
void closeChain(MenuView *view) {
  for (QWidget *w = view; w != nullptr;) {
    // The parent is read before closing, and the walk stops at the first parent that is not a
    // MenuView.
    QWidget *next = w->parentWidget();
    w->close();
    w = qobject_cast<MenuView *>(next);
  }
}

// The application's style with the menu's frame as wide as the view's
// border and no margins inside it, so that the items start right inside.
class MenuViewStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
    switch (metric) {
      case PM_MenuPanelWidth: return MenuView::kBorderWidth;
      case PM_MenuHMargin:
      case PM_MenuVMargin: return 0;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// One style for every view, freed with the application.
QStyle *menuViewStyle() {
  static QPointer<MenuViewStyle> style;
  // The style is made on first use and parented to the application. The guarded pointer sees it
  // freed with the application, so a later call makes a new one.
  if (style.isNull()) {
    style = new MenuViewStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style.data();
}

class ItemWidget final : public QWidget {
 public:
  ItemWidget(MenuItem *item, MenuView *view, ImageList *images)
      : QWidget(view), item_(item), view_(view), images_(images) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    const QSize plain = MenuView::defaultItemSize(*item, font());
    int w = plain.width();
    int h = plain.height();
    // OnMeasureItem gets the plain size and may change w and h in place.
    if (item->OnMeasureItem) item->OnMeasureItem(item, font(), w, h);
    // The menu widens every item to its widest one.
    size_ = QSize(std::max(w, 1), std::max(h, 1));
    setMinimumSize(size_);
    // Only the height is fixed; the width has a minimum and can stretch.
    setFixedHeight(size_.height());
  }

  void setAction(QAction *action) { action_ = action; }
  QSize sizeHint() const override { return size_; }

 protected:
  bool event(QEvent *e) override {
    // The highlight depends on underMouse, so hover changes repaint the item.
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QWidget::event(e);
  }

  void paintEvent(QPaintEvent *) override {
    if (item_.isNull()) return;
    QPainter p(this);
    // An item is highlighted when under the mouse, or when its action is the menu's active one
    // through keyboard moves.
    const bool active = underMouse() || (action_ != nullptr && view_->activeAction() == action_);
    const bool selected = active && !item_->isSeparator();
    if (item_->OnDrawItem) {
      item_->OnDrawItem(item_.data(), p, rect(), selected);
    } else {
      MenuView::defaultDrawItem(*item_, p, rect(), selected, images_.data());
    }
  }

  void mouseReleaseEvent(QMouseEvent *e) override {
    // Only a left release on an enabled item that is not a separator acts.
    if (item_.isNull() || e->button() != Qt::LeftButton || item_->isSeparator() || !item_->enabled()) return;
    if (item_->count() > 0) {
      // The sub-menu is parented to this view so that closeChain can walk up to it; it opens at
      // this item's top-right corner.
      auto *sub = new MenuView(item_.data(), images_.data(), view_);
      sub->popup(mapToGlobal(QPoint(width(), 0)));
      return;
    }
    // The item is copied out before the chain closes, because the views and this widget are
    // deleted after closing.
    MenuItem *item = item_.data();
    closeChain(view_);
    clickLater(item);
  }

 private:
  QPointer<MenuItem> item_;
  MenuView *view_;
  QPointer<ImageList> images_;
  QAction *action_ = nullptr;
  QSize size_;
};

}  // namespace

MenuView::MenuView(MenuItem *parentItem, ImageList *images, QWidget *parent)
    : QMenu(parent), parentItem_(parentItem), images_(images) {
  setAttribute(Qt::WA_DeleteOnClose);
  setStyle(menuViewStyle());
  setContentsMargins(0, 0, 0, 0);
  // A view whose parent item is destroyed closes, and so deletes itself.
  if (parentItem != nullptr) connect(parentItem, &QObject::destroyed, this, &QWidget::close);
  // Keyboard choice (Enter on the highlighted item); mouse releases are
  // taken by the item widgets themselves.
  connect(this, &QMenu::triggered, this, [this](QAction *action) { choose(action); });
  build();
}

void MenuView::choose(QAction *action) {
  auto it = itemOf_.find(action);
  // Actions with no item, or whose item was freed, do nothing.
  if (it == itemOf_.end() || it->second.isNull()) return;
  MenuItem *item = it->second.data();
  if (item->isSeparator() || !item->enabled()) return;
  if (item->count() > 0) {
    auto *sub = new MenuView(item, images_.data(), this);
    // actionGeometry is in view coordinates, and adding the view's position places the sub-menu at
    // the action's right edge.
    sub->popup(actionGeometry(action).topRight() + pos());
    return;
  }
  closeChain(this);
  clickLater(item);
}

std::vector<MenuChoice> MenuView::choices() const {
  std::vector<MenuChoice> result;
  for (QAction *action : actions()) {
    auto it = itemOf_.find(action);
    const MenuItem *item = it != itemOf_.end() ? it->second.data() : nullptr;
    if (item == nullptr) {
      // An action without an item counts as hidden, so the indices still match actions().
      result.push_back({QString(), false, false});
    } else {
      result.push_back({item->caption(), true, item->enabled()});
    }
  }
  return result;
}

void MenuView::selectFirstItem() {
  const int first = StepChoice(choices(), -1, 1);
  // choices() lists the actions in order, so the index picks the matching action.
  if (first >= 0) setActiveAction(actions().at(first));
}

void MenuView::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  if ((key == Qt::Key_Left || key == Qt::Key_Right) && OnSideStep) {
    // The handler may close this view.
    const auto step = OnSideStep;
    // Left gives -1 and Right gives +1. The key is used up even when the handler moves nowhere.
    step(this, key == Qt::Key_Left ? -1 : 1);
    return;
  }
  // Keys with Ctrl or Meta go to QMenu. Alt or Shift still let a letter choose an item.
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    const int chosen = ChoiceForAccelerator(choices(), KeyAccelerator(*event));
    if (chosen >= 0) {
      choose(actions().at(chosen));
      return;
    }
  }
  QMenu::keyPressEvent(event);
}

void MenuView::build() {
  // A freed parent item leaves the view empty.
  if (parentItem_.isNull()) return;
  for (MenuItem *item : parentItem_->items()) {
    // Hidden items get no action, so they never appear among the choices.
    if (!item->visible()) continue;
    auto *action = new QWidgetAction(this);
    auto *widget = new ItemWidget(item, this, images_.data());
    widget->setAction(action);
    action->setDefaultWidget(widget);
    // Separators and disabled items get disabled actions, so QMenu's own keyboard moves skip them.
    action->setEnabled(item->enabled() && !item->isSeparator());
    addAction(action);
    itemOf_[action] = item;
  }
}

void MenuView::paintEvent(QPaintEvent *event) {
  QMenu::paintEvent(event);
  Menu *menu = parentItem_.isNull() ? nullptr : parentItem_->menu();
  if (menu == nullptr || menu->isDying()) return;
  QPainter p(this);
  // The menu paints over the view after QMenu's own paint, unless it is dying.
  menu->paintMenuWindow(p, rect());
}

QSize MenuView::defaultItemSize(const MenuItem &item, const QFont &font) {
  const QFontMetrics fm(font);
  // A separator is always 20x7, whatever the font.
  if (item.isSeparator()) return QSize(20, 7);
  QString text = item.caption();
  // Every "&" is removed before measuring, both characters of "&&" included.
  text.remove(QLatin1Char('&'));
  const int shortcut = item.hasShortCut() ? fm.horizontalAdvance(item.shortCutText()) + 16 : 0;
  // A 60-pixel caption with no shortcut in a 15-pixel font gives 100x21; the height is never under
  // 20.
  return QSize(fm.horizontalAdvance(text) + shortcut + 40, std::max(fm.height() + 6, 20));
}

void MenuView::defaultDrawItem(const MenuItem &item, QPainter &painter, const QRect &rect, bool selected,
                               ImageList *images) {
  // The highlight colour is used only for a selected item that is enabled.
  painter.fillRect(rect, selected && item.enabled() ? QColor(51, 153, 255) : QColor(240, 240, 240));
  if (item.isSeparator()) {
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(rect.left() + 4, rect.center().y(), rect.right() - 4, rect.center().y());
    return;
  }
  // An image takes the left column before a check mark; a checked item with an image shows no
  // check.
  if (images != nullptr && item.imageIndex() >= 0) {
    images->draw(painter, rect.left() + 2, rect.top() + (rect.height() - images->height()) / 2, item.imageIndex(),
                 item.enabled());
  } else if (item.checked()) {
    painter.drawText(QRect(rect.left(), rect.top(), 20, rect.height()), Qt::AlignCenter, QStringLiteral("✓"));
  }
  painter.setPen(!item.enabled() ? QColor(128, 128, 128) : selected ? QColor(255, 255, 255) : QColor(0, 0, 0));
  // The text starts 24 pixels in, leaving room for the image or check column.
  const QRect text = rect.adjusted(24, 0, -8, 0);
  // TextShowMnemonic underlines the letter after "&" and shows "&&" as "&".
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, item.caption());
  if (item.hasShortCut()) painter.drawText(text, Qt::AlignVCenter | Qt::AlignRight, item.shortCutText());
}

}  // namespace ui
