/*
 * A slider control: a panel holding an image panel as its thumb, a bar picture stretched into a
 * strip, optional tick marks and a timer that repeats steps while the mouse is held off the thumb.
 * storePosition keeps the position in min..max through TrackClamp and calls updateSlider, which
 * moves the thumb and fires OnChange only when the position differs from the last one reported.
 * refresh reloads theme pictures, fits the thickness, rebuilds the strip and places the thumb;
 * refreshing_ stops the re-entry that fitThickness's setBounds could cause through resized. A
 * press on the thumb drags; a press elsewhere pages toward the point and starts the timer, and
 * release, hide, disable or leaving stops it.
 */
#include "skin_toolkit/controls/kwo_track_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "platform/ui/color.h"
#include "skin_toolkit/controls/kwo_image_panel.h"
#include "skin_toolkit/controls/opaque_paint.h"
#include "skin_toolkit/rules/track_bar_logic.h"
#include "skin_toolkit/themes/picture_painting.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {
namespace {

// Milliseconds between repeated page steps while the mouse is held off the thumb.
constexpr int kRepeatInterval = 100;

}  // namespace

TkwoTrackBar::TkwoTrackBar(ui::Component *owner) : ui::Panel(owner) {
  setPlain();
  slider_ = new TkwoImagePanel(this);
  slider_->setParentControl(this);
  // The bar hit-tests the slider itself.
  slider_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  repeat_ = new ui::Timer(this);
  repeat_->setEnabled(false);
  repeat_->setInterval(kRepeatInterval);
  repeat_->OnTimer = [this](ui::Timer *) { repeatTick(); };
  setParentColor(true);
  setFocusPolicy(Qt::TabFocus);
  // Opaque painting follows the initial transparent_ value.
  SetOpaquePainting(*this, transparent_);
  setUIStyle(GetOwnerFormUIStyle(owner));
}

TkwoTrackBar::~TkwoTrackBar() {
  beginDestroy();
  stopRepeat();
}

void TkwoTrackBar::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  refresh();
  // MacOS always makes the bar transparent, set after the refresh.
  if (style == TkwoUIStyle::MacOS) setTransparent(true);
}

void TkwoTrackBar::setOrientation(TkwoProgressBarOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  refresh();
}

void TkwoTrackBar::setBarImage(const QPixmap &picture) {
  barImage_ = picture;
  refresh();
}

const QPixmap &TkwoTrackBar::sliderImage() const { return slider_->picture(); }

void TkwoTrackBar::setSliderImage(const QPixmap &picture) {
  slider_->setPicture(picture);
  update();
}

void TkwoTrackBar::setMax(int value) {
  if (value == max_) return;
  // Max never goes below Min, and the position is pulled in. With min 0, max 100 and position 80,
  // setMax(50) gives position 50, and setMax(-5) gives max 0.
  max_ = std::max(value, min_);
  position_ = std::min(position_, max_);
  updateSlider();
}

void TkwoTrackBar::setMin(int value) {
  if (value == min_) return;
  // Min never goes above Max, and the position is pulled up to it.
  min_ = std::min(value, max_);
  position_ = std::max(position_, min_);
  updateSlider();
}

void TkwoTrackBar::setPosition(int value) { storePosition(value); }

// Taking 64 bits lets callers pass sums like position + page past int range before TrackClamp
// brings them back.
void TkwoTrackBar::storePosition(int64_t value) {
  position_ = TrackClamp(value, min_, max_);
  updateSlider();
}

void TkwoTrackBar::setPageSize(int value) {
  // Values outside 0..Max are ignored, not clamped.
  if (value >= 0 && value <= max_) pageSize_ = value;
}

void TkwoTrackBar::setLineSize(int value) {
  if (value >= 0 && value <= max_) lineSize_ = value;
}

void TkwoTrackBar::setFrequency(int value) {
  frequency_ = value;
  update();
}

void TkwoTrackBar::setShowTick(bool value) {
  showTick_ = value;
  update();
}

void TkwoTrackBar::setTransparent(bool value) {
  transparent_ = value;
  // A transparent bar leaves its parent showing where it draws nothing.
  SetOpaquePainting(*this, value);
  update();
}

void TkwoTrackBar::colorChanged() {
  // The strip is laid on Color.
  renderBarStrip();
  ui::Panel::colorChanged();
}

