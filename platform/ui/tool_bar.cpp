/*
 * Lays out tool buttons and other child controls in rows, and can mirror a main menu as one
 * caption button per top-level item. Each ToolButton measures and paints itself through its parent
 * ToolBar, and falls back to plain Control behaviour when its parent is anything else. The bar
 * watches its image lists, its menu and its menu buttons, so that notification can clear pointers
 * to components that are removed. A menu change either refreshes the menu buttons in place or
 * rebuilds them. clickDepth_ and rebuildPending_ delay a rebuild asked for during a button's click
 * until that click has returned.
 */
#include "platform/ui/tool_bar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/ui/color.h"
#include "platform/ui/image_list.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/row_layout.h"

namespace ui {

// The 23 by 22 default matches the bar's default buttonWidth_ and buttonHeight_.
ToolButton::ToolButton(Component *owner) : Control(owner) {
  setParentColor(true);
  setBounds(0, 0, 23, 22);
}

// Null when the parent widget is not a ToolBar; the setters then skip realigning, and sizing and
// painting fall back to the control's own behaviour.
ToolBar *ToolButton::toolBar() const { return qobject_cast<ToolBar *>(parentWidget()); }

// A style change can switch between a separator's fixed width of 8 and a full button, so the bar
// has to lay out again.
void ToolButton::setStyle(ToolButtonStyle style) {
  style_ = style;
  if (ToolBar *bar = toolBar()) bar->realign();
  update();
}

void ToolButton::setImageIndex(int index) {
  imageIndex_ = index;
  update();
}

void ToolButton::setDown(bool value) {
  down_ = value;
  update();
}

void ToolButton::setAutoSize(bool value) {
  autoSize_ = value;
  if (ToolBar *bar = toolBar()) bar->realign();
}

// Caption and enabled state are copied once here; for buttons the bar built, later menu changes
// arrive through ToolBar::updateMenuButtons.
void ToolButton::setMenuItem(MenuItem *item) {
  menuItem_ = item;
  if (item != nullptr) {
    setCaption(item->caption());
    setEnabled(item->enabled());
  }
}

void ToolButton::captionChanged() {
  if (ToolBar *bar = toolBar()) bar->realign();
  update();
}

// Separators are 8 wide at the bar's button height. Outside a bar the current size is kept. In a
// bar the size starts from the bar's button size, and with autoSize_ and captions shown the width
// becomes text width plus 14, plus image width and 4 when an image shows. In list mode buttonWidth
// is a minimum. Example: text 24 wide and 16-wide images give 24+14+16+4 = 58, which also beats
// the minimum of 23.
QSize ToolButton::preferredSize() const {
  ToolBar *bar = toolBar();
  if (isSeparator()) return QSize(8, bar != nullptr ? bar->buttonHeight() : height());
  if (bar == nullptr) return size();
  int w = bar->buttonWidth();
  int h = bar->buttonHeight();
  if (autoSize_ && bar->showCaptions()) {
    QString text = caption();
    // Ampersands mark mnemonics, which drawText with TextShowMnemonic does not draw, so they are
    // left out of the measured width.
    text.remove(QLatin1Char('&'));
    const QFontMetrics fm(font());
    int content = fm.horizontalAdvance(text) + 14;
    if (bar->images() != nullptr && imageIndex_ >= 0) content += bar->images()->width() + 4;
    w = std::max(content, bar->list() ? w : 0);
    if (!bar->list() && bar->images() == nullptr) w = fm.horizontalAdvance(text) + 14;
  }
  return QSize(w, h);
}

// Drawing goes through the bar so that its OnCustomDrawButton hook applies to every button.
void ToolButton::paint(QPainter &painter) {
  if (ToolBar *bar = toolBar()) {
    bar->drawButton(*this, painter);
  } else {
    Control::paint(painter);
  }
}

void ToolButton::mouseEnter() {
  hot_ = true;
  update();
}

// Leaving also cancels the press, so a release outside the button does not leave it drawn pressed.
void ToolButton::mouseLeave() {
  hot_ = false;
  pressed_ = false;
  update();
}

void ToolButton::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left && !isSeparator()) {
    pressed_ = true;
    update();
  }
  Control::mouseDown(button, shift, x, y);
}

void ToolButton::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left) {
    pressed_ = false;
    update();
  }
  Control::mouseUp(button, shift, x, y);
}

// A Check button toggles before any handler runs. An item with sub-items drops its menu down, and
// an item without them is clicked. clickDepth_ is raised around the handlers so that a menu
// rebuild they cause is queued instead of deleting buttons while this call is still running.
void ToolButton::click() {
  if (isSeparator() || isDying()) return;
  if (style_ == ToolButtonStyle::Check) setDown(!down_);
  // The item's handler may rebuild the bar and free this button.
  QPointer<ToolButton> self(this);
  QPointer<ToolBar> bar(toolBar());
  if (bar) ++bar->clickDepth_;
  if (!menuItem_.isNull()) {
    if (menuItem_->count() > 0) {
      dropDownMenu();
    } else {
      menuItem_->click();
    }
  }
  // The base click and its event run only if the button still exists after the item's handler.
  if (!self.isNull()) Control::click();
  // The bar is held by a QPointer, so the depth is left alone if the handler destroyed the bar.
  if (bar) --bar->clickDepth_;
}

