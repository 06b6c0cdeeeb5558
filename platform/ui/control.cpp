/*
 * Control is both a QWidget and a Component. It keeps its own ordered list of child controls, used
 * for alignment and tab-style traversal, apart from Qt's children. A visible_ flag takes effect
 * only while the control has a parent widget. realign passes the children to AlignLayout and
 * applies the placed bounds. Color and font propagate to children that inherit them. The window
 * handle comes from a lazily created MessageBridge. Clicks are built from a press and release of
 * the left button inside the control.
 */
#include "platform/ui/control.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_bridge.h"

namespace ui {

ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState s = 0;
  if (modifiers & Qt::ShiftModifier) s |= ssShift;
  if (modifiers & Qt::AltModifier) s |= ssAlt;
  if (modifiers & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

namespace {

MouseButton buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    // Other buttons never get here, because isTrackedButton filters them out first.
    default: return MouseButton::Left;
  }
}

bool isTrackedButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton; }

}  // namespace

Control::Control(Component *owner) : QWidget(nullptr), Component(owner) {
  // lastSize_ records the starting size, so a resize event at that size does not call sizeChanged.
  QWidget::setGeometry(0, 0, 100, 30);
  lastSize_ = size();
  QWidget::setFont(toQFont(font_));
}

Control::~Control() {
  beginDestroy();
  // The bridge goes before the owned components, so no window message runs during teardown.
  bridge_.reset();
  destroyComponents();
  // Children still here belong to others; they must not reach back into this
  // control once its members are gone.
  for (Control *child : controls_) child->parentGone_ = true;
  controls_.clear();
  // parentGone_ is set by a parent destroyed first, whose Control members may already be gone.
  if (!parentGone_) {
    if (Control *parent = parentControl()) parent->childRemoved(this);
  }
}

Control *Control::parentControl() const {
  // Checked first, because parentWidget may still point to a parent mid-destruction.
  if (parentGone_) return nullptr;
  return qobject_cast<Control *>(parentWidget());
}

Control *Control::control(int index) const {
  // An out-of-range index gives nullptr.
  if (index < 0 || index >= controlCount()) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

void Control::childRemoved(Control *child) {
  auto it = std::find(controls_.begin(), controls_.end(), child);
  if (it == controls_.end()) return;
  controls_.erase(it);
  // The parent realigns only if the leaving child took part in layout and was visible.
  if (!isDestroying() && (child->align() != Align::None || arrangesChildren_) && child->visible()) realign();
}

void Control::setParentControl(Control *parent) {
  Control *old = parentControl();
  // Reattaching the same parent does nothing, but null to null still detaches a widget whose
  // parent is not a live Control.
  if (old == parent && (parent != nullptr || parentWidget() == nullptr)) return;
  if (parent == this) return;
  // Walking up from the new parent finds this control if the move would make a cycle.
  for (Control *p = parent; p != nullptr; p = p->parentControl()) {
    if (p == this) return;  // a control cannot lie inside itself
  }
  if (old != nullptr) {
    auto it = std::find(old->controls_.begin(), old->controls_.end(), this);
    if (it != old->controls_.end()) old->controls_.erase(it);
  }
  {
    // Any setVisible made while reparenting reaches QWidget only, so visible_ keeps its value.
    KeepVisibleFlag keep(*this);
    QWidget::setParent(parent);
  }
  // The new parent, if any, is live, so parentControl trusts parentWidget again.
  parentGone_ = false;
  if (parent != nullptr) parent->controls_.push_back(this);
  // The new parent supplies any inherited color and font, and applyVisible shows the control again
  // if visible_ says so, since Qt hides a reparented widget.
  parentPropertiesChanged();
  applyVisible();
  // The old parent lays out again without this control, and the new parent does if it places it.
  if (old != nullptr && (align_ != Align::None || old->arrangesChildren_)) old->realign();
  if (placedByParent()) parent->realign();
}

void Control::bringToFront() {
  if (Control *parent = parentControl()) {
    auto &list = parent->controls_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
      list.erase(it);
      // List order also breaks ties in AlignLayout's stable sort, so a realign follows the move.
      list.push_back(this);
    }
    if (placedByParent()) parent->realign();
  }
  // raise and lower change Qt's stacking, which the list does not control.
  raise();
}

