/*
 * Builds a scroll bar from a track bar and two held-to-repeat image-button arrows inside one
 * panel. The track keeps the position, range and page size, and the bar's OnChange comes from the
 * track's. A style or orientation change reloads the theme pictures and then lays out the parts.
 * layout places the arrows and track through ScrollBarLayout and then calls rebuildThumb, which
 * joins three thumb frames into one picture for the track's slider. constructed_ and layingOut_
 * keep loadPictures, layout and rebuildThumb idle until the constructor has made every part, and
 * stop layout from running again inside itself.
 */
#include "skin_toolkit/controls/kwo_scroll_bar.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "platform/ui/color.h"
#include "skin_toolkit/controls/opaque_paint.h"
#include "skin_toolkit/rules/scroll_bar_logic.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {
namespace {

constexpr int kArrowRepeatInterval = 100;
// Six arrow frames: decrease normal, hot and pressed, then increase normal, hot and pressed, read
// as indexes 0 to 5 in loadPictures.
constexpr int kArrowFrames = 6;
// Three thumb frames: start cap, stretchable middle and end cap.
constexpr int kThumbFrames = 3;

// Frame index (0-based) of a picture of equal-width frames side by side,
// turned left or right when the bar's orientation asks for it.
enum class Turn { none, left, right };
QPixmap frameOf(const QImage &picture, int count, int index, Turn turn) {
  // The extractor is given index + 1, so frame 0 here is its frame 1. A null frame, such as one
  // from a missing theme picture, gives an empty pixmap.
  const QImage frame = ExtractBitmapFrame(picture, count, index + 1);
  if (frame.isNull()) return QPixmap();
  switch (turn) {
    case Turn::left: return QPixmap::fromImage(RotateBitmapLeft(frame));
    case Turn::right: return QPixmap::fromImage(RotateBitmapRight(frame));
    case Turn::none: break;
  }
  return QPixmap::fromImage(frame);
}

Size sizeOf(const ui::Control *c) { return {c->width(), c->height()}; }

}  // namespace

// OnChange is initialised from track_->OnChange, so track_ must be declared before OnChange for
// the track to exist at that point.
TkwoScrollBar::TkwoScrollBar(ui::Component *owner)
    : ui::Panel(owner), track_(new TkwoScrollTrackBar(this)), OnChange(track_->OnChange) {
  // The bar fills itself with Color before its parts.
  SetOpaquePainting(*this, false);
  track_->setParentControl(this);
  track_->setShowTick(false);
  track_->setTabStop(false);
  track_->setTransparent(false);
  // The default range ends at 100 until a caller sets another.
  track_->setMax(100);

  // Each arrow steps by SmallChange every 100 ms while it is held.
  const auto makeArrow = [this](int direction) {
    auto *arrow = new TkwoImageButton(this);
    arrow->setParentControl(this);
    arrow->OnMouseContinuouslyDown = [this, direction](ui::Control *) { step(direction * int{smallChange_}); };
    arrow->setMouseContinuouslyDownInterval(kArrowRepeatInterval);
    arrow->setTabStop(false);
    return arrow;
  };
  // The increase arrow steps by +SmallChange and the decrease arrow by -SmallChange.
  increase_ = makeArrow(+1);
  decrease_ = makeArrow(-1);

  setPlain();
  // The first setBounds runs while constructed_ is still false, so the layout and picture code it
  // could reach does nothing. setUIStyle below then does the first real load and layout.
  setBounds(left(), top(), width(), 185);
  constructed_ = true;
  setUIStyle(GetOwnerFormUIStyle(owner));
}

TkwoScrollBar::~TkwoScrollBar() {
  // beginDestroy comes first so the isDestroying and isDying guards in layout, loadPictures and
  // step hold during teardown.
  beginDestroy();
  // No arrow repeats into a bar on its way out.
  increase_->OnMouseContinuouslyDown = nullptr;
  decrease_->OnMouseContinuouslyDown = nullptr;
}

void TkwoScrollBar::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  // The parts take the bar's look and skin; the pictures stay the bar's.
  TkwoFileTheme *theme = fileTheme();
  // The three parts have different types, so each is cast to ThemeClient to loop over one list.
  for (ThemeClient *part : {static_cast<ThemeClient *>(track_), static_cast<ThemeClient *>(increase_),
                            static_cast<ThemeClient *>(decrease_)}) {
    if (part->fileTheme() != theme) part->setFileTheme(theme);
    part->setUIStyle(style);
  }
  track_->setColor(color());
  loadPictures();
  layout();
}

void TkwoScrollBar::setOrientation(TkwoProgressBarOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  loadPictures();
  layout();
}

int TkwoScrollBar::trackLength() const {
  return ScrollTrackLength(vertical(), sizeOf(this), sizeOf(decrease_), sizeOf(increase_));
}

void TkwoScrollBar::setLineButton(int value) {
  if (value == lineButton_) return;
  // A value larger than the space between the arrows is refused without notice.
  if (value > trackLength()) return;
  lineButton_ = value;
  rebuildThumb();
}

void TkwoScrollBar::setPosition(int value) {
  if (value != track_->position()) track_->setPosition(value);
}

void TkwoScrollBar::setPageSize(int value) {
  // The track keeps only page sizes in 0..Max, but the thumb is rebuilt either way.
  track_->setPageSize(value);
  rebuildThumb();
}

void TkwoScrollBar::step(int delta) {
  if (isDying()) return;
  // The sum is taken in 64 bits. For example, position INT32_MAX - 5 plus 10 is clamped to
  // INT32_MAX instead of wrapping, and the track then clamps it to its own range.
  track_->setPosition(static_cast<int>(std::clamp<int64_t>(int64_t{track_->position()} + delta, INT32_MIN, INT32_MAX)));
}

