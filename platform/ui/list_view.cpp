/*
 * Shows captioned items as icons in a QListWidget that fills the control. Beside the widget it
 * keeps its own vector of captions and image indices, one entry per widget row. Icons come from an
 * image list the control watches; a removal notification for that list blanks every icon.
 * updating_ blocks the widget's row signal during changes made here, and selectionChanged alone
 * stores itemIndex_ and fires OnChange.
 */
#include "platform/ui/list_view.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "platform/ui/image_list.h"

namespace ui {

ListView::ListView(Component *owner) : Control(owner) {
  list_ = new QListWidget(this);
  list_->setViewMode(QListView::IconMode);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!updating_) selectionChanged(row);
  });
  setBounds(0, 0, 121, 97);
}

ListView::~ListView() { beginDestroy(); }

void ListView::setLargeImages(ImageList *images) {
  // Stops watching the old list, so its later removal is no longer reported to this control.
  if (largeImages_ != nullptr) unwatch(largeImages_);
  largeImages_ = images;
  if (images != nullptr) {
    watch(images);
    // The icon size follows the cell size of the new image list.
    list_->setIconSize(QSize(images->width(), images->height()));
  }
  refreshIcons();
}

void ListView::notification(Component *component, Operation operation) {
  Control::notification(component, operation);
  if (operation == Operation::Remove && component == largeImages_) {
    largeImages_ = nullptr;
    refreshIcons();
  }
}

void ListView::refreshIcons() {
  // The loop is bounded by both counts, so neither items_ nor the widget's rows is indexed past
  // its end.
  for (int i = 0; i < itemCount() && i < list_->count(); ++i) {
    const QPixmap picture =
        largeImages_ != nullptr ? largeImages_->image(items_[static_cast<size_t>(i)].imageIndex) : QPixmap();
    list_->item(i)->setIcon(QIcon(picture));
  }
}

ListItem ListView::item(int index) const {
  if (index < 0 || index >= itemCount()) return {};
  return items_[static_cast<size_t>(index)];
}

int ListView::addItem(const QString &caption, int imageIndex) {
  items_.push_back({caption, imageIndex});
  // The flag keeps any row signal raised while the row is created from reaching selectionChanged.
  updating_ = true;
  auto *entry = new QListWidgetItem(caption, list_);
  if (largeImages_ != nullptr) entry->setIcon(QIcon(largeImages_->image(imageIndex)));
  updating_ = false;
  return itemCount() - 1;
}

void ListView::clearItems() {
  updating_ = true;
  list_->clear();
  updating_ = false;
  items_.clear();
  // The widget's signal was blocked while it cleared, so the empty selection is reported here.
  selectionChanged(-1);
}

void ListView::setItemIndex(int index) {
  // Anything below -1 or past the last item means no selection.
  if (index < -1 || index >= itemCount()) index = -1;
  updating_ = true;
  list_->setCurrentRow(index);
  updating_ = false;
  // Reported directly because the signal was blocked; selectionChanged drops it if the index did
  // not change.
  selectionChanged(index);
}

void ListView::selectionChanged(int index) {
  // OnChange fires only on a real change, and never while the control is loading or dying.
  if (index == itemIndex_) return;
  itemIndex_ = index;
  if (OnChange && !isLoading() && !isDying()) OnChange(this, index);
}

}  // namespace ui
