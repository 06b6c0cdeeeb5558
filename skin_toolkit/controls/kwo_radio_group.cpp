/*
 * Check and radio groups keep one item button per line of Items. Any list change adds or deletes
 * buttons at the end, recaptions all of them and lays them out in columns under the caption. Items
 * stay off the tab chain: the group takes Tab focus and hands it to an item. An item leaving by
 * Shift+Tab flags the group, so the group passes focus further back instead of returning it. Item
 * clicks run through itemClick to the group's OnClick, and the radio group derives its index from
 * the items' checked states.
 */
#include "skin_toolkit/controls/kwo_radio_group.h"

#include <QFocusEvent>
#include <QPointer>

#include "skin_toolkit/rules/group_logic.h"

namespace kwo {
namespace {

// Focus a click puts on an item whose TabStop is off.
void focusOnPress(TkwoCheckBox &b, ui::MouseButton button) {
  // Items have TabStop off, so this focuses one only on a left press, when it lacks focus and
  // canHoldFocus allows it.
  if (button == ui::MouseButton::Left && !b.hasFocus() && b.canHoldFocus()) b.setFocus(Qt::MouseFocusReason);
}

}  // namespace

// --- Item buttons ---

TkwoCheckGroupButton::TkwoCheckGroupButton(ui::Component *owner, TkwoCheckGroup *group)
    : TkwoCheckBox(owner), group_(group) {}

void TkwoCheckGroupButton::mouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  // The base press handler can free the button, for example through a click handler, so focus is
  // set only if it still exists.
  QPointer<TkwoCheckGroupButton> self(this);
  TkwoCheckBox::mouseDown(button, shift, x, y);
  if (!self.isNull()) focusOnPress(*this, button);
}

void TkwoCheckGroupButton::focusOutEvent(QFocusEvent *event) {
  // Runs before the base handler, so the flag is already set when focus reaches the group.
  TkwoCheckGroup::itemFocusOut(group_, *event);
  TkwoCheckBox::focusOutEvent(event);
}

TkwoRadioGroupButton::TkwoRadioGroupButton(ui::Component *owner, TkwoCheckGroup *group)
    : TkwoRadioButton(owner), group_(group) {}

bool TkwoRadioGroupButton::wantsFocusRect() const {
  // Only the checked item shows the focus mark, whether focus is on the item or on the group.
  return checked() && (hasFocus() || (group_ != nullptr && group_->hasFocus()));
}

void TkwoRadioGroupButton::toggle() {
  // Ignored unless the group reports isRadioGroup.
  if (group_ != nullptr && group_->isRadioGroup()) TkwoRadioButton::toggle();
}

void TkwoRadioGroupButton::mouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  QPointer<TkwoRadioGroupButton> self(this);
  TkwoRadioButton::mouseDown(button, shift, x, y);
  if (!self.isNull()) focusOnPress(*this, button);
}

void TkwoRadioGroupButton::focusOutEvent(QFocusEvent *event) {
  TkwoCheckGroup::itemFocusOut(group_, *event);
  TkwoRadioButton::focusOutEvent(event);
}

// --- TkwoCheckGroup ---

TkwoCheckGroup::TkwoCheckGroup(ui::Component *owner) : TkwoCustomGroupBox(owner) {
  setFocusPolicy(Qt::TabFocus);
  // Every change to Items rebuilds the buttons.
  items_.OnChange = [this](ui::StringList *) { itemsChanged(); };
  setUIStyle(GetOwnerFormUIStyle(owner));
}

TkwoCheckGroup::~TkwoCheckGroup() {
  beginDestroy();
  // Cleared so no later change to items_ reaches itemsChanged during teardown.
  items_.OnChange = nullptr;
}

TkwoCheckBox *TkwoCheckGroup::button(int index) const {
  if (index < 0 || index >= buttonCount()) return nullptr;
  return buttons_[static_cast<size_t>(index)];
}

TkwoCheckBox *TkwoCheckGroup::createGroupButton() { return new TkwoCheckGroupButton(this, this); }

void TkwoCheckGroup::itemsChanged() {
  if (isDestroying()) return;
  bool created = false;
  // Buttons are only appended, so existing ones keep their state; 2 buttons and 4 lines create 2
  // more.
  while (buttonCount() < items_.count()) {
    TkwoCheckBox *b = createGroupButton();
    b->setParentControl(this);
    b->setControlFont(controlFont());
    b->setAutoSize(true);
    b->setLook(uiStyle_, fileTheme());
    b->setTransparent(transparent());
    b->setParentColor(true);
    // Off the tab chain (the group hands the focus on), but a click
    // focuses an item.
    b->setTabStop(false);
    b->setFocusPolicy(Qt::ClickFocus);
    b->OnClick = [this](ui::Control *) { itemClick(); };
    b->setCursor(cursor_);
    buttons_.push_back(b);
    created = true;
  }
  // Surplus buttons are deleted from the end, together with their checked state.
  while (buttonCount() > items_.count()) {
    TkwoCheckBox *last = buttons_.back();
    buttons_.pop_back();
    delete last;
  }
  // Captions are reassigned by position, so a line inserted in the middle shifts captions across
  // existing buttons.
  for (int i = 0; i < buttonCount(); ++i) {
    buttons_[static_cast<size_t>(i)]->setCaption(items_.string(i));
    buttons_[static_cast<size_t>(i)]->setAutoSize(true);
  }
  layoutItems();
  if (created) {
    // The new buttons take the group's transparency, and all repaint.
    const bool t = transparent();
    // Turning transparency off and back on runs setTransparent on every button, the new ones
    // included, and repaints.
    setTransparent(!t);
    setTransparent(t);
  }
}