void Control::sendToBack() {
  if (Control *parent = parentControl()) {
    auto &list = parent->controls_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
      list.erase(it);
      list.insert(list.begin(), this);
    }
    if (placedByParent()) parent->realign();
  }
  lower();
}

Form *Control::parentForm() const {
  // The walk follows Qt parents, so a Form reached through widgets that are not Controls still
  // counts.
  for (QWidget *w = const_cast<Control *>(this); w != nullptr; w = w->parentWidget()) {
    if (auto *form = qobject_cast<Form *>(w)) return form;
  }
  return nullptr;
}

void Control::applyVisible() {
  // A control without a parent widget is not shown just by setting visible_.
  if (parentWidget() != nullptr) QWidget::setVisible(visible_);
}

void Control::setVisible(bool visible) {
  if (keepingVisibleFlag()) {
    QWidget::setVisible(visible);
    return;
  }
  const bool changed = visible_ != visible;
  visible_ = visible;
  applyVisible();
  // An unchanged flag triggers no event and no relayout.
  if (!changed) return;
  visibleChanged();
  if (placedByParent()) parentControl()->realign();
}

void Control::setBounds(int left, int top, int width, int height) {
  // Sizes are clamped before and after constrainSize, since the constraint may return negatives.
  width = std::max(width, 0);
  height = std::max(height, 0);
  constrainSize(width, height);
  width = std::max(width, 0);
  height = std::max(height, 0);
  const QRect before = geometry();
  QWidget::setGeometry(left, top, width, height);
  // lastSize_ makes sure this and resizeEvent handle one size change only once.
  if (size() != lastSize_) sizeChanged();
  // While the parent places its children, it is the caller, so it is not asked to realign again.
  if (geometry() != before && placedByParent() && !parentControl()->aligning_) parentControl()->realign();
}

void Control::sizeChanged() {
  lastSize_ = size();
  // Children are laid out before OnResize handlers see the new size.
  realign();
  if (!isDying()) resized();
}

void Control::resized() {
  if (OnResize) OnResize(this);
}

void Control::setAlign(Align align) {
  if (align_ == align) return;
  align_ = align;
  if (Control *parent = parentControl()) parent->realign();
}

QRect Control::clientRect() const {
  QRect r = rect();
  adjustClientRect(r);
  return r;
}

void Control::adjustClientRect(QRect &) const {}

bool Control::placedByParent() const {
  Control *parent = parentControl();
  return parent != nullptr && (align_ != Align::None || parent->arrangesChildren_);
}

void Control::realign() {
  // A nested call during layout, or a control with no children, does nothing.
  if (aligning_ || isDestroying() || controls_.empty()) return;
  aligning_ = true;
  alignControls();
  aligning_ = false;
}

void Control::alignControls() {
  const QRect client = clientRect();
  std::vector<AlignedItem> items;
  items.reserve(controls_.size());
  for (Control *c : controls_) {
    // items follow controls_ order, so an index into placed matches an index into children.
    items.push_back({c->align_, c->visible_, {c->x(), c->y(), c->width(), c->height()}, [c](int &w, int &h) {
                       c->constrainSize(w, h);
                     }});
  }
  const std::vector<Bounds> placed = AlignLayout({client.x(), client.y(), client.width(), client.height()}, items);
  // Children may leave while they are placed (a resize handler freeing one).
  const std::vector<Control *> children = controls_;
  for (size_t i = 0; i < children.size(); ++i) {
    // None and hidden children kept their bounds in the layout and are left alone.
    if (items[i].align == Align::None || !items[i].visible) continue;
    if (std::find(controls_.begin(), controls_.end(), children[i]) == controls_.end()) continue;
    const Bounds &b = placed[i];
    // Only a child whose bounds changed is moved.
    if (b != items[i].bounds) children[i]->setBounds(b.left, b.top, b.width, b.height);
  }
}

