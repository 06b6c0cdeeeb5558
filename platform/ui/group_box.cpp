/*
 * A group box shows its caption as the frame title and keeps its client area clear of it. A radio
 * group adds one radio button per item to an exclusive button group, using the item index as the
 * button id. A click therefore writes the index straight into itemIndex_ and runs OnClick.
 * setItems rebuilds the buttons, and setItemIndex checks or clears them. layoutButtons places them
 * in the client area after each rebuild, column change or resize.
 */
#include "platform/ui/group_box.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {

// Neither the control nor its hosted widget takes the keyboard focus, and there is no focus proxy.
// The default size is 185 by 105.
GroupBox::GroupBox(Component *owner) : Hosted(owner) {
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(nullptr);
  widget()->setFocusPolicy(Qt::NoFocus);
  setBounds(0, 0, 185, 105);
}

// The client area is inset 3 pixels on the left, right and bottom, and lies below the caption at
// the top. A font 13 pixels high gives a top inset of 15.
void GroupBox::adjustClientRect(QRect &rect) const {
  const int captionHeight = QFontMetrics(font()).height();
  rect.adjust(3, captionHeight + 2, -3, -3);
}

void GroupBox::captionChanged() {
  widget()->setTitle(caption());
  Control::captionChanged();
}

RadioGroup::RadioGroup(Component *owner) : GroupBox(owner) {
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // OnClick does not run while the form is loading or dying.
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    itemIndex_ = id;
    if (!isLoading() && !isDying() && OnClick) OnClick(this);
  });
}

QString RadioGroup::item(int index) const {
  if (index < 0 || index >= itemCount()) return {};
  return items_[index];
}

void RadioGroup::setItems(const QStringList &items) {
  for (QRadioButton *b : buttons_) delete b;
  buttons_.clear();
  items_ = items;
  for (int i = 0; i < itemCount(); ++i) {
    auto *b = new QRadioButton(items_[i], widget());
    group_->addButton(b, i);
    b->show();
    buttons_.push_back(b);
  }
  // New buttons start unchecked. An index that still fits is checked again; one beyond the new
  // items becomes -1.
  if (itemIndex_ >= itemCount()) itemIndex_ = -1;
  setItemIndex(itemIndex_);
  layoutButtons();
}

void RadioGroup::setItem(int index, const QString &text) {
  if (index < 0 || index >= itemCount()) return;
  items_[index] = text;
  buttons_[static_cast<size_t>(index)]->setText(text);
}

void RadioGroup::setColumns(int value) {
  columns_ = value;
  layoutButtons();
}

void RadioGroup::setItemIndex(int index) {
  if (index < -1 || index >= itemCount()) return;
  itemIndex_ = index;
  const QSignalBlocker quiet(group_);
  if (index >= 0) {
    buttons_[static_cast<size_t>(index)]->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked: lift the rule to clear it.
  group_->setExclusive(false);
  for (QRadioButton *b : buttons_) b->setChecked(false);
  group_->setExclusive(true);
}

QRadioButton *RadioGroup::button(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return buttons_[static_cast<size_t>(index)];
}

void RadioGroup::resized() {
  GroupBox::resized();
  layoutButtons();
}

void RadioGroup::layoutButtons() {
  if (buttons_.empty()) return;
  const int cols = std::max(columns_, 1);
  // Buttons fill column by column. 5 items in 2 columns give 3 rows: items 0 to 2 go in the first
  // column, 3 and 4 in the second. Columns below 1 count as 1.
  const int rows = (itemCount() + cols - 1) / cols;
  const QRect area = clientRect();
  const int colWidth = std::max(area.width() / cols, 1);
  const int rowHeight = std::max(area.height() / std::max(rows, 1), 1);
  for (int i = 0; i < itemCount(); ++i) {
    const int col = i / rows;
    const int row = i % rows;
    buttons_[static_cast<size_t>(i)]->setGeometry(area.left() + col * colWidth, area.top() + row * rowHeight, colWidth,
                                                  rowHeight);
  }
}

}  // namespace ui