void TkwoTrackBar::setTabStop(bool value) {
  tabStop_ = value;
  // Without a tab stop the bar takes no focus and draws no focus rectangle.
  setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

int64_t TkwoTrackBar::valueAt(int x, int y) const {
  if (horizontal()) return TrackValueAt(x, width(), slider_->width(), min_, max_);
  return TrackValueAt(y, height(), slider_->height(), min_, max_);
}

QRect TkwoTrackBar::sliderRect() const { return slider_->geometry(); }

std::vector<int> TkwoTrackBar::tickPositions() const {
  if (horizontal()) return TrackTickPositions(min_, max_, frequency_, width(), slider_->width());
  return TrackTickPositions(min_, max_, frequency_, height(), slider_->height());
}

void TkwoTrackBar::updateSlider() {
  if (isDestroying()) return;
  const int sw = slider_->width();
  const int sh = slider_->height();
  if (horizontal()) {
    // The thumb moves along the bar by TrackSliderOffset and is placed across it by
    // TrackCrossOffset.
    slider_->setBounds(TrackSliderOffset(width(), sw, min_, max_, position_), TrackCrossOffset(height(), sh), sw, sh);
  } else {
    slider_->setBounds(TrackCrossOffset(width(), sw), TrackSliderOffset(height(), sh, min_, max_, position_), sw, sh);
  }
  update();
  // Repeated stores of the same position stay silent.
  if (position_ == lastReported_) return;
  lastReported_ = position_;
  if (OnChange && !isDying()) OnChange(this);
}

void TkwoTrackBar::refresh() {
  if (refreshing_ || isDestroying()) return;
  refreshing_ = true;
  // Pictures load first because fitThickness reads their sizes. refreshing_ is cleared before the
  // steps that set no bounds.
  loadThemeImages();
  fitThickness();
  refreshing_ = false;
  renderBarStrip();
  updateSlider();
  update();
}

void TkwoTrackBar::loadThemeImages() {
  // With keepOwnImages the pictures set by callers stay.
  if (keepOwnImages()) return;
  const ThemeSource source = ThemeSource::resolve(fileTheme(), uiStyle_);
  barImage_ = QPixmap::fromImage(source.image(tiTrackBarBarImage));
  const int slider = horizontal() ? tiTrackBarSliderImage : tiTrackBarSliderVImage;
  slider_->setPicture(QPixmap::fromImage(source.image(slider)));
  slider_->setTransparent(isSliderTransparent());
  // Auto-size gives the thumb its picture's size, which updateSlider and fitThickness read.
  slider_->setAutoSize(true);
}

void TkwoTrackBar::renderBarStrip() {
  const int length = horizontal() ? width() : height();
  const int thickness = barImage_.height();
  if (length <= 0 || thickness <= 0) {
    barStrip_ = QPixmap();
    return;
  }
  // The strip is always built lying, length by bar height, filled with Color under the stretched
  // bar. A vertical 20×200 bar with an 8-pixel bar picture builds 200×8 and turns it to 8×200.
  QImage strip(length, thickness, QImage::Format_RGB32);
  strip.fill(ui::toQColor(color()));
  {
    QPainter p(&strip);
    DrawThreePartStretch(p, barImage_.toImage(), strip.rect(), false);
  }
  // Turned left, the strip runs down a vertical bar.
  barStrip_ = QPixmap::fromImage(horizontal() ? strip : RotateBitmapLeft(strip));
}

void TkwoTrackBar::fitThickness() {
  // The bar picture's height is its thickness on both orientations, since the vertical strip is
  // turned. The cross size is the larger of that and the thumb: bar 6 and thumb 18 give 18.
  const int bar = barImage_.height();
  if (horizontal()) {
    setBounds(left(), top(), width(), std::max(bar, slider_->height()));
  } else {
    setBounds(left(), top(), std::max(bar, slider_->width()), height());
  }
  update();
}

void TkwoTrackBar::resized() {
  ui::Panel::resized();
  refresh();
}

void TkwoTrackBar::paint(QPainter &painter) {
  if (isDestroying()) return;
  if (!transparent_) ui::Control::paint(painter);
  const int bar = barImage_.height();
  if (!barStrip_.isNull()) {
    if (horizontal()) {
      // The strip is placed midway across: height 18 and bar 6 put it at y = 6.
      painter.drawPixmap(0, (height() - bar) / 2, barStrip_);
    } else {
      painter.drawPixmap((width() - bar) / 2, 0, barStrip_);
    }
  }
  if (hasFocus() && tabStop_) {
    QPen pen(ui::toQColor(controlFont().color));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // Ticks are 3 px marks: along the bottom edge when horizontal, on both sides when vertical.
  if (!showTick_) return;
  painter.setPen(QColor(0, 0, 0));
  const int w = width();
  const int h = height();
  for (int p : tickPositions()) {
    if (horizontal()) {
      painter.drawLine(p, h - 3, p, h - 1);
    } else {
      painter.drawLine(0, p, 2, p);
      painter.drawLine(w - 3, p, w - 1, p);
    }
  }
}

void TkwoTrackBar::focusOnPress() {
  if (!hasFocus() && canHoldFocus()) setFocus(Qt::MouseFocusReason);
}

void TkwoTrackBar::mouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  QPointer<TkwoTrackBar> self(this);
  lastMouse_ = QPoint(x, y);
  // A left press on the thumb starts a drag. Focus is taken before the base handler so a handler
  // deleting the bar is caught.
  if (button == ui::MouseButton::Left && sliderRect().contains(x, y)) {
    dragging_ = true;
    focusOnPress();
    if (self.isNull()) return;
    // The implicit grab keeps the moves coming to the bar until release.
    ui::Panel::mouseDown(button, shift, x, y);
    return;
  }
  ui::Panel::mouseDown(button, shift, x, y);
  if (self.isNull() || isDying() || button != ui::MouseButton::Left) return;
  // A press off the thumb steps one page toward the point, then the timer repeats while held.
  stepTowardPoint(QPoint(x, y), pageSize_);
  if (self.isNull() || isDying()) return;
  if (!repeat_->running() && isEnabled() && isVisible()) repeat_->start();
  focusOnPress();
}

void TkwoTrackBar::stepTowardPoint(QPoint at, int64_t step) {
  const int point = horizontal() ? at.x() : at.y();
  const int edge = horizontal() ? slider_->left() : slider_->top();
  // TrackStepToward gets the value under the point and the thumb's leading edge along the axis.
  storePosition(TrackStepToward(position_, step, valueAt(at.x(), at.y()), point, edge, min_, max_));
}

void TkwoTrackBar::repeatTick() {
  if (isDying() || !isEnabled() || !isVisible()) {
    stopRepeat();
    return;
  }
  // Three pages a tick along a horizontal bar, one along a vertical one;
  // the value under the mouse still limits the step.
  const int64_t step = horizontal() ? 3 * int64_t{pageSize_} : int64_t{pageSize_};
  stepTowardPoint(lastMouse_, step);
}

void TkwoTrackBar::stopRepeat() {
  if (repeat_ != nullptr) repeat_->stop();
}

void TkwoTrackBar::mouseMove(ui::ShiftState shift, int x, int y) {
  QPointer<TkwoTrackBar> self(this);
  ui::Panel::mouseMove(shift, x, y);
  if (self.isNull() || isDying()) return;
  lastMouse_ = QPoint(x, y);
  if (dragging_) {
    // While dragging, the position follows the value under the mouse.
    storePosition(valueAt(x, y));
    return;
  }
  // Leaving the bar's area while held stops the repeat; x equal to the width still counts as
  // inside.
  if (x < 0 || x > width() || y < 0 || y > height()) stopRepeat();
}

void TkwoTrackBar::mouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  stopRepeat();
  dragging_ = false;
  ui::Panel::mouseUp(button, shift, x, y);
}

