#pragma once
// Skin pictures painted over a control's rectangle: tiled, stretched in
// three parts, or as a nine-grid face.
#include <QImage>
#include <QRect>

class QPainter;

namespace kwo {

// Tiles the picture from the painter's origin until the rectangle's size is
// covered; a picture of zero size draws nothing.
void TileDraw(QPainter &painter, const QImage &picture, const QRect &rect);

// Three equal frames: the first at the left, the last at the right, both
// keyed (on the top-left pixel when transparent, else magenta), the middle
// one stretched between them (nearest neighbour) and drawn opaque.
void DrawThreePartStretch(QPainter &painter, const QImage &picture, const QRect &rect, bool transparent);

// Draws the nine-grid face of the picture over the target rectangle, which
// starts at the painter's origin: corners copied (keyed on magenta when
// masked), edges and centre stretched (nearest neighbour) with magenta
// transparent. Nothing is drawn outside the face.
void DrawNineGrid(const QImage &source, QPainter &painter, const QRect &target, bool masked);

}  // namespace kwo
