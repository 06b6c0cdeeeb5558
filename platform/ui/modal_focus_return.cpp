#include "platform/ui/modal_focus_return.h"

#include <QApplication>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

namespace {

// The window the focus goes back to: the active one, else the main form.
QWidget *ReturnWindow() {
  if (QWidget *active = QApplication::activeWindow()) return active;
  Application *app = Application::instance();
  return app != nullptr ? app->mainForm() : nullptr;
}

}  // namespace

ModalFocusReturn::ModalFocusReturn()
    : window_(ReturnWindow()), focus_(window_ != nullptr ? window_->focusWidget() : nullptr) {}

ModalFocusReturn::~ModalFocusReturn() {
  QWidget *window = window_.data();
  if (window == nullptr || !window->isVisible()) return;
  // The modal window may still count as active until the platform reports
  // that it hid; any other shown window that is active keeps the focus.
  QWidget *active = QApplication::activeWindow();
  if (active != nullptr && active != window && active->isVisible()) return;
  if (active != window) window->activateWindow();
  QWidget *focus = focus_.data();
  if (focus != nullptr && focus->window() == window) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui
