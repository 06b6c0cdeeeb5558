#pragma once
// Whether a form's skinned frame draws itself active.
namespace ui {
class Form;
}  // namespace ui

namespace kwo {

// The activity rule on the application's main form, the active window and
// the form's own state (null: no form).
bool IsFormActive(const ui::Form *form);

}  // namespace kwo
