/*
 * Paints a flat tool bar's buttons in colours taken from a look. The constructor installs two
 * custom-draw handlers. setUIStyle fills the three button colours from the resolved theme source
 * and sets the bar's transparency. For each button, PlanToolButtonPaint decides whether a face is
 * painted, whether the plain drawing still runs and whether a drop-down arrow follows. The face is
 * a bordered rectangle, with image and caption placed by LayOutToolButtonFace. The colour setters
 * only store a value and repaint, so a later setUIStyle overwrites what they set.
 */
#include "skin_toolkit/frames/kwo_tool_bar.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/color.h"
#include "platform/ui/image_list.h"
#include "skin_toolkit/themes/control_backdrop.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {

TkwoToolBar::TkwoToolBar(ui::Component *owner) : ui::ToolBar(owner) {
  // Both handlers capture this, so they route every button and background paint of this bar into
  // the two paint methods below.
  OnCustomDrawButton = [this](ui::ToolBar *, ui::ToolButton *button, QPainter &painter,
                              const ui::ToolButtonState &state,
                              bool &defaultDraw) { paintToolButton(*button, painter, state, defaultDraw); };
  OnCustomDraw = [this](ui::ToolBar *, QPainter &painter, const QRect &rect, bool &defaultDraw) {
    paintToolBarBackground(painter, rect, defaultDraw);
  };
  setFlat(true);
  // Opaque only for the moment: setUIStyle on the next line replaces this with the transparency
  // the owner form's style asks for.
  setTransparent(false);
  setUIStyle(GetOwnerFormUIStyle(owner));
}

void TkwoToolBar::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  const ThemeSource source = ThemeSource::resolve(fileTheme(), style);
  buttonBorderColor_ = source.color(tiToolBarButtonBorderColor);
  buttonColor_ = source.color(tiToolBarButtonBackgroundColor);
  buttonDownColor_ = source.color(tiToolBarButtonDownBackgroundColor);
  // The stored style decides: a skin imitating MacOS still gives an opaque bar.
  setTransparent(ToolBarTransparentFor(style));
  update();
}

void TkwoToolBar::setButtonColor(platform::TColor value) {
  buttonColor_ = value;
  update();
}

void TkwoToolBar::setButtonBorderColor(platform::TColor value) {
  buttonBorderColor_ = value;
  update();
}

void TkwoToolBar::setButtonDownColor(platform::TColor value) {
  buttonDownColor_ = value;
  update();
}

void TkwoToolBar::paintToolBarBackground(QPainter &painter, const QRect &, bool &) {
  // A transparent bar fills nothing: on screen the parent's background shows
  // through, into an image the parent draws it. The plain drawing goes on in
  // either case.
  if (transparent()) DrawParentBackground(painter, *this);
}

void TkwoToolBar::paintToolButton(ui::ToolButton &button, QPainter &painter, const ui::ToolButtonState &state,
                                  bool &defaultDraw) {
  const bool dropDown = button.style() == ui::ToolButtonStyle::DropDown;
  const ToolButtonPaintPlan plan = PlanToolButtonPaint(state.hot, state.selected, state.checked, dropDown);
  defaultDraw = plan.defaultDraw;
  // Without a face the plan's defaultDraw alone decides what is drawn, and no arrow is painted
  // either.
  if (!plan.paintFace) return;
  paintButtonFace(painter, button, dropDown, plan.pressed);
  if (!plan.dropDownArrow) return;
  // Coordinates are in the button's own frame. For a 40×22 button, y is 11, the triangles span x
  // 31 to 35 down to y 13, and the separator runs at x 26 over the full height.
  const int r = button.width();
  const int t = 0;
  const int b = button.height();
  const int y = t + (b - t) / 2;
  painter.save();
  painter.setPen(QColor(0, 0, 0));
  painter.setBrush(QColor(0, 0, 0));
  const QPoint big[3] = {{r - 9, y}, {r - 5, y}, {r - 7, y + 2}};
  const QPoint small[3] = {{r - 8, y}, {r - 6, y}, {r - 7, y + 1}};
  // Both triangles are filled black at the same spot, the second one a pixel narrower and shorter
  // on each side.
  painter.drawPolygon(big, 3);
  painter.drawPolygon(small, 3);
  painter.drawLine(r - 14, t, r - 14, b);
  painter.restore();
}

void TkwoToolBar::paintButtonFace(QPainter &painter, ui::ToolButton &button, bool dropDown, bool pressed) {
  const QRect bounds = button.rect();
  painter.save();
  painter.setPen(ui::toQColor(buttonBorderColor_));
  painter.setBrush(ui::toQColor(pressed ? buttonDownColor_ : buttonColor_));
  // Shrunk by one pixel because an outlined rectangle is drawn one pixel wider and taller than its
  // size; this keeps the border inside the button.
  painter.drawRect(bounds.adjusted(0, 0, -1, -1));

  // Hot images win when set, else the normal list; null when the bar has neither, which hasImages
  // reports.
  ui::ImageList *list = hotImages() != nullptr ? hotImages() : images();
  QString plainCaption = button.caption();
  // The mnemonic marker is not drawn, so it is left out of the measured width; drawText below
  // still gets the raw caption and underlines the mnemonic.
  plainCaption.remove(QLatin1Char('&'));
  painter.setFont(font());
  const QFontMetrics fm(font());
  ToolButtonFaceInput in;
  // Right and bottom are exclusive edges: a 40×22 button at 0,0 gives {0, 0, 40, 22}.
  in.bounds = {bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  in.dropDown = dropDown;
  in.hasImages = list != nullptr;
  if (list != nullptr) in.image = {list->width(), list->height()};
  in.list = this->list();
  in.showCaptions = showCaptions();
  in.captionWidth = fm.horizontalAdvance(plainCaption);
  in.pressed = pressed;
  const ToolButtonFaceLayout layout = LayOutToolButtonFace(in);
  if (layout.drawImage) list->draw(painter, layout.image.x, layout.image.y, button.imageIndex(), true);
  if (layout.drawCaption) {
    const Rect &box = layout.captionBox;
    painter.setPen(ui::toQColor(controlFont().color));
    // Width and height are clamped at zero so a caption box that layout left inverted becomes an
    // empty rectangle.
    painter.drawText(QRect(box.left, box.top, std::max(box.width(), 0), std::max(box.height(), 0)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, button.caption());
  }
  painter.restore();
}

}  // namespace kwo