// Any earlier pop-up is deleted first, so a button has at most one. Images come from the item's
// menu, else from the bar. The pop-up opens at the button's bottom-left corner in global
// coordinates.
MenuView *ToolButton::dropDownMenu() {
  if (!dropDown_.isNull()) delete dropDown_.data();
  if (menuItem_.isNull()) return nullptr;
  ToolBar *bar = toolBar();
  ImageList *images = nullptr;
  if (Menu *menu = menuItem_->menu()) images = menu->images();
  if (images == nullptr && bar != nullptr) images = bar->images();
  auto *view = new MenuView(menuItem_.data(), images);
  dropDown_ = view;
  view->popup(mapToGlobal(QPoint(0, height())));
  return view;
}

// beginDestroy comes first so that isDying is true while the pop-up is deleted; click checks that
// flag.
ToolButton::~ToolButton() {
  beginDestroy();
  if (!dropDown_.isNull()) delete dropDown_.data();
}

// The bar arranges its own children through alignControls and defaults to a top-aligned strip 150
// by 29.
ToolBar::ToolBar(Component *owner) : Control(owner) {
  setArrangesChildren(true);
  setAlign(Align::Top);
  setBounds(0, 0, 150, 29);
}

// Only forgets the button pointers; the buttons themselves are not deleted here.
ToolBar::~ToolBar() {
  beginDestroy();
  menuButtons_.clear();
}

// The old list is not unwatched while it is still the hot list, so its removal still reaches
// notification.
void ToolBar::setImages(ImageList *images) {
  if (images_ != nullptr && images_ != hotImages_) unwatch(images_);
  images_ = images;
  if (images != nullptr) watch(images);
  realign();
  update();
}

// Hot images change no size, since preferredSize reads images() only, so a repaint is enough.
void ToolBar::setHotImages(ImageList *images) {
  if (hotImages_ != nullptr && hotImages_ != images_) unwatch(hotImages_);
  hotImages_ = images;
  if (images != nullptr) watch(images);
  update();
}

void ToolBar::setShowCaptions(bool value) {
  showCaptions_ = value;
  realign();
  update();
}

void ToolBar::setList(bool value) {
  list_ = value;
  realign();
  update();
}

void ToolBar::setFlat(bool value) {
  flat_ = value;
  update();
}

void ToolBar::setWrapable(bool value) {
  wrapable_ = value;
  realign();
}

void ToolBar::setAutoSize(bool value) {
  autoSize_ = value;
  realign();
}

void ToolBar::setTransparent(bool value) {
  transparent_ = value;
  update();
}

// Negative sizes are clamped to 0.
void ToolBar::setButtonSize(int width, int height) {
  buttonWidth_ = std::max(width, 0);
  buttonHeight_ = std::max(height, 0);
  realign();
}

// Setting the same menu again does nothing. Otherwise the old buttons, watch and signal connection
// go before the new menu is wired up and its buttons built.
void ToolBar::setMenu(MainMenu *menu) {
  if (menu == menu_) return;
  clearMenuButtons();
  if (menu_ != nullptr) {
    unwatch(menu_);
    disconnect(menuConnection_);
  }
  menu_ = menu;
  if (menu_ != nullptr) {
    watch(menu_);
    menuConnection_ = connect(menu_, &Menu::changed, this, [this](MenuItem *, bool rebuild) {
      // A rebuild outside any click runs at once. During a click one queued rebuild is posted, and
      // rebuildPending_ keeps further changes from posting more. A change without rebuild only
      // refreshes the existing buttons.
      if (rebuild && clickDepth_ == 0) {
        rebuildMenuButtons();
      } else if (rebuild) {
        // A button's own click changed the menu: rebuilt once it has returned.
        if (!rebuildPending_) {
          rebuildPending_ = true;
          QMetaObject::invokeMethod(
              this, [this] { rebuildMenuButtons(); }, Qt::QueuedConnection);
        }
      } else {
        updateMenuButtons();
      }
    });
    buildMenuButtons();
  }
}

// The pending flag is cleared first so that a later change can queue again; a dying bar builds
// nothing.
void ToolBar::rebuildMenuButtons() {
  rebuildPending_ = false;
  if (isDying()) return;
  clearMenuButtons();
  if (menu_ != nullptr) buildMenuButtons();
}

void ToolBar::updateMenuButtons() {
  for (ToolButton *b : menuButtons_) {
    MenuItem *item = b->menuItem();
    if (item == nullptr) continue;
    b->setCaption(item->caption());
    b->setEnabled(item->enabled());
    b->setVisible(item->visible());
  }
}

// The list is swapped out before the deletes, so a removal notice that reaches notification during
// the loop finds menuButtons_ empty and cannot alter the vector being walked.
void ToolBar::clearMenuButtons() {
  std::vector<ToolButton *> buttons;
  buttons.swap(menuButtons_);
  for (ToolButton *b : buttons) delete b;
}