void TkwoScrollBar::loadPictures() {
  if (!constructed_ || isDestroying()) return;
  track_->setBarImage(QPixmap());
  const ThemeSource source = ThemeSource::resolve(fileTheme(), uiStyle_);
  setColor(source.color(tiScrollBarBackgroundColor));

  // The thumb's frames are drawn lying; a standing bar turns them right.
  const QImage thumb = source.image(tiScrollBarSliderImage);
  const Turn thumbTurn = vertical() ? Turn::right : Turn::none;
  thumbStart_ = frameOf(thumb, kThumbFrames, 0, thumbTurn);
  thumbMiddle_ = frameOf(thumb, kThumbFrames, 1, thumbTurn);
  thumbEnd_ = frameOf(thumb, kThumbFrames, 2, thumbTurn);

  // The arrows' frames are drawn standing; a lying bar turns them left.
  const QImage arrows = source.image(tiScrollBarButtonImage);
  const Turn arrowTurn = vertical() ? Turn::none : Turn::left;
  const auto arrow = [&](int index) { return frameOf(arrows, kArrowFrames, index, arrowTurn); };
  decrease_->setPicNormal(arrow(0));
  decrease_->setPicMouseOn(arrow(1));
  decrease_->setPicMouseDown(arrow(2));
  increase_->setPicNormal(arrow(3));
  increase_->setPicMouseOn(arrow(4));
  increase_->setPicMouseDown(arrow(5));
  // Auto-size lets the arrows take their picture's size, which layout reads through sizeOf.
  decrease_->setAutoSize(true);
  increase_->setAutoSize(true);
  update();
}

void TkwoScrollBar::layout() {
  // layingOut_ blocks re-entry, since the setBounds calls below can resize the bar and call layout
  // again.
  if (!constructed_ || layingOut_ || isDestroying()) return;
  layingOut_ = true;
  track_->setOrientation(orientation_);
  const ScrollBarParts parts = ScrollBarLayout(vertical(), sizeOf(this), sizeOf(decrease_), sizeOf(increase_));
  if (parts.hidden) {
    // The flag is cleared before the early return so later layouts still run.
    layingOut_ = false;
    setVisible(false);
    return;
  }
  const auto place = [](ui::Control *c, const Rect &r) { c->setBounds(r.left, r.top, r.width(), r.height()); };
  place(decrease_, parts.decrease);
  if (vertical()) {
    // A vertical track keeps its own width; the track sets its thickness itself.
    track_->setBounds(parts.track.left, parts.track.top, track_->width(), parts.track.height());
    place(increase_, parts.increase);
    setBounds(left(), top(), parts.thickness, height());
  } else {
    track_->setBounds(parts.track.left, parts.track.top, parts.track.width(), track_->height());
    place(increase_, parts.increase);
    setBounds(left(), top(), width(), parts.thickness);
  }
  layingOut_ = false;
  // The thumb is rebuilt only after the track has its final length.
  rebuildThumb();
}

void TkwoScrollBar::rebuildThumb() {
  if (!constructed_ || isDestroying()) return;
  // Thickness comes from the start cap's cross size, so with no thumb picture it is 0 and no thumb
  // picture is made.
  const int thickness = vertical() ? thumbStart_.width() : thumbStart_.height();
  const int trackExtent = vertical() ? track_->height() : track_->width();
  const ScrollThumb thumb = ScrollThumbLength(lineButton_, track_->pageSize(), trackExtent);
  // ScrollThumbLength may change lineButton_, and the changed value is kept.
  lineButton_ = thumb.lineButton;
  const int length = thumb.known ? thumb.length : 0;

  QPixmap picture;
  if (length > 0 && thickness > 0) {
    picture = vertical() ? QPixmap(thickness, length) : QPixmap(length, thickness);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    if (vertical()) {
      const int cap = thumbStart_.height();
      // The middle is stretched between the caps and drawn first so the caps paint over its ends.
      // With length 40 and cap 6, the middle covers 6 to 34. Below two caps' length it shrinks to
      // 0 and the caps overlap.
      p.drawPixmap(QRect(0, cap, thickness, std::max(length - 2 * cap, 0)), thumbMiddle_);
      p.drawPixmap(0, 0, thumbStart_);
      p.drawPixmap(0, length - thumbEnd_.height(), thumbEnd_);
    } else {
      const int cap = thumbStart_.width();
      p.drawPixmap(QRect(cap, 0, std::max(length - 2 * cap, 0), thickness), thumbMiddle_);
      p.drawPixmap(0, 0, thumbStart_);
      p.drawPixmap(length - thumbEnd_.width(), 0, thumbEnd_);
    }
  }
  // An empty picture is passed when no thumb length is known. refitSlider then lets the slider
  // resize to whatever picture it now holds.
  track_->setSliderImage(picture);
  track_->refitSlider();
}

void TkwoScrollBar::resized() {
  ui::Panel::resized();
  layout();
}

void TkwoScrollBar::colorChanged() {
  track_->setColor(color());
  ui::Panel::colorChanged();
}

void TkwoScrollBar::visibleChanged() {
  ui::Panel::visibleChanged();
  const bool shown = visible();
  // The parts follow the bar's visibility, including the hiding done by layout.
  track_->setVisible(shown);
  increase_->setVisible(shown);
  decrease_->setVisible(shown);
}

void TkwoScrollBar::paint(QPainter &painter) {
  // The children cover the bar; the rest shows Color.
  painter.fillRect(rect(), ui::toQColor(color()));
}

}  // namespace kwo
