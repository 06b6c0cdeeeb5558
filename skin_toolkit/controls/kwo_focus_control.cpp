/*
 * Base behaviour for skinned controls that take keyboard focus. setLook stores the file theme
 * before the style is applied, and TabStop switches the focus policy between Tab focus and none.
 * The background is painted only when the control is not transparent. Every focus change repaints,
 * so the dotted rectangle in the font colour appears or disappears.
 */
#include "skin_toolkit/controls/kwo_focus_control.h"

#include <QPainter>
#include <QPen>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/qt_text.h"
#include "skin_toolkit/rules/button_logic.h"

namespace kwo {

TkwoFocusControl::TkwoFocusControl(ui::Component *owner) : ui::Control(owner) {
  setDoubleClicks(false);
  // Clicks focus the control themselves (when TabStop is on).
  setFocusPolicy(Qt::TabFocus);
}

void TkwoFocusControl::setLook(TkwoUIStyle style, TkwoFileTheme *fileTheme) {
  // The theme is stored first, so a style that reads fileTheme() sees the new one.
  storeFileTheme(fileTheme);
  setUIStyle(style);
}

void TkwoFocusControl::setTransparent(bool value) {
  transparent_ = value;
  transparentChanged();
}

void TkwoFocusControl::setTabStop(bool value) {
  tabStop_ = value;
  setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

void TkwoFocusControl::paintBackground(QPainter &painter) {
  if (!transparent_) ui::Control::paint(painter);
}

void TkwoFocusControl::drawFocusRect(QPainter &painter, const QRect &outline) const {
  if (outline.width() <= 0 || outline.height() <= 0) return;
  painter.save();
  QPen pen(ui::toQColor(controlFont().color), 1);
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A 1-pixel pen makes drawRect cover width+1 pixels, so a 10x10 outline is shrunk to draw pixels
  // 0..9.
  painter.drawRect(outline.adjusted(0, 0, -1, -1));
  painter.restore();
}

bool TkwoFocusControl::isAccelerator(QChar character) const {
  if (!isEnabled()) return false;
  const QString &text = caption();
  // Without an accelerator in the caption this yields 0, which never matches, and the letter is
  // compared case-insensitively.
  const char16_t accel = CaptionAccelerator(ui::Utf16View(text));
  return accel != 0 && QChar(accel).toLower() == character.toLower();
}

void TkwoFocusControl::focusInEvent(QFocusEvent *event) {
  ui::Control::focusInEvent(event);
  update();
}

void TkwoFocusControl::focusOutEvent(QFocusEvent *event) {
  ui::Control::focusOutEvent(event);
  update();
}

}  // namespace kwo
