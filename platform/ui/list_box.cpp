/*
 * Wraps a single-selection QListWidget inside a host widget. Its index-taking methods ignore,
 * clamp or clear an index that is out of range instead of passing it on. The list is inset from
 * the host's rect by the border width and is placed again whenever that width or the host's size
 * changes. The host's colour becomes the list's base palette colour.
 */
#include "platform/ui/list_box.h"

#include <QPalette>
#include <algorithm>

#include "platform/ui/color.h"

namespace ui {

ListBox::ListBox(Component *owner) : WidgetHost(owner, new QListWidget) {
  setColor(platform::clWindow);
  widget()->setSelectionMode(QAbstractItemView::SingleSelection);
  setBounds(0, 0, 121, 97);
}

QString ListBox::item(int index) const {
  // An index outside 0..count()-1 yields an empty string and never reaches the widget.
  const QListWidgetItem *i = index >= 0 && index < count() ? widget()->item(index) : nullptr;
  return i != nullptr ? i->text() : QString();
}

void ListBox::addItem(const QString &text) { widget()->addItem(text); }

// Clamping turns a position past the end into an append. With 3 items, index 10 inserts at 3 and
// index -2 inserts at 0.
void ListBox::insertItem(int index, const QString &text) { widget()->insertItem(std::clamp(index, 0, count()), text); }

void ListBox::deleteItem(int index) {
  if (index < 0 || index >= count()) return;
  // takeItem detaches the item and gives ownership back to the caller, so it has to be deleted
  // here.
  delete widget()->takeItem(index);
}

void ListBox::clear() { widget()->clear(); }

// Any out-of-range index clears the current row by setting it to -1.
void ListBox::setItemIndex(int index) { widget()->setCurrentRow(index >= 0 && index < count() ? index : -1); }

void ListBox::setBorderWidth(int value) {
  // A negative width is stored as 0, so the inset never grows the list past the host.
  borderWidth_ = std::max(value, 0);
  placeList();
  update();
}

void ListBox::setBorderSingle(bool value) {
  borderSingle_ = value;
  widget()->setFrameShape(value ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ListBox::placeList() {
  const int b = borderWidth_;
  // With border 2 on a 121x97 host, the list sits at (2,2) with size 117x93.
  widget()->setGeometry(rect().adjusted(b, b, -b, -b));
}

void ListBox::resized() {
  WidgetHost::resized();
  placeList();
}

void ListBox::colorChanged() {
  QPalette p = widget()->palette();
  const QColor c = toQColor(color());
  // An invalid colour leaves the list's base colour unchanged, but the host is still notified.
  if (c.isValid()) p.setColor(QPalette::Base, c);
  widget()->setPalette(p);
  WidgetHost::colorChanged();
}

}  // namespace ui
