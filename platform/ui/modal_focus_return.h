#pragma once
// Gives the keyboard focus back after a modal window. Without a window
// manager nothing moves the focus when a modal top-level hides: it is left
// on the root window, and no key reaches the program until a click. Made
// before the modal window opens, this remembers the active window and its
// focused widget, and makes both active again once it goes out of scope
// after the modal window closed. Where no window was active (a main window
// shown without a window manager is never activated), the application's
// main form takes the focus instead, so the keys reach the program again.
#include <QPointer>
#include <QWidget>

namespace ui {

class ModalFocusReturn {
 public:
  ModalFocusReturn();
  // Activates the remembered window and focuses its widget again, when the
  // window is still there and shown and no other shown window became active
  // meanwhile (a window manager may already have done the same).
  ~ModalFocusReturn();
  ModalFocusReturn(const ModalFocusReturn &) = delete;
  ModalFocusReturn &operator=(const ModalFocusReturn &) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace ui
