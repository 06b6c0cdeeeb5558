#pragma once
// A new control of owner's, put on parent at the given bounds: the step every
// window's construction starts each of its controls with.
#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace ui {

// The parent comes first: the control takes on its parent's font and colour
// before it gets its bounds, so the bounds given are the ones it keeps (an
// autosizing label put on a parent with another font would size itself to
// that font over bounds set earlier). Nothing else depends on the order: an
// aligned control or one on a parent that arranges its children is placed
// by the parent at once either way, and the inner widget of an edit or a
// button, laid out by Qt, takes the bounds when the form is first shown or
// grabbed. A null parent leaves the control without one, placed for a
// parent given later.
template <class T>
T *CreatePlaced(Component *owner, Control *parent, int left, int top, int width, int height) {
  auto *control = new T(owner);
  control->setParentControl(parent);
  control->setBounds(left, top, width, height);
  return control;
}

}  // namespace ui
