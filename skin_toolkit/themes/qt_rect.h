#pragma once
// The rules' rectangles (right and bottom edges outside) as Qt's.
#include <QRect>

#include "skin_toolkit/rules/geometry.h"

namespace kwo {

inline QRect toQRect(const Rect &r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace kwo
