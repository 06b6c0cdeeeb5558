/*
 * Paints what lies beneath and around a skinned control. Beneath it goes the parent's own
 * background, rendered only when painting off-screen. Around it go one or two single-pixel frames,
 * each built from four filled strips.
 */
#include "skin_toolkit/themes/control_backdrop.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include "platform/ui/color.h"

namespace kwo {
namespace {

// A one-pixel frame just inside rect, as the platform frames rectangles.
void frameRect(QPainter &painter, const QRect &rect, const QColor &color) {
  // Example: a rect at (0,0), 10 wide and 5 high, fills row 0, row 4, column 0 and column 9. An
  // invalid colour or an empty rect draws nothing.
  if (!color.isValid() || rect.isEmpty()) return;
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

}  // namespace

void DrawParentBackground(QPainter &painter, const QWidget &control) {
  QWidget *parent = control.parentWidget();
  if (parent == nullptr || !painter.isActive()) return;
  // On a widget the parent's background already shows through.
  if (painter.device() == nullptr || painter.device()->devType() == QInternal::Widget) return;
  painter.save();
  // Shifting by minus the control's position places the parent's origin where the parent's
  // top-left lies relative to the control.
  painter.translate(-control.x(), -control.y());
  painter.setClipRect(QRect(0, 0, parent->width(), parent->height()), Qt::IntersectClip);
  // Only the window background is rendered; without DrawChildren, neither the control nor its
  // siblings are painted. save/restore hands the caller back its own transform and clip.
  parent->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground);
  painter.restore();
}

void DrawWindowBorder(QPainter &painter, const QRect &controlRect, platform::TColor color, platform::TColor innerColor,
                      bool inner) {
  frameRect(painter, controlRect, ui::toQColor(color));
  // The inner frame sits one pixel inside the outer one on every side.
  if (inner) frameRect(painter, controlRect.adjusted(1, 1, -1, -1), ui::toQColor(innerColor));
}

}  // namespace kwo