void Control::setColor(platform::TColor color) {
  // Setting a color ends inheritance even when the value is the same.
  parentColor_ = false;
  if (color_ == color) return;
  color_ = color;
  colorChanged();
  for (Control *c : controls_) {
    // Children that inherit take the new color and pass it further down themselves.
    if (c->parentColor_) c->parentPropertiesChanged();
  }
}

void Control::setParentColor(bool value) {
  parentColor_ = value;
  // Switching inheritance on copies the parent's current color; switching it off keeps the current
  // color.
  if (value) parentPropertiesChanged();
}

void Control::setControlFont(const Font &font) {
  parentFont_ = false;
  font_ = font;
  QWidget::setFont(toQFont(font_));
  fontChanged();
  for (Control *c : controls_) {
    if (c->parentFont_) c->parentPropertiesChanged();
  }
}

void Control::setParentFont(bool value) {
  parentFont_ = value;
  if (value) parentPropertiesChanged();
}

void Control::parentPropertiesChanged() {
  Control *parent = parentControl();
  if (parent == nullptr) return;
  if (parentColor_ && color_ != parent->color_) {
    color_ = parent->color_;
    colorChanged();
  }
  if (parentFont_ && !(font_ == parent->font_)) {
    font_ = parent->font_;
    QWidget::setFont(toQFont(font_));
    fontChanged();
  }
  // The walk continues through children that inherit either property, reaching grandchildren.
  for (Control *c : controls_) {
    if (c->parentColor_ || c->parentFont_) c->parentPropertiesChanged();
  }
}

void Control::setCaption(const QString &caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  captionChanged();
}

void Control::setHint(const QString &hint) {
  hint_ = hint;
  setToolTip(hint);
}

void Control::setPopupMenu(PopupMenu *menu) {
  // The old menu is unwatched, so its destruction no longer clears the field.
  if (popupMenu_ != nullptr) unwatch(popupMenu_);
  popupMenu_ = menu;
  if (menu != nullptr) watch(menu);
}

void Control::notification(Component *component, Operation operation) {
  // A destroyed popup menu is forgotten, so contextMenuEvent does not use it.
  if (operation == Operation::Remove && component == popupMenu_) popupMenu_ = nullptr;
}

bool Control::canFocus() const {
  if (focusPolicy() == Qt::NoFocus || !isEnabled()) return false;
  // Visibility comes from the visible_ flags up the chain, not Qt's isVisible, so the answer holds
  // before the form is shown.
  for (const Control *c = this; c != nullptr; c = c->parentControl()) {
    if (!c->visible_) return false;
  }
  return true;
}

HWND Control::handle() {
  // During destruction no bridge is created; an existing handle or 0 is returned.
  if (isDestroying()) return bridge_ ? bridge_->handle() : 0;
  if (!bridge_) {
    // The bridge, and with it the handle, is created on the first call.
    bridge_ = std::make_unique<MessageBridge>([this](const platform::WindowMessage &message) -> LRESULT {
      if (isDestroying()) return 0;
      return windowMessage(message);
    });
  }
  return bridge_->handle();
}

void Control::destroyHandle() { bridge_.reset(); }

LRESULT Control::windowMessage(const platform::WindowMessage &) { return 0; }

bool Control::wantsKey(int, Qt::KeyboardModifiers) const { return false; }

bool Control::acceptsFocus() const { return focusPolicy() != Qt::NoFocus; }

bool Control::canHoldFocus() const {
  if (!isEnabled() || !acceptsFocus()) return false;
  for (const Control *c = this; c != nullptr; c = c->parentControl()) {
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::dialogKey(int key, Qt::KeyboardModifiers modifiers) {
  // The copy lets a handler reparent or free children; the first visible child that handles the
  // key stops the walk.
  const std::vector<Control *> children = controls_;
  for (Control *c : children) {
    if (c->visible_ && c->dialogKey(key, modifiers)) return true;
  }
  return false;
}

bool Control::dialogChar(QChar character) {
  const std::vector<Control *> children = controls_;
  for (Control *c : children) {
    if (c->visible_ && c->dialogChar(character)) return true;
  }
  return false;
}

void Control::focusChanged(Control *focused, Control *previous) {
  // A control told of the focus may click itself, and a handler free
  // others: only those still alive hear of it.
  std::vector<QPointer<Control>> children(controls_.begin(), controls_.end());
  for (const QPointer<Control> &c : children) {
    if (!c.isNull() && !c->isDying()) c->focusChanged(focused, previous);
  }
}

void Control::click() {
  // No handler runs once the control or an owner is being destroyed.
  if (OnClick && !isDying()) OnClick(this);
}

void Control::dblClick() {
  if (OnDblClick && !isDying()) OnDblClick(this);
}

void Control::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseDown && !isDying()) OnMouseDown(this, button, shift, x, y);
}

