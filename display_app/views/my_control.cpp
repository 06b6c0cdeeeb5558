/*
 * A selectable rectangle control whose bounds are an image rectangle widened by a fixed margin on
 * every side. While selected it paints handles and, on hover, sets a resize cursor for the hot
 * zone under the mouse. A left press records that zone and the image edges in drag_ and shows a
 * rubber band, a separate child of the parent widget. Mouse moves reshape the band from the global
 * mouse delta. Release applies the new edges through the image setters, and an application-wide
 * event filter cancels the drag when the mouse goes elsewhere.
 */
#include "display_app/views/my_control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "platform/ui/color.h"

namespace morvit {
namespace {

// Gap between the control's edge and the image on each side; an image at x=10 that is 100 wide
// gives a control left of 8 and a width of 104.
constexpr int kMargin = 2;

// Saturates a 64-bit result to the int range, so INT_MAX plus the margin stays INT_MAX instead of
// wrapping.
int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Default and any unlisted value fall through to the arrow cursor.
Qt::CursorShape shapeOf(ZoneCursor cursor) {
  switch (cursor) {
    case ZoneCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case ZoneCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case ZoneCursor::SizeNS: return Qt::SizeVerCursor;
    case ZoneCursor::SizeWE: return Qt::SizeHorCursor;
    case ZoneCursor::Default: break;
  }
  return Qt::ArrowCursor;
}

// Anything other than right or middle, the left button included, reports as Left.
ui::MouseButton buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return ui::MouseButton::Right;
    case Qt::MiddleButton: return ui::MouseButton::Middle;
    default: return ui::MouseButton::Left;
  }
}

// Presses with any other button are ignored outright.
bool isTrackedButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton; }

}  // namespace

// The rubber band: an outline over the whole parent, above its other
// children, that lets the mouse through.
class TMyControl::Band : public QWidget {
 public:
  // Mouse moves pass through the band to the widgets beneath it, and only the outline is painted.
  explicit Band(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::NoFocus);
  }
  // The corners are in parent coordinates. The band covers the whole parent and is raised again on
  // every call, so it stays above siblings added since.
  void place(PlanePoint p1, PlanePoint p2) {
    corners_ = {p1, p2};
    if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
    raise();
    update();
  }
  const std::array<PlanePoint, 2> &corners() const { return corners_; }

 protected:
  void paintEvent(QPaintEvent *) override {
    // Normalises the corners so a drag in any direction gives a proper rectangle; corners (50,40)
    // and (10,20) give l=10, t=20, r=50, b=40.
    const int l = std::min(corners_[0].x, corners_[1].x);
    const int t = std::min(corners_[0].y, corners_[1].y);
    const int r = std::max(corners_[0].x, corners_[1].x);
    const int b = std::max(corners_[0].y, corners_[1].y);
    QPainter p(this);
    // Light and dark dashes stay visible on any workspace colour.
    const QRect outline(QPoint(l, t), QPoint(std::max(r - 1, l), std::max(b - 1, t)));
    // The solid white pass is drawn first; the black dashes go over it, and their gaps leave white
    // showing.
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.drawRect(outline);
    QPen dark(QColor(0, 0, 0), 1);
    dark.setStyle(Qt::DashLine);
    p.setPen(dark);
    p.drawRect(outline);
  }

 private:
  std::array<PlanePoint, 2> corners_{};
};

// Mouse tracking delivers moves without a button held, which the hover cursors need. The initial
// image 10,10,100,100 gives control bounds 8,8,104,104.
TMyControl::TMyControl(ui::Component *owner) : ui::Control(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setColor(platform::RGB(0, 128, 0));
  ui::Font f = controlFont();
  f.color = platform::clWhite;
  setControlFont(f);
  portText_ = QStringLiteral("PortA");
  setImageX(10);
  setImageY(10);
  setImageWidth(100);
  setImageHeight(100);
}

// beginDestroy comes first so that isDying silences OnDimensionsChange. cancelDrag removes the
// application event filter. The band belongs to the parent widget, so it is deleted here
// explicitly.
TMyControl::~TMyControl() {
  beginDestroy();
  cancelDrag();
  delete band_.data();
}

void TMyControl::dimensionsChanged() {
  if (OnDimensionsChange && !isDying()) OnDimensionsChange(this);
}

