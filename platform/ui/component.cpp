/*
 * Builds an ownership tree of components. Each component registers with its owner when
 * constructed, and an owner deletes the objects of its owned components when destroyed. Watches
 * connect to another component's destroyed signal and report it through notification as Remove.
 * LoadingGuard counts nested loading and calls loaded() on the owned components and the root once
 * the outermost load ends.
 */
#include "platform/ui/component.h"

#include <algorithm>

namespace ui {

Component::Component(Component *owner) : owner_(owner) {
  // The owner hears of the child through notification(child, Insert) while the child is still
  // being constructed.
  if (owner_ != nullptr) owner_->insertComponent(this);
}

Component::~Component() {
  // Watches are cut first, so no destroyed signal reaches notification during teardown.
  beginDestroy();
  destroyComponents();
  if (owner_ != nullptr) owner_->removeComponent(this);
}

void Component::beginDestroy() {
  destroying_ = true;
  for (Watch &w : watches_) QObject::disconnect(w.connection);
  watches_.clear();
}

void Component::destroyComponents() {
  // Owned components may take others with them (a control's Qt children),
  // and those leave the list themselves, so the list is read afresh each time.
  while (!components_.empty()) {
    Component *last = components_.back();
    components_.pop_back();
    // With owner_ cleared, the child's destructor does not look for itself in this list again.
    last->owner_ = nullptr;
    // Deleting the QObject is what destroys the component.
    delete last->object();
  }
}

void Component::setName(const QString &name) {
  name_ = name;
  object()->setObjectName(name);
}

bool Component::isLoading() const {
  for (const Component *c = this; c != nullptr; c = c->owner_) {
    if (c->loading_ > 0) return true;
  }
  return false;
}

bool Component::isDying() const {
  for (const Component *c = this; c != nullptr; c = c->owner_) {
    if (c->destroying_) return true;
  }
  return false;
}

void Component::watch(Component *other) {
  // A duplicate watch is ignored, and none is added once destruction has begun.
  if (other == nullptr || other == this || destroying_) return;
  for (const Watch &w : watches_) {
    if (w.target == other) return;
  }
  QObject *self = object();
  // Using self as the context ends the connection if this component's object is destroyed first.
  auto connection = QObject::connect(other->object(), &QObject::destroyed, self, [this, other] {
    unwatch(other);
    // The stale entry is removed before notifying; a component being destroyed is not notified.
    if (!destroying_) notification(other, Operation::Remove);
  });
  watches_.push_back({other, connection});
}

void Component::unwatch(Component *other) {
  auto it = std::find_if(watches_.begin(), watches_.end(), [other](const Watch &w) { return w.target == other; });
  if (it == watches_.end()) return;
  QObject::disconnect(it->connection);
  watches_.erase(it);
}

void Component::notification(Component *, Operation) {}

void Component::insertComponent(Component *child) {
  components_.push_back(child);
  notification(child, Operation::Insert);
}

void Component::removeComponent(Component *child) {
  auto it = std::find(components_.begin(), components_.end(), child);
  if (it != components_.end()) components_.erase(it);
}

LoadingGuard::LoadingGuard(Component &root) : root_(root) { ++root_.loading_; }

LoadingGuard::~LoadingGuard() {
  --root_.loading_;
  // Only the outermost guard finishes the load; an owner still loading also defers it.
  if (root_.isLoading()) return;
  // Components may add others while they finish loading; visit a copy.
  std::vector<Component *> owned = root_.components_;
  for (Component *c : owned) {
    const auto &now = root_.components_;
    // A component removed while others finish loading gets no loaded() call.
    if (std::find(now.begin(), now.end(), c) != now.end()) c->loaded();
  }
  // The root is told last, after everything it owns.
  root_.loaded();
}

NonVisualComponent::NonVisualComponent(Component *owner) : Component(owner) {}

// Running beginDestroy here, before the derived part is gone, stops watch callbacks from reaching
// notification.
NonVisualComponent::~NonVisualComponent() { beginDestroy(); }

}  // namespace ui
