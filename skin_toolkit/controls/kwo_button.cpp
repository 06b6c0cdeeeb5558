/*
 * Implements the skinned push buttons. TkwoCustomButton turns mouse, keyboard and dialog keys into
 * its pressed, mouse-over and Enter-answering flags and into clicks. TkwoButton adds a glyph and
 * faces stretched over the whole button. A style change resolves one ThemeSource, takes the button
 * picture's three frames, lets applyUIStyle read more items from that same source, then rebuilds
 * the per-state pixmaps, so painting only looks them up. Each repaint asks LayOutButtonFace for
 * the whole face and draws picture, glyph, focus rectangle and caption in that order, and the
 * repeat timer runs from a left press until a release, leave, hide or disable ends it.
 */
#include "skin_toolkit/controls/kwo_button.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/greyed_picture.h"
#include "skin_toolkit/themes/picture_painting.h"
#include "skin_toolkit/themes/qt_rect.h"

namespace kwo {
namespace {

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Only these three modifiers decide whether Enter or Escape is plain, so for example Ctrl+Enter
// goes on to the base class.
constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A picture that has no transparency of its own is masked by the colour of
// its top-left pixel.
QPixmap masked(const QPixmap &picture) {
  // A null picture or one with an alpha channel comes back as it is, which also keeps pixel(0, 0)
  // from being read on an empty image.
  if (picture.isNull() || picture.hasAlphaChannel()) return picture;
  QPixmap result = picture;
  const QImage image = picture.toImage();
  result.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
  return result;
}

// What stands in when the look has no button picture.
constexpr int kEmptyPictureWidth = 74;
// Both sizes are used only by emptyPicture.
constexpr int kEmptyPictureHeight = 21;

// Fully transparent, so a look without a button picture shows only the background behind the
// button.
QImage emptyPicture() {
  QImage picture(kEmptyPictureWidth, kEmptyPictureHeight, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  return picture;
}

// The enum's value is the index into the four-entry per-state arrays shown_ and faces_.
size_t indexOf(ButtonPicture picture) { return static_cast<size_t>(picture); }

// The four states that rebuildPictures walks, one pixmap each.
constexpr ButtonPicture kPictures[] = {ButtonPicture::Normal, ButtonPicture::MouseOn, ButtonPicture::MouseDown,
                                       ButtonPicture::Disabled};

}  // namespace

// --- TkwoCustomButton ---

QPixmap TkwoCustomButton::cornerMasked(const QPixmap &picture) { return masked(picture); }

// The timer starts disabled and only mouseDown starts it.
TkwoCustomButton::TkwoCustomButton(ui::Component *owner) : TkwoFocusControl(owner) {
  repeatTimer_.setEnabled(false);
  repeatTimer_.OnTimer = [this](ui::Timer *) {
    // Each tick raises OnMouseContinuouslyDown until stopRepeat ends the repeat, but never while
    // the button is being destroyed.
    if (OnMouseContinuouslyDown && !isDying()) OnMouseContinuouslyDown(this);
  };
}

// Marks the button as dying first, so that a last tick or handler sees isDying and raises no
// events.
TkwoCustomButton::~TkwoCustomButton() {
  beginDestroy();
  repeatTimer_.stop();
}

void TkwoCustomButton::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  // updateSource_ holds the resolved source while applyUIStyle runs, so that themeSource() inside
  // it reads the same items as takeFrames.
  updateSource_ = ThemeSource::resolve(fileTheme(), style);
  takeFrames(*updateSource_);
  applyUIStyle();
  updateSource_.reset();
  // Rebuilt after applyUIStyle, because that hook may change the transparency that the pictures
  // depend on.
  rebuildPictures();
  update();
}

ThemeSource TkwoCustomButton::themeSource() const {
  return updateSource_ ? *updateSource_ : ThemeSource::resolve(fileTheme(), uiStyle_);
}

void TkwoCustomButton::takeFrames(const ThemeSource &source) {
  for (size_t i = 0; i < frames_.size(); ++i) {
    // Asks for frame i + 1 of 3, so the frames are numbered 1 to 3, as ButtonPictureFrame expects.
    frames_[i] = source.imageFrame(tiButtonImage, static_cast<int>(i) + 1, static_cast<int>(frames_.size()));
  }
  if (std::any_of(frames_.begin(), frames_.end(), [](const QImage &f) { return f.isNull(); })) {
    // If even one frame is missing, all three become the same empty picture, so no state shows a
    // frame from a broken set.
    frames_.fill(emptyPicture());
  }
}

const QImage &TkwoCustomButton::stateFrame(ButtonPicture picture) const {
  // ButtonPictureFrame numbers frames from 1, so 1 is subtracted to index frames_.
  return frames_[static_cast<size_t>(ButtonPictureFrame(picture) - 1)];
}

void TkwoCustomButton::rebuildPictures() {
  for (ButtonPicture p : kPictures) {
    QPixmap frame = QPixmap::fromImage(stateFrame(p));
    // The mask is applied before greying, so the disabled picture keeps the same transparent
    // pixels.
    if (pictureTransparent_) frame = masked(frame);
    if (p == ButtonPicture::Disabled) frame = ui::greyedPicture(frame);
    shown_[indexOf(p)] = frame;
  }
}

void TkwoCustomButton::resized() {
  // The pictures are rebuilt before the base handling, so a repaint that the resize triggers
  // already sees pixmaps at the new size.
  rebuildPictures();
  ui::Control::resized();
}

void TkwoCustomButton::setAutoSize(bool value) {
  autoSize_ = value;
  autoSizeToPicture();
  update();
}

void TkwoCustomButton::autoSizeToPicture() {
  if (!autoSize_) return;
  const Size s = ButtonAutoSize(uiStyle_);
  // Only the size follows the style's ButtonAutoSize; the position stays where it is.
  setBounds(left(), top(), s.width, s.height);
}

void TkwoCustomButton::transparentChanged() {
  // The control's transparency is copied into pictureTransparent_, which rebuildPictures reads.
  pictureTransparent_ = transparent();
  rebuildPictures();
  update();
}

void TkwoCustomButton::setDefault(bool value) {
  default_ = value;
  if (ui::Form *form = parentForm()) {
    // Every button of the form works out again which one answers Enter.
    form->focusChanged(form->focusedControl());
  } else {
    // Without a form, no focus pass decides which button answers Enter, so the default flag
    // decides it alone.
    answersEnter_ = value;
  }
  update();
}

void TkwoCustomButton::setCancel(bool value) { cancel_ = value; }

void TkwoCustomButton::setFocusedRectMargin(int value) {
  focusedRectMargin_ = value;
  update();
}

bool TkwoCustomButton::canTakeFocus() const {
  if (!isEnabled()) return false;
  // Any hidden ancestor makes the button unable to take focus, even when the button itself is
  // visible.
  for (const ui::Control *c = this; c != nullptr; c = c->parentControl()) {
    if (!c->visible()) return false;
  }
  return true;
}

void TkwoCustomButton::releasePress() {
  stopRepeat();
  pressed_ = false;
}

void TkwoCustomButton::click() {
  if (isDying()) return;
  // The form's handling of the modal result may delete the button; the guard then skips OnClick on
  // a dead object.
  QPointer<TkwoCustomButton> self(this);
  if (pressed_) {
    releasePress();
    update();
  }
  // Every click sets the form's ModalResult, even when it is 0.
  if (ui::Form *form = parentForm()) form->setModalResult(modalResult_);
  if (self.isNull()) return;
  ui::Control::click();
}

bool TkwoCustomButton::dialogKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool ours = (isEnterKey(key) && answersEnter_) || (key == Qt::Key_Escape && cancel_);
  // The key must be ours, carry no Shift, Ctrl or Alt, and the button must be enabled and visible
  // all the way up; otherwise the base class handles it.
  if (ours && (modifiers & kShiftCtrlAlt) == 0 && canTakeFocus()) {
    click();
    return true;
  }
  return ui::Control::dialogKey(key, modifiers);
}

