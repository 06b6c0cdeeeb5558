#pragma once
// What a skinned control draws under and round its face: the parent's
// background under a transparent control, and the border round its whole
// rectangle.
#include <QRect>

#include "platform/tcolor.h"

class QPainter;
class QWidget;

namespace kwo {

// Paints the parent's background under the control. Painting on the widget
// itself nothing is drawn (the parent's background already shows through);
// into an off-screen image the parent renders its own background, without
// children, moved by the control's position.
void DrawParentBackground(QPainter &painter, const QWidget &control);

// A one-pixel frame round the control's whole rectangle and, when inner is
// set, a second one inside it. The control keeps a margin for it. A colour
// that names none (clNone) draws no frame.
void DrawWindowBorder(QPainter &painter, const QRect &controlRect, platform::TColor color, platform::TColor innerColor,
                      bool inner);

}  // namespace kwo
