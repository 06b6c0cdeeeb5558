/*
 * Implements the skinned check box and radio button, each drawn from frames of the look's picture
 * followed by the caption. Checking through setChecked, toggle or click runs stateChanged, which
 * raises OnClick, except while loading or dying. With auto-size on, every setBounds call takes its
 * size from the picture and the caption, so caption and font changes re-apply the bounds. A radio
 * button only ever checks itself, and then unchecks the siblings under the same parent that share
 * its group index.
 */
#include "skin_toolkit/controls/kwo_check_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "platform/ui/color.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {

// --- TkwoCheckBox ---

TkwoCheckBox::TkwoCheckBox(ui::Component *owner) : TkwoFocusControl(owner) {
  setColor(platform::clWindow);
  setParentColor(true);
  // The qualified call goes straight to the base class, so this first size is never replaced by
  // the auto-size rule.
  ui::Control::setBounds(0, 0, 93, 17);
  setUIStyle(GetOwnerFormUIStyle(owner));
}

TkwoCheckBox::~TkwoCheckBox() { beginDestroy(); }

void TkwoCheckBox::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  const ThemeSource source = ThemeSource::resolve(fileTheme(), style);
  const int item = isRadio() ? tiRadioButtonImage : tiCheckBoxImage;
  const QImage picture = source.image(item);
  // The picture is measured once per style change; pictureSize() and the layout in paint use that
  // size.
  pictureSize_ = CheckPictureSize(ImageSize{picture.width(), picture.height()});
  for (size_t i = 0; i < frames_.size(); ++i) {
    const QImage frame = source.imageFrame(item, static_cast<int>(i) + 1, static_cast<int>(frames_.size()));
    // The radio picture lets its background colour (the bottom-left pixel)
    // through; the check box's is opaque.
    if (frame.isNull()) {
      // A missing frame stays null, and paint then draws no picture for that state.
      frames_[i] = QPixmap();
    } else if (isRadio()) {
      frames_[i] = QPixmap::fromImage(KeyedImage(frame, frame.pixel(0, frame.height() - 1)));
    } else {
      // The check box frame is converted to RGB32, so it has no transparency.
      frames_[i] = QPixmap::fromImage(frame.convertToFormat(QImage::Format_RGB32));
    }
  }
  applyAutoSize();
  update();
}

void TkwoCheckBox::setChecked(bool value) {
  // Setting the value it already has does nothing, so no OnClick is raised.
  if (value == checked_) return;
  checked_ = value;
  update();
  stateChanged();
}

// The check box only reports a change; TkwoRadioButton overrides this to uncheck its group as
// well.
void TkwoCheckBox::stateChanged() { fireClick(); }

void TkwoCheckBox::fireClick() {
  // Events are not raised while the form is loading or while the control is being destroyed.
  if (isLoading() || isDying()) return;
  if (OnClick) OnClick(this);
}

void TkwoCheckBox::toggle() {
  // beforeToggle runs before the value is inverted.
  beforeToggle();
  setChecked(!checked_);
}

void TkwoCheckBox::click() {
  if (isDying()) return;
  toggle();
}

void TkwoCheckBox::setAutoSize(bool value) {
  autoSize_ = value;
  applyAutoSize();
  update();
}

void TkwoCheckBox::applyAutoSize() {
  if (!autoSize_ || isDestroying()) return;
  // Re-applies the current bounds, so that the override below replaces the width and height with
  // the auto size.
  setBounds(left(), top(), width(), height());
}

void TkwoCheckBox::setBounds(int left, int top, int width, int height) {
  if (autoSize_) {
    const QFontMetrics metrics(font());
    // With auto-size on, any width and height passed in are ignored in favour of the picture's
    // size and the caption's width and height.
    const Size s = CheckAutoSize(pictureSize(), metrics.horizontalAdvance(caption()), metrics.height());
    width = s.width;
    height = s.height;
  }
  ui::Control::setBounds(left, top, width, height);
}

void TkwoCheckBox::captionChanged() {
  // The auto size depends on the caption's width, so a caption change re-applies it.
  applyAutoSize();
  update();
}

void TkwoCheckBox::fontChanged() {
  applyAutoSize();
  update();
}

