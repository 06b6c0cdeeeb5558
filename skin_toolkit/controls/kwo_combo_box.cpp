/*
 * Hosts a QComboBox subclass that fills the whole control, and paints the skin over it. An event
 * filter lets the combo box and its popup list window paint first, then draws the border, the
 * button area and the arrow over the combo box, and a border over the list. Changes made through
 * the item, index and text setters block signals, so OnChange is raised only by a line the user
 * picks or by text the user types. A style change reloads the border, button and arrow colours and
 * the built-in button picture, which is then scaled to the arrow area on every resize.
 */
#include "skin_toolkit/controls/kwo_combo_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "platform/ui/color.h"
#include "skin_toolkit/rules/combo_logic.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {
namespace {

// The stored style's button picture; the other looks fill the button.
const char *buttonPictureName(TkwoUIStyle style) {
  switch (style) {
    // Only MacOS and WinXP have a built-in button picture; every other style gets nullptr, and
    // drawSkin then fills the button with buttonColor_.
    case TkwoUIStyle::MacOS: return "MACOS_COMBOBOX_BUTTON";
    case TkwoUIStyle::WinXP: return "WINXP_COMBOBOX_BUTTON";
    default: return nullptr;
  }
}

void fillTriangle(QPainter &painter, int x, int y, const QColor &brush, const QColor &pen) {
  // A downward triangle whose top edge runs from x to x + 6 at y, with its tip 3 pixels lower at x
  // + 3.
  const QPoint points[] = {QPoint(x, y), QPoint(x + 6, y), QPoint(x + 3, y + 3)};
  painter.setPen(pen);
  painter.setBrush(brush);
  painter.drawPolygon(points, 3);
}

// The one-pixel frame whose outermost pixels are those of r.
void drawEdge(QPainter &painter, const QRect &r, const QColor &color) {
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.setPen(color);
  painter.setBrush(Qt::NoBrush);
  // With a pen, drawRect covers one pixel more in width and height, so the rectangle is shrunk by
  // 1 to stay inside r.
  painter.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

// --- TkwoComboBoxField ---

QRect TkwoComboBoxField::buttonRect() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  // A widget style may reach the button over the control's edge, or past
  // it; the skin's two frames take the outer two pixels all round.
  const int m = kComboFrameWidth;
  // Clipping keeps the button inside the two outer frames. If the arrow area lies wholly in the
  // margin, the result is empty and no button is drawn.
  return button.intersected(rect().adjusted(m, m, -m, -m));
}

void TkwoComboBoxField::hidePopup() {
  QComboBox::hidePopup();
  // The hook runs after Qt has hidden the popup.
  if (onPopupHidden) onPopupHidden();
}

// --- TkwoComboBox ---

TkwoComboBox::TkwoComboBox(ui::Component *owner) : ui::Control(owner) {
  setColor(platform::clWindow);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The field is a child of this control and is filtered so that its paints and resizes pass
  // through eventFilter.
  combo_ = new TkwoComboBoxField(this);
  combo_->installEventFilter(this);
  // The list's window paints its own frame first; the skin's goes over it.
  list_ = combo_->view()->window();
  list_->installEventFilter(this);
  // The hook holds a guarded pointer, so a popup closing after the control has been deleted does
  // nothing. Otherwise it repaints the parent control.
  combo_->onPopupHidden = [self = QPointer<TkwoComboBox>(this)] {
    if (self.isNull() || self->isDying()) return;
    if (ui::Control *parent = self->parentControl()) parent->update();
  };
  // The combo box becomes editable before connectEditor runs, because a QComboBox has a line edit
  // only while it is editable.
  combo_->setEditable(true);
  combo_->setMaxVisibleItems(8);
  // With NoInsert, Enter does not add the typed text as a new line.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(combo_);
  setFocusProxy(combo_);
  setFocusPolicy(Qt::StrongFocus);
  // A line the user picks; currentIndexChanged would also tell of presets.
  connect(combo_, &QComboBox::activated, this, [this](int) { change(); });
  connectEditor();
  setBounds(0, 0, 145, 21);
  // Pushes the control's colour into the combo box palette's Base role.
  colorChanged();
  setUIStyle(GetOwnerFormUIStyle(owner));
}

TkwoComboBox::~TkwoComboBox() {
  beginDestroy();
  // The hook and the filters are removed first, so no callback reaches a control that is half
  // destroyed.
  combo_->onPopupHidden = nullptr;
  combo_->removeEventFilter(this);
  list_->removeEventFilter(this);
}

void TkwoComboBox::connectEditor() {
  if (QLineEdit *edit = combo_->lineEdit()) {
    // textEdited fires only for typing by the user, not for setEditText, so programmatic text
    // raises no OnChange.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &) { change(); });
  }
}

void TkwoComboBox::change() {
  if (isLoading() || isDying()) return;
  if (OnChange) OnChange(this);
}

void TkwoComboBox::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  arrowColor_ = platform::clBlack;
  const ThemeSource source = ThemeSource::resolve(fileTheme(), style);
  borderColor_ = source.color(tiControlBorderColor);
  buttonColor_ = source.color(tiFormBackgroundColor);
  const char *name = buttonPictureName(style);
  // Styles without a built-in picture get a null image, which leaves stretchedButton_ null.
  buttonPicture_ = name != nullptr ? BuiltInBitmap(name) : QImage();
  rebuildButtonPicture();
  update();
  combo_->update();
}