bool TkwoCustomButton::dialogChar(QChar character) {
  // The key is not consumed unless it is this button's accelerator character.
  if (!isAccelerator(character)) return false;
  click();
  return true;
}

void TkwoCustomButton::focusChanged(ui::Control *focused, ui::Control *previous) {
  if (qobject_cast<TkwoButton *>(focused) != nullptr) {
    // While any TkwoButton has focus, only the focused one answers Enter; otherwise the default
    // button does.
    answersEnter_ = focused == this;
  } else {
    answersEnter_ = default_;
  }
  update();
  ui::Control::focusChanged(focused, previous);
}

void TkwoCustomButton::enabledChanged() {
  // A disabled widget gets no release and no leave: end the press here.
  if (!isEnabled()) {
    releasePress();
    mouseOver_ = false;
  }
  update();
}

void TkwoCustomButton::hideEvent(QHideEvent *event) {
  releasePress();
  mouseOver_ = false;
  ui::Control::hideEvent(event);
}

void TkwoCustomButton::mouseEnter() {
  mouseOver_ = true;
  update();
  if (OnMouseEnter && !isDying()) OnMouseEnter(this);
}

void TkwoCustomButton::mouseLeave() {
  mouseOver_ = false;
  releasePress();
  update();
  if (OnMouseExit && !isDying()) OnMouseExit(this);
}

void TkwoCustomButton::mouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::Left) {
    pressed_ = true;
    if (!repeatTimer_.enabled()) {
      // A negative interval is clamped to 0. A timer that is already running keeps its interval
      // rather than being restarted.
      repeatTimer_.setInterval(std::max(repeatInterval_, 0));
      repeatTimer_.start();
    }
    // Focus is taken only by a tab-stop button that is enabled and visible.
    if (tabStop() && canTakeFocus()) setFocus(Qt::MouseFocusReason);
    update();
  }
  ui::Control::mouseDown(button, shift, x, y);
}

void TkwoCustomButton::mouseMove(ui::ShiftState shift, int x, int y) {
  // The base handler may delete the button, so the guard is checked before any member is touched.
  QPointer<TkwoCustomButton> self(this);
  ui::Control::mouseMove(shift, x, y);
  if (self.isNull()) return;
  // Leaving the button's area while dragging ends the press and the repeat, just as mouseLeave
  // does.
  if (x < 0 || y < 0 || x > width() || y > height()) {
    mouseOver_ = false;
    releasePress();
    update();
  }
}

void TkwoCustomButton::mouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::Left) {
    // The repeat ends with the button, wherever it is released; a release
    // outside also ends the press (no click follows).
    stopRepeat();
    // A release inside the button keeps pressed_ as it is for the base handling that follows.
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
      pressed_ = false;
      mouseOver_ = false;
      update();
    }
  }
  ui::Control::mouseUp(button, shift, x, y);
}

void TkwoCustomButton::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  const bool plain = (event->modifiers() & kShiftCtrlAlt) == 0;
  // Space presses the button with any modifiers, Enter only without Shift, Ctrl or Alt. The click
  // waits for the key release.
  if ((key == Qt::Key_Space || (isEnterKey(key) && plain)) && hasFocus() && isEnabled()) {
    pressed_ = true;
    update();
    event->accept();
    return;
  }
  ui::Control::keyPressEvent(event);
}

void TkwoCustomButton::keyReleaseEvent(QKeyEvent *event) {
  const int key = event->key();
  // Auto-repeated releases are ignored, and the click happens only when the matching press set
  // pressed_, so a release whose press went elsewhere does nothing.
  if ((key == Qt::Key_Space || isEnterKey(key)) && !event->isAutoRepeat() && hasFocus() && pressed_ && isEnabled()) {
    pressed_ = false;
    update();
    event->accept();
    click();
    return;
  }
  ui::Control::keyReleaseEvent(event);
}

ButtonFace TkwoCustomButton::currentFace() const {
  ButtonFaceState state;
  state.enabled = isEnabled();
  state.pressed = pressed_;
  state.mouseOver = mouseOver_;
  state.focused = showsFocus();
  state.focusMark = focusMark();
  state.focusMargin = focusedRectMargin_;
  state.width = width();
  state.height = height();
  // A caption made only of spaces counts as no caption.
  state.hasCaption = !caption().trimmed().isEmpty();
  state.glyph = glyphMetrics();
  return LayOutButtonFace(state);
}

void TkwoCustomButton::paint(QPainter &painter) {
  // Nothing is drawn once destruction has begun.
  if (isDestroying()) return;
  const ButtonFace face = currentFace();
  paintBackground(painter);
  drawPicture(painter, face.picture);
  if (face.glyph) drawGlyph(painter, *face.glyph, face.disabledGlyph);
  if (face.focusRect) drawFocusRect(painter, toQRect(*face.focusRect));
  // The control font is set here for the caption; drawCaption swaps in a bold copy only inside its
  // own save and restore.
  painter.setFont(font());
  if (face.caption) drawCaption(painter, *face.caption);
}

void TkwoCustomButton::drawPicture(QPainter &painter, ButtonPicture picture) const {
  // One frame of the look's button picture at its own size.
  painter.drawPixmap(0, 0, shown_[indexOf(picture)]);
}