void TMyControl::setImageX(int value) {
  imageX_ = value;
  // The control's left edge sits one margin before the image.
  setLeft(clampToInt(int64_t{value} - kMargin));
  dimensionsChanged();
}

void TMyControl::setImageY(int value) {
  imageY_ = value;
  setTop(clampToInt(int64_t{value} - kMargin));
  dimensionsChanged();
}

void TMyControl::setImageWidth(int value) {
  imageWidth_ = value;
  setWidth(clampToInt(int64_t{value} + 2 * kMargin));
  // Handle rectangles are relative to the control, so only the size setters rebuild them.
  handles_ = handleRects(width(), height());
  dimensionsChanged();
}

void TMyControl::setImageHeight(int value) {
  imageHeight_ = value;
  setHeight(clampToInt(int64_t{value} + 2 * kMargin));
  handles_ = handleRects(width(), height());
  dimensionsChanged();
}

int TMyControl::imageRight() const { return clampToInt(int64_t{imageX_} + imageWidth_); }

int TMyControl::imageBottom() const { return clampToInt(int64_t{imageY_} + imageHeight_); }

void TMyControl::setSelected(bool value) {
  if (selected_ == value) return;
  selected_ = value;
  update();
}

void TMyControl::setPortText(const QString &text) {
  if (portText_ == text) return;
  portText_ = text;
  update();
}

void TMyControl::paintExtra(QPainter &) {}

// The image sits at the margin, with a negative size clamped to zero. paintExtra runs before the
// selection overlay, so the maroon outline and handles are drawn over anything it adds.
void TMyControl::paint(QPainter &painter) {
  if (isDestroying()) return;
  // No background: the margin shows the parent.
  const QRect image(kMargin, kMargin, std::max(imageWidth_, 0), std::max(imageHeight_, 0));
  painter.fillRect(image, ui::toQColor(color()));
  painter.setFont(font());
  const QFontMetrics metrics(font());
  // Each text box is exactly as wide and tall as its text, filled with its own background.
  auto textOn = [&](int x, int y, const QString &text, const QColor &background) {
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, background);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  };
  textOn(4, 4, caption(), QColor(0, 0, 255));
  textOn(4, 18, portText_, QColor(0, 255, 0));
  painter.setBrush(Qt::NoBrush);
  // Shrunk by one pixel so the drawn outline stays inside the filled image.
  const QRect outline = image.adjusted(0, 0, -1, -1);
  if (image.width() > 0 && image.height() > 0) {
    painter.setPen(QColor(0, 0, 0));
    painter.drawRect(outline);
  }
  paintExtra(painter);
  if (!selected_) return;
  const QColor maroon(128, 0, 0);
  if (image.width() > 0 && image.height() > 0) {
    painter.setPen(maroon);
    painter.drawRect(outline);
  }
  // Handles are stored as edges, so width and height are right minus left and bottom minus top.
  for (const EdgeRect &h : handles_) painter.fillRect(QRect(h.left, h.top, h.right - h.left, h.bottom - h.top), maroon);
}

