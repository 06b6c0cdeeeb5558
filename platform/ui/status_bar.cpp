/*
 * Keeps the panels in a vector and lays them out left to right from their widths, each followed by
 * a fixed gap, with the last one stretched to the bar's right edge. Painting draws either the
 * simple text or each panel in turn, owner-drawn ones through OnDrawPanel, then calls paintOver. A
 * left press in the bottom-right 16-pixel square asks the form to resize when the grip is on.
 */
#include "platform/ui/status_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/color.h"
#include "platform/ui/form.h"

namespace ui {

StatusBar::StatusBar(Component *owner) : Control(owner) {
  // Default size 200 by 19, aligned to the bottom of its parent.
  setBounds(0, 0, 200, 19);
  setAlign(Align::Bottom);
}

int StatusBar::addPanel(const StatusPanel &panel) {
  panels_.push_back(panel);
  update();
  // The new panel is last, so its index is the count less one.
  return panelCount() - 1;
}

void StatusBar::clearPanels() {
  panels_.clear();
  update();
}

StatusPanel StatusBar::panel(int index) const {
  if (index < 0 || index >= panelCount()) return {};
  return panels_[static_cast<size_t>(index)];
}

void StatusBar::setPanelText(int index, const QString &text) {
  if (index < 0 || index >= panelCount()) return;
  panels_[static_cast<size_t>(index)].text = text;
  update();
}

void StatusBar::setPanelWidth(int index, int width) {
  if (index < 0 || index >= panelCount()) return;
  panels_[static_cast<size_t>(index)].width = std::max(width, 0);
  update();
}

QRect StatusBar::panelRect(int index) const {
  if (index < 0 || index >= panelCount()) return {};
  int x = 0;
  // Each earlier panel adds its width plus the gap; with widths 50 and 80, panel 2 starts at 52 +
  // 82 = 134.
  for (int i = 0; i < index; ++i) x += panels_[static_cast<size_t>(i)].width + kPanelGap;
  // The last panel runs to the end of the bar.
  const int w = index == panelCount() - 1 ? std::max(width() - x, 0) : panels_[static_cast<size_t>(index)].width;
  // Panels start 2 pixels below the top and reach the bottom; a bar under 2 pixels high gives them
  // zero height.
  return QRect(x, 2, w, std::max(height() - 2, 0));
}

void StatusBar::setSimplePanel(bool value) {
  simplePanel_ = value;
  update();
}

void StatusBar::setSimpleText(const QString &text) {
  simpleText_ = text;
  update();
}

void StatusBar::setSizeGrip(bool value) {
  sizeGrip_ = value;
  update();
}

void StatusBar::paint(QPainter &painter) {
  Control::paint(painter);
  const QColor textColor = toQColor(controlFont().color);
  if (simplePanel_) {
    painter.setPen(textColor);
    painter.drawText(rect().adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, simpleText_);
  } else {
    for (int i = 0; i < panelCount(); ++i) {
      const QRect r = panelRect(i);
      // Saving and restoring around each panel keeps pen, font or clip changes made by an
      // owner-draw handler out of the next panel.
      painter.save();
      painter.setPen(textColor);
      painter.setFont(font());
      if (panels_[static_cast<size_t>(i)].ownerDraw) {
        if (OnDrawPanel && !isDying()) OnDrawPanel(this, i, painter, r);
      } else {
        painter.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         panels_[static_cast<size_t>(i)].text);
      }
      painter.restore();
    }
  }
  paintOver(painter);
}

void StatusBar::paintOver(QPainter &) {}

void StatusBar::mousePressEvent(QMouseEvent *event) {
  Form *form = parentForm();
  const QPoint p = event->position().toPoint();
  // When startResize reports false, the press falls through to Control's own handling.
  if (event->button() == Qt::LeftButton && sizeGrip_ && form != nullptr && p.x() >= width() - 16 &&
      p.y() >= height() - 16 && form->startResize(Qt::RightEdge | Qt::BottomEdge, event->globalPosition().toPoint())) {
    return;
  }
  Control::mousePressEvent(event);
}

void StatusBar::showEvent(QShowEvent *event) {
  // Qt shows the hints of an inactive window only when the window asks for
  // it. The bar is shown in the window it will be hovered in: a view built
  // on its own and put into the main window later is shown there again.
  window()->setAttribute(Qt::WA_AlwaysShowToolTips);
  Control::showEvent(event);
}

}  // namespace ui