// Buttons follow the order of the menu's top-level items; each is watched so that its removal
// takes it out of menuButtons_.
void ToolBar::buildMenuButtons() {
  for (MenuItem *item : menu_->items()->items()) {
    auto *button = new ToolButton(this);
    button->setGrouped(true);
    button->setAutoSize(true);
    button->setParentControl(this);
    button->setMenuItem(item);
    button->setVisible(item->visible());
    menuButtons_.push_back(button);
    watch(button);
  }
  realign();
}

// On removal, pointers to lists, the menu and buttons are cleared; losing the menu also drops its
// connection and deletes its buttons.
void ToolBar::notification(Component *component, Operation operation) {
  Control::notification(component, operation);
  if (operation != Operation::Remove) return;
  if (component == images_) images_ = nullptr;
  if (component == hotImages_) hotImages_ = nullptr;
  if (component == menu_) {
    menu_ = nullptr;
    disconnect(menuConnection_);
    clearMenuButtons();
  }
  auto it = std::find(menuButtons_.begin(), menuButtons_.end(), component);
  if (it != menuButtons_.end()) menuButtons_.erase(it);
}

// Only children with Align::None take part in row layout, at their preferred sizes. Hidden ones
// still occupy an entry but are not moved. With autoSize_ the bar's height becomes the rows'
// height plus its border. Example: height 29 with client height 25 and rows 44 high gives 48. A
// layout height of 0 leaves the height unchanged.
void ToolBar::alignControls() {
  Control::alignControls();
  const QRect client = clientRect();
  std::vector<RowItem> items;
  std::vector<Control *> placed;
  for (Control *c : controls()) {
    if (c->align() != Align::None) continue;
    auto *button = qobject_cast<ToolButton *>(c);
    const QSize s = button != nullptr ? button->preferredSize() : c->size();
    items.push_back({s.width(), s.height(), c->visible()});
    placed.push_back(c);
  }
  const RowLayoutResult layout = LayOutInRows(items, client.x(), client.y(), client.width(), wrapable_);
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!items[i].visible) continue;
    const Bounds &b = layout.bounds[i];
    placed[i]->setBounds(b.left, b.top, b.width, b.height);
  }
  if (autoSize_ && !isDying()) {
    const int wanted = std::max(layout.height, 0) + (height() - client.height());
    if (wanted != height() && layout.height > 0) setBounds(x(), y(), width(), wanted);
  }
}

// The hook may clear defaultDraw to suppress the background; a transparent bar never paints one.
void ToolBar::paint(QPainter &painter) {
  bool defaultDraw = true;
  if (OnCustomDraw) OnCustomDraw(this, painter, rect(), defaultDraw);
  if (defaultDraw && !transparent_) Control::paint(painter);
}

// Separators skip the hook and always draw the default way.
void ToolBar::drawButton(ToolButton &button, QPainter &painter) {
  bool defaultDraw = true;
  if (OnCustomDrawButton && !button.isSeparator()) {
    OnCustomDrawButton(this, &button, painter, button.state(), defaultDraw);
  }
  if (defaultDraw) drawDefaultButton(button, painter);
}

// The face is filled, and a Divider gets a grey vertical line through its centre. A frame is drawn
// when the button is hot, pressed or checked, or always on a non-flat bar: grey when pressed or
// checked, white otherwise. Hot images are used while hot. In list mode the image sits 4 pixels
// from the left and the text spans the whole button. Otherwise the image is centred and the text
// starts below it. Example: a 16-high image puts the text 19 pixels below the top.
void ToolBar::drawDefaultButton(ToolButton &button, QPainter &painter) const {
  const QRect r = button.rect();
  const QColor face = toQColor(color());
  if (!transparent_ && face.isValid()) painter.fillRect(r, face);
  if (button.isSeparator()) {
    if (button.style() == ToolButtonStyle::Divider) {
      painter.setPen(QColor(160, 160, 160));
      painter.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
    }
    return;
  }
  const ToolButtonState s = button.state();
  if (s.hot || s.selected || s.checked || !flat_) {
    painter.setPen(s.selected || s.checked ? QColor(128, 128, 128) : QColor(255, 255, 255));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  ImageList *list = s.hot && hotImages_ != nullptr ? hotImages_ : images_;
  int textTop = r.top();
  if (list != nullptr && button.imageIndex() >= 0) {
    const int x = list_ ? r.left() + 4 : r.left() + (r.width() - list->width()) / 2;
    list->draw(painter, x, r.top() + 3, button.imageIndex(), button.isEnabled());
    textTop = list_ ? r.top() : r.top() + list->height() + 3;
  }
  if (showCaptions_) {
    painter.setPen(button.isEnabled() ? toQColor(button.controlFont().color) : QColor(128, 128, 128));
    const QRect text(r.left(), textTop, r.width(), r.bottom() - textTop + 1);
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, button.caption());
  }
}

}  // namespace ui
