/*
 * Shows a modal QMessageBox built from Windows-style flags and returns the ID of the button that
 * was pressed. When a replacement function is set, that function answers instead and no box
 * appears. setMessageBoxFunction swaps the replacement and hands back the one it held before.
 */
#include "platform/ui/message_box.h"

#include <QMessageBox>
#include <utility>
#include <vector>

#include "platform/ui/modal_focus_return.h"

namespace ui {
namespace {

MessageBoxFunction &replacement() {
  // The function starts empty, and an empty function means the real box is shown.
  static MessageBoxFunction function;
  return function;
}

int showRealBox(const QString &text, const QString &caption, int flags) {
  const ModalFocusReturn focusReturn;  // ends after the box
  QMessageBox box;
  box.setWindowTitle(caption);
  box.setText(text);
  // The high four bits pick the icon; any other value shows no icon.
  switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int answer;
  };
  std::vector<Choice> choices;
  // The low four bits pick the button set; any other value gives OK alone.
  switch (flags & 0x0F) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (const Choice &c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  // exec returns the StandardButton that ends the box, which is matched back to its answer below.
  const int chosen = box.exec();
  for (const Choice &c : choices) {
    if (c.button == chosen) return c.answer;
  }
  // A result that matches no button is reported as IDCANCEL.
  return IDCANCEL;
}

}  // namespace

int messageBox(const QString &text, const QString &caption, int flags) {
  if (replacement()) return replacement()(text, caption, flags);
  return showRealBox(text, caption, flags);
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function) {
  // The old function is returned so the caller can put it back; setting an empty one brings back
  // the real box.
  return std::exchange(replacement(), std::move(function));
}

}  // namespace ui
