/*
 * Hosts forms as frameless sub-windows of a QMdiArea. Each form records its host and its
 * sub-window, and isChild uses these to tell live children from released or dying ones. Commands
 * such as maximize, cascade and tile act on the area and then notify the registered hooks. Hooks
 * and clients keep lists of each other, and each side erases itself from the other's list when
 * destroyed. Activation changes become MdiChildEvents, sent first to the form that lost activation
 * and then to the one that gained it. An event filter passes each sub-window's state changes on to
 * its form.
 */
#include "platform/ui/mdi_client.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <algorithm>

#include "platform/ui/form.h"

namespace ui {

MdiChildEvent::MdiChildEvent(Kind kind, Form *activated) : QEvent(eventType()), kind_(kind), activated_(activated) {}

QEvent::Type MdiChildEvent::eventType() {
  // The type is registered on the first call only, so every MdiChildEvent shares it.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

MdiClientHook::~MdiClientHook() {
  // The list is taken out before it is walked, so each client drops this hook and no client keeps
  // a pointer back to it.
  for (MdiClient *client : std::exchange(hookedClients_, {})) std::erase(client->hooks_, this);
}

MdiClient::MdiClient(Component *owner) : WidgetHost(owner, new QMdiArea) {
  area()->setActivationOrder(QMdiArea::StackingOrder);
  connect(area(), &QMdiArea::subWindowActivated, this, &MdiClient::subWindowActivated);
}

MdiClient::~MdiClient() {
  beginDestroy();
  for (MdiClientHook *hook : std::exchange(hooks_, {})) std::erase(hook->hookedClients_, this);
  // The children outlive their client as forms of their own.
  for (QMdiSubWindow *window : area()->subWindowList()) {
    // Each form is released from the area before the area goes away with the client.
    if (auto *child = qobject_cast<Form *>(window->widget())) release(*child);
  }
}

QMdiSubWindow *MdiClient::adopt(Form &child) {
  auto *window = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
  // The sub-window must survive a close, because release deletes it.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->setOption(QMdiSubWindow::RubberBandResize, false);
  // The form's bounds are read before it is placed in the sub-window and are then given to the
  // sub-window once it is in the area.
  const QRect bounds = child.geometry();
  window->setWidget(&child);
  area()->addSubWindow(window, Qt::FramelessWindowHint);
  window->setGeometry(bounds);
  // The filter is what lets eventFilter see this sub-window's state changes.
  window->installEventFilter(this);
  return window;
}

void MdiClient::release(Form &child) {
  // Both pointers are cleared first, so isChild is false from here on, even for a form that had no
  // sub-window.
  QMdiSubWindow *window = child.subWindow_;
  child.subWindow_ = nullptr;
  child.mdiHost_ = nullptr;
  if (window == nullptr) return;
  {
    Control::KeepVisibleFlag keep(child);
    child.QWidget::setParent(nullptr);
  }
  // Forgetting the form here keeps subWindowActivated from sending it a lost-activation event
  // later.
  if (lastActive_ == &child) lastActive_ = nullptr;
  // The form has already left the sub-window, so deleting the sub-window leaves the form alive.
  delete window;
}

bool MdiClient::isChild(const Form *form) const {
  // A form counts as a child only while it is hosted here, holds a sub-window and is not dying.
  return form != nullptr && !form->isDying() && form->mdiHost_ == this && form->subWindow_ != nullptr;
}

Form *MdiClient::activeMDIChild() const {
  QMdiSubWindow *window = area()->currentSubWindow();
  auto *child = window != nullptr ? qobject_cast<Form *>(window->widget()) : nullptr;
  return isChild(child) ? child : nullptr;
}

std::vector<Form *> MdiClient::mdiChildren() const {
  std::vector<Form *> children;
  const QList<QMdiSubWindow *> windows = area()->subWindowList(QMdiArea::StackingOrder);
  // The list runs from the bottom of the stack up.
  for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
    auto *child = qobject_cast<Form *>((*it)->widget());
    if (isChild(child)) children.push_back(child);
  }
  return children;
}

void MdiClient::activateChild(Form *child) {
  if (isChild(child)) area()->setActiveSubWindow(child->subWindow_);
}

void MdiClient::maximizeChild(Form *child) {
  // The hooks run even when child is not a child, and they get the pointer as it was passed.
  if (isChild(child)) child->setWindowState(WindowState::Maximized);
  runHooks(MdiCommand::Maximize, child);
}

void MdiClient::restoreChild(Form *child) {
  if (isChild(child)) child->setWindowState(WindowState::Normal);
  runHooks(MdiCommand::Restore, child);
}

void MdiClient::cascade() {
  area()->cascadeSubWindows();
  runHooks(MdiCommand::Cascade, nullptr);
}

void MdiClient::tile(bool vertical) {
  // tileSubWindows takes no direction, so the direction reaches only the hooks.
  area()->tileSubWindows();
  runHooks(vertical ? MdiCommand::TileVertical : MdiCommand::TileHorizontal, nullptr);
}

void MdiClient::refreshMenu() { runHooks(MdiCommand::RefreshMenu, activeMDIChild()); }

void MdiClient::addHook(MdiClientHook *hook) {
  // Null hooks and duplicates are ignored, and so is a hook added while the client is dying.
  if (hook == nullptr || isDying() || std::ranges::find(hooks_, hook) != hooks_.end()) return;
  hooks_.push_back(hook);
  hook->hookedClients_.push_back(this);
}

void MdiClient::removeHook(MdiClientHook *hook) {
  if (hook == nullptr) return;
  std::erase(hooks_, hook);
  std::erase(hook->hookedClients_, this);
}

void MdiClient::runHooks(MdiCommand command, Form *child) {
  if (isDying()) return;
  QPointer<MdiClient> self(this);
  // A hook may remove itself or another one, or free the client, as it runs.
  const std::vector<MdiClientHook *> hooks = hooks_;
  for (MdiClientHook *hook : hooks) {
    // The pass stops once the client has been freed or has started dying.
    if (self.isNull() || isDying()) break;
    // A hook removed earlier in this pass is skipped.
    if (std::ranges::find(hooks_, hook) == hooks_.end()) continue;
    hook->mdiCommand(*this, command, child);
  }
}

bool MdiClient::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::WindowStateChange && !isDying()) {
    auto *window = qobject_cast<QMdiSubWindow *>(watched);
    auto *child = window != nullptr ? qobject_cast<Form *>(window->widget()) : nullptr;
    // The state is passed on only while the sub-window is still the form's own.
    if (isChild(child) && child->subWindow_ == window) child->mdiWindowStateChanged(window->windowState());
  }
  return WidgetHost::eventFilter(watched, event);
}

void MdiClient::subWindowActivated(QMdiSubWindow *window) {
  if (isDying()) return;
  auto *now = window != nullptr ? qobject_cast<Form *>(window->widget()) : nullptr;
  if (!isChild(now)) now = nullptr;
  // Both forms are held through guarded pointers, because handling the first event may delete
  // either of them.
  QPointer<Form> before = lastActive_;
  // Activating the same child again does nothing, and so does moving between two sub-windows that
  // hold no child.
  if (before == now) return;
  lastActive_ = now;
  QPointer<Form> guard(now);
  if (!before.isNull() && isChild(before)) {
    // Both events carry the newly active form, which is null when none is active.
    MdiChildEvent lost(MdiChildEvent::Activate, now);
    QCoreApplication::sendEvent(before, &lost);
  }
  if (!guard.isNull() && isChild(guard)) {
    MdiChildEvent gained(MdiChildEvent::Activate, guard);
    QCoreApplication::sendEvent(guard, &gained);
  }
}

}  // namespace ui
