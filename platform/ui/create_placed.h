#pragma once
// A new control of owner's, put on parent at the given bounds: the step every
// window's construction starts each of its controls with.
#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace ui {

// The parent comes first, so the bounds are set where the control stays
// (a parent that arranges its children lays it out with them at once). A
// null parent leaves the control without one, placed for a parent given
// later.
template <class T>
T *CreatePlaced(Component *owner, Control *parent, int left, int top, int width, int height) {
  auto *control = new T(owner);
  control->setParentControl(parent);
  control->setBounds(left, top, width, height);
  return control;
}

}  // namespace ui