void TkwoCustomButton::drawCaption(QPainter &painter, const ButtonCaptionFace &face) const {
  painter.save();
  int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
  if (face.centred) {
    QFont f = font();
    if (face.bold) f.setBold(true);
    painter.setFont(f);
    flags |= Qt::AlignCenter;
  } else {
    flags |= Qt::AlignLeft | Qt::AlignTop;
  }
  const QRect box = toQRect(face.box);
  if (face.engraved) {
    painter.setPen(QColor(255, 255, 255));
    // The engraved look comes from white text one pixel down and to the right, with grey text
    // drawn over it at the box itself.
    painter.drawText(box.translated(1, 1), flags, caption());
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(box, flags, caption());
  } else {
    painter.setPen(ui::toQColor(controlFont().color));
    painter.drawText(box, flags, caption());
  }
  painter.restore();
}

// --- TkwoButton ---

TkwoButton::TkwoButton(ui::Component *owner) : TkwoCustomButton(owner) {
  // The size is set before setUIStyle, so that rebuildPictures builds the first faces at 80 by 27.
  setBounds(0, 0, 80, 27);
  setUIStyle(GetOwnerFormUIStyle(owner));
}

void TkwoButton::setGlyph(const QPixmap &glyph) {
  glyph_ = glyph;
  enabledGlyph_ = QPixmap();
  disabledGlyph_ = QPixmap();
  if (!glyph_.isNull()) {
    // Two frames (enabled, disabled) when twice as wide as high.
    const QPixmap keyed = masked(glyph_);
    // For example, a 32 by 16 glyph gives two frames of width 16, at x 0 and x 16, while a 20 by
    // 16 glyph is one frame whose disabled look is greyed.
    const bool twoFrames = glyph_.width() == 2 * glyph_.height();
    const int w = twoFrames ? glyph_.height() : glyph_.width();
    // The frames are cut from the masked copy, so both keep the corner colour's transparency.
    enabledGlyph_ = keyed.copy(0, 0, w, glyph_.height());
    disabledGlyph_ = twoFrames ? keyed.copy(w, 0, w, glyph_.height()) : ui::greyedPicture(enabledGlyph_);
  }
  update();
}

void TkwoButton::setLayout(ButtonLayout layout) {
  layout_ = layout;
  update();
}

void TkwoButton::setSpacing(int value) {
  spacing_ = value;
  update();
}

void TkwoButton::applyUIStyle() { setTransparent(themeSource().boolean(tiButtonTransparentBool)); }

ButtonGlyphMetrics TkwoButton::measuredGlyph() const {
  const QFontMetrics fm(font());
  // A null glyph gives glyph sizes of 0; the caption's width and height come from the current
  // font.
  return {layout_, glyph_.width(), glyph_.height(), fm.horizontalAdvance(caption()), fm.height(), spacing_};
}

GlyphPlacement TkwoButton::glyphPlacement() const {
  const ButtonGlyphMetrics m = measuredGlyph();
  // The pressed state is passed on, so the placement may differ while the button is held down.
  return PlaceGlyphAndCaption(m.layout, width(), height(), m.textWidth, m.textHeight, m.glyphWidth, m.glyphHeight,
                              m.spacing, pressed());
}

std::optional<ButtonGlyphMetrics> TkwoButton::glyphMetrics() const {
  // No glyph means no metrics, so the face lays out the caption alone.
  if (glyph_.isNull()) return std::nullopt;
  return measuredGlyph();
}

ButtonFocusMark TkwoButton::focusMark() const { return ThemedButtonFocusMark(uiStyle_); }

void TkwoButton::rebuildPictures() {
  // A negative width or height counts as 0, and an empty size leaves every face null, so nothing
  // is drawn.
  const QSize size(std::max(width(), 0), std::max(height(), 0));
  for (ButtonPicture p : kPictures) {
    QPixmap &face = faces_[indexOf(p)];
    if (size.isEmpty()) {
      face = QPixmap();
      continue;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Each state's frame is stretched by nine-grid over the full button size, with the
    // transparency flag passed on.
    DrawNineGrid(stateFrame(p), painter, QRect(QPoint(0, 0), size), pictureTransparent_);
    // The painter must end before the image is turned into a pixmap, so that all the drawing is in
    // it.
    painter.end();
    face = QPixmap::fromImage(image);
  }
}

void TkwoButton::drawPicture(QPainter &painter, ButtonPicture picture) const {
  // The whole-button face replaces the base class's frame at its own size; the base's shown_ is
  // never built for this class.
  painter.drawPixmap(0, 0, faces_[indexOf(picture)]);
}

void TkwoButton::drawGlyph(QPainter &painter, Point at, bool disabled) const {
  // Draws at the point the face gives, using the disabled frame when asked; a null pixmap draws
  // nothing.
  painter.drawPixmap(at.x, at.y, disabled ? disabledGlyph_ : enabledGlyph_);
}

}  // namespace kwo
