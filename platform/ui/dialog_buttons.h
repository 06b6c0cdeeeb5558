#pragma once
// The OK and Cancel buttons of a dialog whose buttons carry no Default or
// Cancel of their own (windowless ones).
#include <functional>

#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace ui {

// Makes ok the form's default control and cancel its cancel control, so
// Enter and Escape click them, and runs onOk and onCancel on their clicks.
void SetDialogButtons(Form &form, Control &ok, Control &cancel, std::function<void()> onOk,
                      std::function<void()> onCancel);

}  // namespace ui
