/*
 * A small toolbar button that draws a glyph and outlines itself while the mouse is over it.
 * setGlyph keeps the glyph and a keyed copy of it, and paint draws that copy. Mouse enter, leave
 * and move all set the hot flag through setHot, which repaints only when the flag changes.
 * Disabling or hiding the button clears the flag.
 */
#include "skin_toolkit/controls/speed_button.h"

#include <QPainter>
#include <QPointer>

#include "platform/ui/color.h"
#include "skin_toolkit/themes/picture_transforms.h"

namespace kwo {

TkwoToolBarSpeedButton::TkwoToolBarSpeedButton(ui::Component *owner) : ui::Control(owner) {
  setColor(platform::clBtnFace);
  // It fills itself with its Color.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setBounds(0, 0, 18, 18);
}

void TkwoToolBarSpeedButton::setGlyph(const QPixmap &glyph) {
  glyph_ = glyph;
  if (glyph_.isNull()) {
    shownGlyph_ = QPixmap();
    return;
  }
  const QImage image = glyph_.toImage();
  // KeyedImage gets the glyph's bottom-left pixel as its key colour; for an 18x18 glyph that is
  // pixel (0, 17).
  shownGlyph_ = QPixmap::fromImage(KeyedImage(image, image.pixel(0, image.height() - 1)));
}

void TkwoToolBarSpeedButton::setHot(bool value) {
  // Repeated moves inside the button therefore cause no repaints.
  if (hot_ == value) return;
  hot_ = value;
  update();
}

void TkwoToolBarSpeedButton::paint(QPainter &painter) {
  ui::Control::paint(painter);
  if (glyph_.isNull()) return;
  if (hot_ && width() > 0 && height() > 0) {
    painter.save();
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.restore();
  }
  // The glyph is offset by one pixel so the one-pixel outline drawn along the edges stays clear of
  // it.
  painter.drawPixmap(1, 1, shownGlyph_);
}

void TkwoToolBarSpeedButton::mouseEnter() {
  setHot(true);
  ui::Control::mouseEnter();
}

void TkwoToolBarSpeedButton::mouseLeave() {
  setHot(false);
  ui::Control::mouseLeave();
}

void TkwoToolBarSpeedButton::mouseMove(ui::ShiftState shift, int x, int y) {
  // The last position seen decides, never the cursor's present one.
  setHot(x >= 0 && y >= 0 && x < width() && y < height());
  ui::Control::mouseMove(shift, x, y);
}

void TkwoToolBarSpeedButton::enabledChanged() {
  if (!isEnabled()) hot_ = false;
  update();
}

void TkwoToolBarSpeedButton::hideEvent(QHideEvent *event) {
  // The flag is cleared without a repaint, so a button that is shown again starts without the
  // outline it had when it hid.
  hot_ = false;
  ui::Control::hideEvent(event);
}

}  // namespace kwo
