/*
 * A static text control. With AutoSize set, it resizes itself to its caption after each change to
 * the caption, the font, WordWrap or AutoSize. paint turns the alignment, vertical layout and
 * wrapping settings into Qt text flags and draws the caption in the label's rectangle, with '&'
 * marking a mnemonic.
 */
#include "platform/ui/label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/color.h"

namespace ui {

Label::Label(Component *owner) : Control(owner) {
  setParentColor(true);
  setFocusPolicy(Qt::NoFocus);
  // adjustSize replaces these default bounds only when AutoSize is set.
  setBounds(0, 0, 32, 13);
  adjustSize();
}

void Label::setAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  adjustSize();
}

void Label::setAlignment(TextAlignment value) {
  alignment_ = value;
  update();
}

void Label::setLayout(TextLayout value) {
  layout_ = value;
  update();
}

void Label::setTransparent(bool value) {
  transparent_ = value;
  setAttribute(Qt::WA_TranslucentBackground, value);
  update();
}

void Label::setWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  adjustSize();
  update();
}

QSize Label::textSize() const {
  const QFontMetrics fm(font());
  if (wordWrap_) {
    // Wrapped text is measured within the present width (at least 1) and a near-unbounded height,
    // so only the height follows the text.
    return fm
        .boundingRect(QRect(0, 0, std::max(width(), 1), 100000), Qt::TextWordWrap | Qt::TextShowMnemonic, caption())
        .size();
  }
  QString text = caption();
  // Mnemonic markers take no width, so each '&' is dropped before measuring.
  text.remove(QLatin1Char('&'));
  return QSize(fm.horizontalAdvance(text), fm.height());
}

void Label::adjustSize() {
  if (!autoSize_) return;
  const QSize s = textSize();
  if (wordWrap_) {
    // A wrapping label keeps its width and only grows or shrinks in height.
    setBounds(left(), top(), width(), s.height());
  } else {
    setBounds(left(), top(), s.width(), s.height());
  }
}

void Label::captionChanged() {
  adjustSize();
  update();
}

void Label::fontChanged() {
  adjustSize();
  update();
}

void Label::paint(QPainter &painter) {
  // A transparent label skips the control's background painting.
  if (!transparent_) Control::paint(painter);
  int flags = Qt::TextShowMnemonic;
  flags |= alignment_ == TextAlignment::Left    ? Qt::AlignLeft
           : alignment_ == TextAlignment::Right ? Qt::AlignRight
                                                : Qt::AlignHCenter;
  flags |= layout_ == TextLayout::Top      ? Qt::AlignTop
           : layout_ == TextLayout::Bottom ? Qt::AlignBottom
                                           : Qt::AlignVCenter;
  flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
  painter.setFont(font());
  // Disabled text is drawn in mid grey, whatever the font colour.
  painter.setPen(isEnabled() ? toQColor(controlFont().color) : QColor(128, 128, 128));
  painter.drawText(rect(), flags, caption());
}

}  // namespace ui