bool TkwoCheckBox::dialogChar(QChar character) {
  if (!isAccelerator(character)) return false;
  QPointer<TkwoCheckBox> self(this);
  // Taking focus may run handlers that delete the control; the guard then skips the click, and the
  // key still counts as handled.
  if (canFocus()) setFocus(Qt::ShortcutFocusReason);
  if (!self.isNull()) click();
  return true;
}

void TkwoCheckBox::mouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  QPointer<TkwoCheckBox> self(this);
  // The base handler runs first and may delete the control, so nothing more is done after that.
  ui::Control::mouseDown(button, shift, x, y);
  if (self.isNull()) return;
  if (button == ui::MouseButton::Left && tabStop() && canFocus()) setFocus(Qt::MouseFocusReason);
}

void TkwoCheckBox::keyReleaseEvent(QKeyEvent *event) {
  // Space toggles a focused check box. Enter stays the dialog's key.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && hasFocus() && isEnabled() && keyToggles()) {
    update();
    event->accept();
    click();
    return;
  }
  ui::Control::keyReleaseEvent(event);
}

void TkwoCheckBox::paint(QPainter &painter) {
  if (isDestroying()) return;
  paintBackground(painter);
  const QFontMetrics metrics(font());
  const Size picture = pictureSize();
  const CheckLayout layout = PlaceCheck(picture, height(), metrics.height());
  // pictureFrame() numbers frames from 1, so 1 is subtracted to index frames_.
  const QPixmap &frame = frames_[static_cast<size_t>(pictureFrame() - 1)];
  if (!frame.isNull()) painter.drawPixmap(layout.picture.x, layout.picture.y, frame);

  // The caption in the font's colour: the picture shows the disabled state.
  painter.setFont(font());
  painter.setPen(ui::toQColor(controlFont().color));
  // A width or height that would be negative, when the caption starts beyond the control, is
  // clamped to 0.
  const QRect textBox(layout.caption.x, layout.caption.y, std::max(width() - layout.caption.x, 0),
                      std::max(height() - layout.caption.y, 0));
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption());

  // Round the caption, up to the right edge.
  if (wantsFocusRect()) {
    // The rectangle starts one pixel left of the caption and is two pixels taller than a line of
    // the font.
    drawFocusRect(painter, QRect(QPoint(layout.caption.x - 1, layout.caption.y),
                                 QPoint(width(), layout.caption.y + metrics.height() + 2)));
  }
}

// --- TkwoRadioButton ---

TkwoRadioButton::TkwoRadioButton(ui::Component *owner) : TkwoCheckBox(owner) {
  // Unlike the check box, the radio button accepts double clicks.
  setDoubleClicks(true);
  // The picture differs from the check box's.
  setUIStyle(GetOwnerFormUIStyle(owner));
}

void TkwoRadioButton::toggle() {
  // Clicking a radio button that is already checked does nothing and raises no event.
  if (!checked()) setChecked(true);
}

void TkwoRadioButton::focusChanged(ui::Control *focused, ui::Control *previous) {
  // Focus arriving from a radio group button, as when moving with the arrow keys inside a group,
  // checks this button.
  if (focused == this && previous != nullptr && previous != this && previous->inherits("kwo::TkwoRadioGroupButton")) {
    QPointer<TkwoRadioButton> self(this);
    click();
    if (self.isNull()) return;
  }
  TkwoCheckBox::focusChanged(focused, previous);
}

void TkwoRadioButton::stateChanged() {
  // Unchecking raises nothing, so a sibling that this loop unchecks returns here at once.
  if (!checked()) return;
  QPointer<TkwoRadioButton> self(this);
  if (ui::Control *parent = parentControl()) {
    // Unchecking fires nothing: a radio button tells only of being checked.
    const std::vector<ui::Control *> siblings = parent->controls();
    for (ui::Control *c : siblings) {
      auto *radio = qobject_cast<TkwoRadioButton *>(c);
      // Only TkwoRadioButton siblings with the same groupIndex_ are unchecked; other groups under
      // the same parent keep their state.
      if (radio == nullptr || radio == this || radio->groupIndex_ != groupIndex_) continue;
      radio->setChecked(false);
    }
  }
  // The event is raised only if the control still exists after the siblings' updates.
  if (!self.isNull()) fireClick();
}

}  // namespace kwo
