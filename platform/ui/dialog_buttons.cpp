/*
 * Moves each callback into its control's click handler, where an empty one makes the click do
 * nothing, then registers the pair as the form's default and cancel controls.
 */
#include "platform/ui/dialog_buttons.h"

#include <utility>

namespace ui {

void SetDialogButtons(Form &form, Control &ok, Control &cancel, std::function<void()> onOk,
                      std::function<void()> onCancel) {
  ok.OnClick = [onOk = std::move(onOk)](Control *) {
    if (onOk) onOk();
  };
  cancel.OnClick = [onCancel = std::move(onCancel)](Control *) {
    if (onCancel) onCancel();
  };
  form.setDefaultControl(&ok);
  form.setCancelControl(&cancel);
}

}  // namespace ui
