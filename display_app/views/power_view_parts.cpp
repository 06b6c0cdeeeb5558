/*
 * Lays out and draws the pieces of the power management view: where the device panels go for given
 * caption widths, how wide the status bar panels are, a device's off-screen picture, the status
 * bar texts and the status grid cells. Each free function works only on the painter or pixmap and
 * the values it is handed, and keeps nothing between calls. TMyPanel paints its base panel first
 * and then calls the handler it was built with.
 */
#include "display_app/views/power_view_parts.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace morvit {

// Panels start 12 px in, with 12 px between them, and each is its caption plus 24 but at least 60
// wide. Example: captions 30 and 50 give widths 60 and 74 and lefts 12 and 84, so the right edge
// is 158 and the content width 170; in a box 160 wide that overflows and the height becomes 82.
PanelLayout LayoutDevicePanels(const std::vector<int> &captionWidths, int boxClientWidth) {
  PanelLayout layout;
  int left = 12;
  int right = 0;
  for (int caption : captionWidths) {
    const int width = std::max(60, caption + 24);
    layout.lefts.push_back(left);
    layout.widths.push_back(width);
    right = left + width;
    left = right + 12;
  }
  // With no captions the content width is 0, so the box keeps its height of 72.
  layout.contentWidth = captionWidths.empty() ? 0 : right + 12;
  layout.boxHeight = layout.contentWidth > boxClientWidth ? 82 : 72;
  return layout;
}

std::array<int, kStatusPanelCount> StatusPanelWidths(int actionTextWidth, bool clockShown) {
  std::array<int, kStatusPanelCount> widths = kStatusPanelWidths;
  // The action panel grows by the gap plus the clock's width only when both hold; a short action
  // text, or a clock that shows, leaves the default widths.
  if (!clockShown && actionTextWidth > widths[kPanelAction]) {
    widths[kPanelAction] += ui::StatusBar::kPanelGap + widths[kPanelClock];
  }
  return widths;
}

TMyPanel::TMyPanel(ui::Component *owner, PaintHandler paintDevice)
    : ui::Panel(owner), paintDevice_(std::move(paintDevice)) {}

// Destruction is begun here so that a paint arriving while the panel goes is seen as dying and
// does not reach the handler.
TMyPanel::~TMyPanel() { beginDestroy(); }

void TMyPanel::paint(QPainter &painter) {
  ui::Panel::paint(painter);
  // The handler draws over what the base panel has painted, and it is skipped once destruction has
  // begun.
  if (paintDevice_ && !isDying()) paintDevice_(*this, painter);
}

void DrawDevicePicture(QPixmap &picture, const std::vector<OutputCell> &cells, const QString &name, const QFont &font,
                       const QColor &textColor) {
  // A picture that has not been given a size yet is left as it is.
  if (picture.isNull()) return;
  QPainter p(&picture);
  p.fillRect(picture.rect(), Qt::black);
  for (const OutputCell &cell : cells) {
    // Cells are clipped to the picture's width, and a cell that ends up empty or reversed after
    // clipping draws nothing.
    const int x0 = std::max(0, cell.x0);
    const int x1 = std::min(picture.width(), cell.x1);
    if (x1 > x0) p.fillRect(QRect(x0, 0, x1 - x0, picture.height()), cell.on ? kOutputOn : QColor(Qt::black));
  }
  p.setFont(font);
  p.setPen(textColor);
  p.drawText(picture.rect(), Qt::AlignCenter | Qt::TextSingleLine, name);
}

void DrawStatusPanel(QPainter &painter, const QRect &rect, int panel, const QString &text, bool alert,
                     const QColor &fontColor) {
  QColor color = fontColor;
  if (panel == kPanelLink || panel == kPanelMode) color = alert ? QColor(255, 0, 0) : QColor(0, 128, 0);
  const QFontMetrics metrics(painter.font());
  // A text the panel cannot hold shows that it goes on (the bar's hint
  // carries it whole).
  const QString shown =
      metrics.horizontalAdvance(text) > rect.width() ? metrics.elidedText(text, Qt::ElideRight, rect.width()) : text;
  const int width = metrics.horizontalAdvance(shown);
  // Elided text is never wider than the rect, so x stays at or right of the left edge. Example:
  // rect 100 wide and text 60 wide give x = left + 20.
  const int x = rect.left() + std::max(0, (rect.width() - width) / 2);
  painter.save();
  painter.setClipRect(rect);
  painter.setPen(color);
  // The text rect runs on to the panel's right edge so no part of it is cut before the clip.
  painter.drawText(QRect(x, rect.top(), std::max(width, rect.right() - x + 1), rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  painter.restore();
}

void DrawGridCell(QPainter &painter, const QRect &rect, int col, int row, const QString &text, const GridCell &cell) {
  QColor background;
  QColor pen = Qt::black;
  if (row == 0) {
    background = QColor(64, 64, 128);
    pen = Qt::white;
  } else if (col == 0) {
    background = QColor(64, 128, 128);
  } else {
    // Data cells alternate between two greens on odd and even rows.
    background = row % 2 == 1 ? QColor(192, 220, 192) : QColor(224, 252, 224);
  }
  painter.save();
  painter.setClipRect(rect);
  painter.fillRect(rect, background);
  QString shown = text;
  // In data rows the third column shows the model cell's own text and style, not the grid's text.
  if (row > 0 && col == 2) {
    shown = QString::fromStdString(cell.text);
    switch (cell.style) {
      case CellStyle::Fault: pen = QColor(255, 0, 0); break;
      case CellStyle::Alarm: pen = QColor(128, 0, 0); break;
      case CellStyle::SwitchOn:
      case CellStyle::SwitchOff: {
        // The switch mark is a 24 px ellipse centred across the cell, one pixel inside it top and
        // bottom.
        const QRect ellipse(rect.left() + (rect.width() - 24) / 2, rect.top() + 1, 24, rect.height() - 2);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cell.style == CellStyle::SwitchOn ? QColor(0, 128, 0) : QColor(Qt::black));
        painter.drawEllipse(ellipse);
        painter.setRenderHint(QPainter::Antialiasing, false);
        pen = QColor(255, 251, 240);
        break;
      }
      default: break;
    }
  }
  painter.setPen(pen);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
  painter.restore();
}

}  // namespace morvit
