/*
 * Places the combo box's drop-down arrow inside its button.
 */
#include "skin_toolkit/rules/combo_logic.h"

namespace kwo {

// y is half the height measured from 0, not from top: button {60, 0, 80, 20} gives (67, 10).
Point ComboArrow(const Rect &button) { return Point{button.left + button.width() / 2 - 3, button.height() / 2}; }

}  // namespace kwo