void Control::mouseMove(ShiftState shift, int x, int y) {
  if (OnMouseMove && !isDying()) OnMouseMove(this, shift, x, y);
}

void Control::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseUp && !isDying()) OnMouseUp(this, button, shift, x, y);
}

void Control::paint(QPainter &painter) {
  const QColor c = toQColor(color_);
  // A color that toQColor cannot map leaves the background unpainted.
  if (c.isValid()) painter.fillRect(rect(), c);
}

bool Control::event(QEvent *event) {
  // A handler's exception ends here, inside our own frames.
  try {
    return QWidget::event(event);
  } catch (...) {
    if (Application *app = Application::instance()) {
      app->showException(std::current_exception());
      // Shown and reported as handled; with no application object the exception goes on.
      return true;
    }
    throw;
  }
}

void Control::paintEvent(QPaintEvent *) {
  // Nothing is painted while the control is being destroyed.
  if (isDestroying()) return;
  QPainter painter(this);
  paint(painter);
}

void Control::resizeEvent(QResizeEvent *) {
  if (size() != lastSize_) sizeChanged();
}

void Control::changeEvent(QEvent *event) {
  // A disabled control gets no release: the press it had ends here, so a
  // release after it is enabled again is no click.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) leftDown_ = false;
  // No change handler runs during destruction.
  if (event->type() == QEvent::EnabledChange && !isDestroying()) enabledChanged();
  QWidget::changeEvent(event);
}

void Control::mousePressEvent(QMouseEvent *event) {
  if (!isTrackedButton(event->button())) return;
  // The press is recorded here; a later release makes a click only if this is still set.
  if (event->button() == Qt::LeftButton) leftDown_ = true;
  const QPoint p = event->position().toPoint();
  mouseDown(buttonOf(event->button()), shiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void Control::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  mouseMove(shiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void Control::mouseReleaseEvent(QMouseEvent *event) {
  if (!isTrackedButton(event->button())) return;
  const QPoint p = event->position().toPoint();
  QPointer<Control> self(this);
  mouseUp(buttonOf(event->button()), shiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
  // A mouseUp handler may delete the control, so nothing after it touches members once it is gone.
  if (self.isNull() || event->button() != Qt::LeftButton) return;
  const bool wasDown = std::exchange(leftDown_, false);
  // Press, release and click all need the left button. Pressing, dragging out and releasing
  // outside the rectangle gives no click.
  if (wasDown && clickEvents_ && rect().contains(p)) click();
}

void Control::mouseDoubleClickEvent(QMouseEvent *event) {
  // Without double clicks, or for another button, the second press is handled as a plain press.
  if (!doubleClicks_ || event->button() != Qt::LeftButton) {
    mousePressEvent(event);
    return;
  }
  // Cleared so the release after a double click is not also a click.
  leftDown_ = false;
  const QPoint p = event->position().toPoint();
  QPointer<Control> self(this);
  dblClick();
  if (self.isNull()) return;
  mouseDown(MouseButton::Left, shiftStateOf(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
}

void Control::enterEvent(QEnterEvent *) { mouseEnter(); }

void Control::leaveEvent(QEvent *) { mouseLeave(); }

void Control::contextMenuEvent(QContextMenuEvent *event) {
  if (popupMenu_ == nullptr) {
    // An ignored context-menu event goes on to the parent widget.
    event->ignore();
    return;
  }
  popupMenu_->popup(event->globalPos().x(), event->globalPos().y());
}

}  // namespace ui