void TkwoTrackBar::mouseLeave() {
  // A drag keeps going when the mouse leaves; only the repeat stops.
  if (!dragging_) stopRepeat();
  ui::Panel::mouseLeave();
}

void TkwoTrackBar::enabledChanged() {
  // A disabled widget gets no release: the press ends here.
  if (!isEnabled()) {
    stopRepeat();
    dragging_ = false;
  }
  update();
}

void TkwoTrackBar::hideEvent(QHideEvent *event) {
  stopRepeat();
  dragging_ = false;
  ui::Panel::hideEvent(event);
}

void TkwoTrackBar::focusInEvent(QFocusEvent *event) {
  ui::Panel::focusInEvent(event);
  update();
}

void TkwoTrackBar::focusOutEvent(QFocusEvent *event) {
  ui::Panel::focusOutEvent(event);
  update();
}

bool TkwoTrackBar::wantsKey(int key, Qt::KeyboardModifiers) const {
  // Only the four arrows are claimed; PageUp, PageDown, Home and End are still handled below
  // without being claimed.
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

void TkwoTrackBar::keyPressEvent(QKeyEvent *event) {
  QPointer<TkwoTrackBar> self(this);
  ui::Panel::keyPressEvent(event);
  if (self.isNull() || isDying()) return;
  const int64_t p = position_;
  switch (event->key()) {
    case Qt::Key_PageUp: storePosition(p - pageSize_); break;
    case Qt::Key_PageDown: storePosition(p + pageSize_); break;
    case Qt::Key_End: storePosition(max_); break;
    case Qt::Key_Home: storePosition(min_); break;
    case Qt::Key_Left:
    case Qt::Key_Up: storePosition(p - lineSize_); break;
    case Qt::Key_Right:
    case Qt::Key_Down: storePosition(p + lineSize_); break;
    // Other keys are not accepted here.
    default: return;
  }
  event->accept();
}

TkwoScrollTrackBar::TkwoScrollTrackBar(ui::Component *owner) : TkwoTrackBar(owner) {
  setUIStyle(GetOwnerFormUIStyle(owner));
}

// Turning auto-size on again makes the thumb take the size of the picture just set.
void TkwoScrollTrackBar::refitSlider() { slider()->setAutoSize(true); }

}  // namespace kwo