void TMyControl::mousePressEvent(QMouseEvent *event) {
  if (!isTrackedButton(event->button())) return;
  if (drag_.active) {
    // Other buttons go unheard during a drag; a left press means the drag
    // lost its release.
    if (event->button() != Qt::LeftButton) return;
    cancelDrag();
  }
  // The OnMouseDown handler may delete this control; the guarded pointer detects that.
  QPointer<TMyControl> self(this);
  const QPoint p = event->position().toPoint();
  // OnMouseDown for any button; the view selects the rectangle there.
  mouseDown(buttonOf(event->button()), ui::shiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
  // Only a left press starts a drag; other buttons are only reported.
  if (self.isNull() || isDying() || event->button() != Qt::LeftButton) return;
  // Global coordinates are used because the band is drawn on the parent, not on this control.
  startDrag(event->globalPosition().toPoint());
}

void TMyControl::mouseDoubleClickEvent(QMouseEvent *) {
  // The second press of a double click has told OnMouseDown as a press;
  // it drags nothing.
  cancelDrag();
}

void TMyControl::mouseMoveEvent(QMouseEvent *event) {
  QPointer<TMyControl> self(this);
  // The base handler runs first and may delete the control.
  ui::Control::mouseMoveEvent(event);
  if (self.isNull() || isDying()) return;
  if (drag_.active) {
    const QWidget *grabber = QWidget::mouseGrabber();
    // A grab by another widget, or the left button no longer being held, means the release was
    // lost.
    if ((grabber != nullptr && grabber != this) || !(event->buttons() & Qt::LeftButton)) {
      cancelDrag();
      return;
    }
    moveBand(event->globalPosition().toPoint());
    return;
  }
  // The zone is reset on every move; unselected controls expose none. startDrag copies hotZone_
  // into the drag.
  hotZone_ = hzNone;
  if (!selected_) {
    setCursor(Qt::ArrowCursor);
    return;
  }
  const QPoint p = event->position().toPoint();
  const HotZone zone = hotZoneAt(handles_, {p.x(), p.y()});
  hotZone_ = zone.zone;
  setCursor(shapeOf(zone.cursor));
}

void TMyControl::mouseReleaseEvent(QMouseEvent *event) {
  // A left release during a drag is consumed here and never reaches the base handler.
  if (drag_.active && event->button() == Qt::LeftButton) {
    finishDrag(event->globalPosition().toPoint());
    return;
  }
  ui::Control::mouseReleaseEvent(event);
}

void TMyControl::hideEvent(QHideEvent *event) {
  cancelDrag();
  ui::Control::hideEvent(event);
}

std::array<PlanePoint, 2> TMyControl::bandCorners() const {
  // Corners come from the edges fixed at drag start plus the current delta, reshaped according to
  // the zone.
  return zoneCorners(drag_.zone, drag_.left, drag_.top, drag_.right, drag_.bottom, drag_.delta.x(), drag_.delta.y());
}

bool TMyControl::bandShown() const { return !band_.isNull() && band_->isVisible(); }

void TMyControl::startDrag(QPoint globalStart) {
  QWidget *parent = parentWidget();
  if (parent == nullptr) return;
  // The edges are snapshotted at the start, so every move computes from the same origin and not
  // cumulatively.
  drag_ = {true, hotZone_, globalStart, QPoint(0, 0), imageX_, imageY_, imageRight(), imageBottom()};
  // A band left on a former parent is replaced by one on the current parent.
  if (band_.isNull() || band_->parentWidget() != parent) {
    delete band_.data();
    band_ = new Band(parent);
  }
  const auto corners = bandCorners();
  band_->place(corners[0], corners[1]);
  band_->show();
  // Watches for the mouse going elsewhere: a grab taken, the window
  // deactivated.
  qApp->installEventFilter(this);
}

void TMyControl::moveBand(QPoint global) {
  drag_.delta = global - drag_.start;
  if (band_.isNull()) return;
  const auto corners = bandCorners();
  band_->place(corners[0], corners[1]);
}

void TMyControl::endDragState() {
  drag_.active = false;
  qApp->removeEventFilter(this);
  if (!band_.isNull()) band_->hide();
}

void TMyControl::cancelDrag() {
  // This is a no-op outside a drag. No geometry is applied.
  if (!drag_.active) return;
  endDragState();
}

void TMyControl::finishDrag(QPoint global) {
  drag_.delta = global - drag_.start;
  // drag_ is copied before endDragState clears active, and the copy's delta is what gets applied.
  const Drag done = drag_;
  endDragState();
  QPointer<TMyControl> self(this);
  for (const FieldSet &call :
       applyZone(done.zone, done.left, done.top, done.right, done.bottom, done.delta.x(), done.delta.y())) {
    // Each setter fires OnDimensionsChange, in the order that applyZone returns the fields.
    switch (call.field) {
      case ImageField::X: setImageX(call.value); break;
      case ImageField::Y: setImageY(call.value); break;
      case ImageField::Width: setImageWidth(call.value); break;
      case ImageField::Height: setImageHeight(call.value); break;
    }
    // A handler may free the rectangle.
    if (self.isNull() || isDying()) return;
  }
  update();
  if (OnDragEnd) OnDragEnd(this);
}

bool TMyControl::eventFilter(QObject *watched, QEvent *event) {
  // Returns false in every case, so filtered events still reach their targets.
  if (!drag_.active) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // Mouse input reaching another widget: the drag lost the mouse.
      if (watched->isWidgetType() && watched != this) cancelDrag();
      break;
    case QEvent::WindowDeactivate:
      // Only the deactivation of this control's own window cancels the drag.
      if (watched == window()) cancelDrag();
      break;
    case QEvent::ApplicationDeactivate: cancelDrag(); break;
    default: break;
  }
  return false;
}

}  // namespace morvit
