#include "platform/ui/modal_focus_return.h"

#include <QApplication>

namespace ui {

ModalFocusReturn::ModalFocusReturn()
    : window_(QApplication::activeWindow()), focus_(window_ != nullptr ? window_->focusWidget() : nullptr) {}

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