void TkwoComboBox::rebuildButtonPicture() {
  const QRect button = buttonRect();
  // Scaled to the arrow area without keeping the aspect ratio. No picture, or an empty area,
  // leaves the pixmap null, and drawSkin then fills the area instead.
  stretchedButton_ =
      buttonPicture_.isNull() || button.isEmpty()
          ? QPixmap()
          : QPixmap::fromImage(buttonPicture_.scaled(button.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void TkwoComboBox::setBorderColor(platform::TColor color) {
  borderColor_ = color;
  update();
  combo_->update();
}

void TkwoComboBox::setButtonColor(platform::TColor color) {
  buttonColor_ = color;
  update();
  combo_->update();
}

void TkwoComboBox::setArrowColor(platform::TColor color) {
  arrowColor_ = color;
  update();
  combo_->update();
}

void TkwoComboBox::setStyle(TComboBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  const int index = combo_->currentIndex();
  // Only csDropDownList has no edit field. Switching to an editable style gives the combo box a
  // new line edit, which is why connectEditor runs again.
  combo_->setEditable(style != TComboBoxStyle::csDropDownList);
  if (combo_->isEditable()) {
    combo_->setInsertPolicy(QComboBox::NoInsert);
    connectEditor();
  }
  // The index read before the switch is restored after it, so the chosen line survives.
  combo_->setCurrentIndex(index);
  colorChanged();
}

QStringList TkwoComboBox::items() const {
  QStringList list;
  for (int i = 0; i < combo_->count(); ++i) list << combo_->itemText(i);
  return list;
}

void TkwoComboBox::setItems(const QStringList &items) {
  const QSignalBlocker block(combo_);
  // An editable field keeps its typed text across the reload, and no line is chosen afterwards.
  const QString text = combo_->isEditable() ? combo_->currentText() : QString();
  combo_->clear();
  combo_->addItems(items);
  combo_->setCurrentIndex(-1);
  if (combo_->isEditable()) combo_->setEditText(text);
}

void TkwoComboBox::addItem(const QString &text) {
  const QSignalBlocker block(combo_);
  const int index = combo_->currentIndex();
  const QString edit = combo_->isEditable() ? combo_->currentText() : QString();
  combo_->addItem(text);
  // A new line is not chosen by adding it.
  combo_->setCurrentIndex(index);
  if (combo_->isEditable() && index < 0) combo_->setEditText(edit);
}

void TkwoComboBox::clear() {
  const QSignalBlocker block(combo_);
  combo_->clear();
}

int TkwoComboBox::count() const { return combo_->count(); }

int TkwoComboBox::itemIndex() const { return combo_->currentIndex(); }

void TkwoComboBox::setItemIndex(int index) {
  // Only -1 to count - 1 is accepted; any other index is ignored.
  if (index < -1 || index >= combo_->count()) return;
  const QSignalBlocker block(combo_);
  combo_->setCurrentIndex(index);
  // Choosing nothing also empties the edit field, when there is one.
  if (index < 0 && combo_->isEditable()) combo_->setEditText(QString());
}

QString TkwoComboBox::text() const { return combo_->currentText(); }

void TkwoComboBox::setText(const QString &text) {
  const QSignalBlocker block(combo_);
  if (combo_->isEditable()) {
    combo_->setEditText(text);
    return;
  }
  // A list without an edit field shows the line with that text, if any.
  combo_->setCurrentIndex(combo_->findText(text));
}

bool TkwoComboBox::wantsKey(int key, Qt::KeyboardModifiers modifiers) const {
  // Enter and Escape are left to the dialog, and Alt combinations to accelerators.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return false;
  return !(modifiers & Qt::AltModifier);
}

void TkwoComboBox::fontChanged() {
  // combo_ is checked for null so that a call made before the field exists does nothing.
  if (combo_ != nullptr) combo_->setFont(font());
}

void TkwoComboBox::enabledChanged() {
  update();
  combo_->update();
}

void TkwoComboBox::colorChanged() {
  if (combo_ == nullptr) return;
  const QColor c = ui::toQColor(color());
  // A colour that does not convert to a valid QColor leaves the palette unchanged.
  if (!c.isValid()) return;
  QPalette palette = combo_->palette();
  palette.setColor(QPalette::Base, c);
  combo_->setPalette(palette);
}

void TkwoComboBox::paintEvent(QPaintEvent *) {
  // The hosted combo box covers the control and paints everything.
}

bool TkwoComboBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == combo_ && event->type() == QEvent::Resize) {
    // The stretched picture follows the arrow area, which changes with the field's size.
    rebuildButtonPicture();
  } else if (event->type() == QEvent::Paint && !painting_ && (watched == combo_ || watched == list_)) {
    // Let the widget paint first, then draw over it.
    painting_ = true;
    // painting_ stops the filter from handling the paint event it forwards itself.
    const bool handled = watched->event(event);
    painting_ = false;
    // If the control is dying, the widget's own result is returned and no skin is drawn.
    if (isDying()) return handled;
    if (watched == combo_) {
      QPainter painter(combo_);
      drawSkin(painter);
    } else {
      drawListFrame(*list_);
    }
    // Returning true stops the widget from handling the same paint event again, which would cover
    // the skin.
    return true;
  }
  return ui::Control::eventFilter(watched, event);
}

void TkwoComboBox::drawSkin(QPainter &painter) {
  // The csSimple style keeps the widget's own look, with no skin over it.
  if (style_ == TComboBoxStyle::csSimple) return;
  drawEdge(painter, combo_->rect(), ui::toQColor(borderColor_));
  // The outer pixel takes the border colour and the one inside it the control's colour, covering
  // the widget's own frame.
  drawEdge(painter, combo_->rect().adjusted(1, 1, -1, -1), ui::toQColor(color()));
  const QRect button = buttonRect();
  if (button.isEmpty()) return;
  if (!stretchedButton_.isNull()) {
    painter.drawPixmap(button.topLeft(), stretchedButton_);
  } else {
    painter.fillRect(button, ui::toQColor(buttonColor_));
    painter.setPen(ui::toQColor(borderColor_));
    // The separator runs from one pixel above the button down to its bottom edge, along the
    // button's left column.
    painter.drawLine(button.left(), button.top() - 1, button.left(), button.top() + button.height());
  }
  // No arrow is drawn for the WinXP style.
  if (uiStyle_ != TkwoUIStyle::WinXP) drawArrow(painter, button);
}

void TkwoComboBox::drawArrow(QPainter &painter, const QRect &button) {
  const Point at =
      ComboArrow(Rect{button.left(), button.top(), button.left() + button.width(), button.top() + button.height()});
  if (isEnabled()) {
    const QColor ink = ui::toQColor(arrowColor_);
    fillTriangle(painter, at.x, at.y, ink, ink);
    return;
  }
  const QColor white(255, 255, 255);
  const QColor grey(128, 128, 128);
  // When disabled, a white copy offset by one pixel lies under a grey triangle, giving an engraved
  // arrow.
  fillTriangle(painter, at.x + 1, at.y + 1, white, white);
  fillTriangle(painter, at.x, at.y, grey, grey);
}

void TkwoComboBox::drawListFrame(QWidget &list) {
  QPainter painter(&list);
  // Drawn over the frame that the list window has already painted, which the eventFilter order
  // ensures.
  drawEdge(painter, list.rect(), ui::toQColor(borderColor_));
}

}  // namespace kwo