void TkwoCheckGroup::layoutItems() {
  if (buttons_.empty() || isDestroying()) return;
  const QRect r = rect();
  // Right and bottom become exclusive edges: a 185x105 group gives 0,0,185,105.
  const Rect client{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  const Rect area = GroupItemArea(client, FontPixelHeight(controlFont().size, controlFont().height), topMargin_);
  const std::vector<Point> at = GroupItemPositions(buttonCount(), columns_, width(), area);
  // Stops at the shorter of the two lists; only the position changes, and each button keeps its
  // AutoSize size.
  for (size_t i = 0; i < buttons_.size() && i < at.size(); ++i) {
    TkwoCheckBox *b = buttons_[i];
    b->setBounds(at[i].x, at[i].y, b->width(), b->height());
  }
}

void TkwoCheckGroup::setColumns(int value) {
  // Negative values are ignored, while 0 is passed on to the layout as it is.
  if (value < 0) return;
  columns_ = value;
  layoutItems();
}

void TkwoCheckGroup::setTopMargin(int value) {
  if (value < 0) return;
  topMargin_ = value;
  layoutItems();
}

void TkwoCheckGroup::setItemCursor(Qt::CursorShape shape) {
  for (TkwoCheckBox *b : buttons_) b->setCursor(shape);
  // Stored so buttons created later take the same cursor.
  cursor_ = shape;
}

void TkwoCheckGroup::setFontColor(platform::TColor color) {
  ui::Font f = controlFont();
  f.color = color;
  setControlFont(f);
}

void TkwoCheckGroup::setTransparent(bool value) {
  TkwoCustomGroupBox::setTransparent(value);
  for (TkwoCheckBox *b : buttons_) b->setTransparent(value);
}

void TkwoCheckGroup::applyTheme(TkwoUIStyle style) {
  TkwoCustomGroupBox::applyTheme(style);
  for (TkwoCheckBox *b : buttons_) {
    b->setLook(style, fileTheme());
    b->setColor(color());
    b->setCursor(cursor_);
    b->setTransparent(transparent());
  }
}

void TkwoCheckGroup::fontChanged() {
  TkwoCustomGroupBox::fontChanged();
  for (TkwoCheckBox *b : buttons_) b->setControlFont(controlFont());
  layoutItems();
}

void TkwoCheckGroup::resized() {
  TkwoCustomGroupBox::resized();
  layoutItems();
}

void TkwoCheckGroup::itemClick() {
  if (isDying()) return;
  QPointer<TkwoCheckGroup> self(this);
  itemClicked();
  // itemClicked still runs while loading, but OnClick does not; the QPointer catches a group freed
  // by itemClicked.
  if (self.isNull() || isLoading()) return;
  if (OnClick) OnClick(this);
}

void TkwoCheckGroup::click() { itemClick(); }

void TkwoCheckGroup::itemFocusOut(TkwoCheckGroup *group, const QFocusEvent &event) {
  // Static and null-tolerant, because items may have no group.
  if (group != nullptr && event.reason() == Qt::BacktabFocusReason) group->backtabFromItem_ = true;
}

void TkwoCheckGroup::focusItem() {
  // The plain check group always focuses its first item.
  if (buttons_.empty() || !buttons_.front()->canHoldFocus()) return;
  buttons_.front()->setFocus(Qt::TabFocusReason);
}

void TkwoCheckGroup::focusInEvent(QFocusEvent *event) {
  TkwoCustomGroupBox::focusInEvent(event);
  const bool passOver = event->reason() == Qt::BacktabFocusReason && backtabFromItem_;
  // Cleared on every focus-in, so a stale flag cannot skip the group later.
  backtabFromItem_ = false;
  if (passOver) {
    // Shift+Tab from an item goes on to the control before the group.
    focusNextPrevChild(false);
    return;
  }
  focusItem();
}

// --- TkwoRadioGroup ---

TkwoRadioGroup::TkwoRadioGroup(ui::Component *owner) : TkwoCheckGroup(owner) { setUIStyle(GetOwnerFormUIStyle(owner)); }

TkwoCheckBox *TkwoRadioGroup::createGroupButton() { return new TkwoRadioGroupButton(this, this); }

int TkwoRadioGroup::itemIndex() const {
  for (int i = 0; i < buttonCount(); ++i) {
    // The first checked button wins; with none checked the result is -1.
    if (button(i)->checked()) return i;
  }
  return -1;
}

void TkwoRadioGroup::setItemIndex(int index) {
  // The range is checked against the lines; if the buttons lag behind, button() returns null and
  // nothing is set.
  if (index < -1 || index >= items().count()) return;
  if (index == -1) {
    for (int i = 0; i < buttonCount(); ++i) button(i)->setChecked(false);
    return;
  }
  if (TkwoCheckBox *b = button(index)) b->setChecked(true);
}

void TkwoRadioGroup::focusItem() {
  const int i = itemIndex();
  // With no checked item, focus stays on the group itself.
  if (i < 0) return;
  TkwoCheckBox *b = button(i);
  if (b->canHoldFocus()) b->setFocus(Qt::TabFocusReason);
}

}  // namespace kwo
