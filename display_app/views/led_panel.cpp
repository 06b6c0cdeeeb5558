/*
 * Draws a grid of square cells, one per LED unit position, each coloured by its unit's power, fan
 * and temperature state, and lets a mouse press select a cell. Column count, row count and cell
 * size change only through setters that refuse any value making the control wider or taller than
 * kMaxExtent; each accepted change resizes the control to exactly cols × cellSize by rows ×
 * cellSize and fires OnSizeChange. paintEvent records the exposed rectangle so that paint draws
 * only the cells that rectangle meets, looking units up through a per-paint index or the model's
 * FindUnitAt. A selection change recomputes the selected unit index, repaints and fires OnSelect.
 */
#include "display_app/views/led_panel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/gdi_shapes.h"

namespace morvit {

namespace {

// A powered unit at or above this temperature shows yellow, the same as one whose fan is off.
constexpr double kHotTemperature = 80.0;
// The control's own colour, which fills every cell while no model is attached.
constexpr platform::TColor kOwnColour = platform::RGB(0, 32, 32);
constexpr platform::TColor kAddressColour = platform::RGB(0, 0, 255);
// The ring sits 2 pixels in from each cell edge and is drawn with a 3-pixel pen, so it stays
// inside the cell.
constexpr int kSelectionInset = 2;
constexpr int kSelectionPenWidth = 3;
// A number is written only when the cell is wider than "0000" plus this.
constexpr int kAddressSlack = 8;

// The font for unit numbers: 12 high, in the same blue the numbers are drawn with in paint.
ui::Font addressFont() {
  ui::Font f;
  f.height = 12;
  f.color = kAddressColour;
  return f;
}

// Square caps and mitre joins keep the selection ring's corners sharp rather than rounded.
QPen outlinePen(platform::TColor colour, int width) {
  return QPen(QBrush(ui::toQColor(colour)), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The cells a rectangle of the control meets, as inclusive column and row
// ranges; empty when it meets none.
struct CellRange {
  // With these defaults col1 < col0 and row1 < row0, which paint treats as an empty range.
  int32_t col0 = 0, row0 = 0, col1 = -1, row1 = -1;
};

// Negative left and top edges clamp to 0, and right and bottom edges clamp to the last column and
// row. For example, an area spanning x 25..74 with cellSize 20 and 10 columns gives col0 1 and
// col1 3. An area lying wholly left of or above the control returns the empty range.
CellRange cellsMeeting(const QRect &area, int32_t cols, int32_t rows, int32_t cellSize) {
  CellRange r;
  if (area.isEmpty() || cols <= 0 || rows <= 0 || cellSize <= 0 || area.right() < 0 || area.bottom() < 0) return r;
  r.col0 = std::max(area.left(), 0) / cellSize;
  r.row0 = std::max(area.top(), 0) / cellSize;
  r.col1 = std::min(area.right() / cellSize, cols - 1);
  r.row1 = std::min(area.bottom() / cellSize, rows - 1);
  return r;
}

// The insides of the cells of one fill colour (a rectangle without a pen
// fills exactly its width and height).
struct CellBatch {
  platform::TColor fill;
  std::vector<QRect> insides;
};

// Linear search by colour. The list stays short: at most three batches with a model (the three
// colours LedCellColour returns), and one batch without a model.
std::vector<QRect> &insidesOf(std::vector<CellBatch> &batches, platform::TColor fill) {
  for (CellBatch &b : batches) {
    if (b.fill == fill) return b.insides;
  }
  return batches.emplace_back(CellBatch{fill, {}}).insides;
}

// Zero-padded to at least four digits, so unit 7 gives "0007" and unit 12345 keeps all five
// digits.
QString addressText(int32_t unit) { return QStringLiteral("%1").arg(unit, 4, 10, QLatin1Char('0')); }

}  // namespace

// A null or unpowered unit gives black. A powered unit with its fan off, or at 80.0 degrees or
// more, gives yellow. Any other unit gives green, so a powered unit with its fan on at 79.9 is
// green.
platform::TColor LedCellColour(const LedUnitState *unit) {
  if (unit == nullptr || !unit->Power) return platform::clBlack;
  if (!unit->Fan || unit->Temperature >= kHotTemperature) return platform::RGB(255, 255, 0);
  return platform::RGB(0, 255, 0);
}

// The control starts zero-sized. The SetCols and SetRows calls then size it to the cells through
// sizeChangedByOperation, for a 6×4 grid.
TLedPanel::TLedPanel(ui::Component *owner) : ui::Control(owner) {
  setFocusPolicy(Qt::NoFocus);
  // The cells cover the whole control.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setColor(kOwnColour);
  ui::Font font;
  font.size = 24;
  font.color = platform::clWhite;
  setControlFont(font);
  setCaption(QString());
  setBounds(0, 0, 0, 0);
  SetCols(6);
  SetRows(4);
  SelectCell(0, 0);
}

// Returns null without a model, or when selUnit_ falls outside Units (for example -1 for a cell
// with no unit).
const LedUnitState *TLedPanel::selectedUnit() const {
  if (data_ == nullptr || selUnit_ < 0 || static_cast<size_t>(selUnit_) >= data_->Units.size()) return nullptr;
  return &data_->Units[static_cast<size_t>(selUnit_)];
}

// This setter and the two that follow repaint only when the value actually changes.
void TLedPanel::setGridColor(platform::TColor colour) {
  if (colour == gridColor_) return;
  gridColor_ = colour;
  update();
}

void TLedPanel::setSelectionColor(platform::TColor colour) {
  if (colour == selectionColor_) return;
  selectionColor_ = colour;
  update();
}

void TLedPanel::setShowAddress(bool value) {
  if (value == showAddress_) return;
  showAddress_ = value;
  update();
}

// The 64-bit products cannot overflow even when a count and a size are both large 32-bit values.
bool TLedPanel::fits(int64_t cols, int64_t rows, int64_t cellSize) const {
  return cols * cellSize <= kMaxExtent && rows * cellSize <= kMaxExtent;
}

// Keeps the control's position and sets its size to exactly the cells.
void TLedPanel::resizeToCells() { setBounds(left(), top(), cols_ * cellSize_, rows_ * cellSize_); }

// The QPointer detects whether setBounds ran a handler that deleted this control; if so, nothing
// further touches members. OnSizeChange is also skipped while the control is being destroyed.
void TLedPanel::sizeChangedByOperation() {
  QPointer<TLedPanel> self(this);
  resizeToCells();
  if (self.isNull()) return;
  update();
  if (OnSizeChange && !isDying()) OnSizeChange(this);
}

// A request outside the limits takes the nearest limit. A size that would push the grid past
// kMaxExtent is ignored entirely, not reduced.
void TLedPanel::SetCellSize(int32_t size) {
  size = std::clamp(size, minCellSize_, maxCellSize_);
  if (size == cellSize_ || !fits(cols_, rows_, size)) return;
  cellSize_ = size;
  sizeChangedByOperation();
}

// Zero, negative, unchanged or oversized counts are ignored. The selection is not moved here, so
// it may point past a shrunken grid.
void TLedPanel::SetRows(int32_t n) {
  if (n <= 0 || n == rows_ || !fits(cols_, n, cellSize_)) return;
  rows_ = n;
  sizeChangedByOperation();
}

void TLedPanel::SetCols(int32_t n) {
  if (n <= 0 || n == cols_ || !fits(n, rows_, cellSize_)) return;
  cols_ = n;
  sizeChangedByOperation();
}

// Cells outside the grid and a repeat of the current cell are ignored, so OnSelect fires only on a
// real change. Without a model the selected unit is -1.
void TLedPanel::SelectCell(int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_ || (col == selCol_ && row == selRow_)) return;
  selCol_ = col;
  selRow_ = row;
  selUnit_ = data_ != nullptr ? data_->FindUnitAt(col, row) : -1;
  update();
  if (OnSelect && !isDying()) OnSelect(this);
}

// Only the pointer is stored; the caller keeps ownership of the model and must detach it before
// freeing it.
void TLedPanel::SetPanelData(TLedPanelData *data) {
  if (data == data_) return;
  data_ = data;
  update();
}

// exposed_ holds a rectangle only while the base class paints; once reset, a paint outside
// paintEvent covers all of rect().
void TLedPanel::paintEvent(QPaintEvent *event) {
  exposed_ = event->rect();
  ui::Control::paintEvent(event);
  exposed_ = QRect();
}

void TLedPanel::paint(QPainter &painter) {
  const CellRange range = cellsMeeting(exposed_.isNull() ? rect() : exposed_, cols_, rows_, cellSize_);
  if (range.col1 < range.col0 || range.row1 < range.row0) return;

  // One lookup table per paint; a matrix too large for one asks the model
  // cell by cell (only the exposed cells are drawn either way).
  std::vector<int32_t> index;
  // When CellUnitIndex returns an empty vector, unitAt below asks the model cell by cell.
  if (data_ != nullptr) index = CellUnitIndex(*data_, cols_, rows_);
  const auto unitAt = [&](int32_t c, int32_t r) -> int32_t {
    // The index is row-major: with 12 columns, cell (3, 2) sits at 2 × 12 + 3 = 27.
    if (!index.empty()) return index[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
    return data_->FindUnitAt(c, r);
  };

  const QFont font = ui::toQFont(addressFont());
  const QFontMetrics metrics(font);
  const int textWidth = metrics.horizontalAdvance(QStringLiteral("0000"));
  const int textHeight = metrics.height();
  // Numbers are written only when "0000" plus 8 pixels is narrower than a cell. For example, a
  // 28-pixel text width needs a cellSize above 36.
  const bool writeAddress = data_ != nullptr && showAddress_ && textWidth + kAddressSlack < cellSize_;
  painter.setFont(font);

  // The cells tile the range. Filling it with the grid colour and then each
  // cell's inside gives the same pixels as outlining and filling cell after
  // cell, at a fraction of the cost; insides of one colour go in one call.
  // The selection ring and the numbers stay inside their cells, so drawing
  // them last changes nothing either.
  std::vector<CellBatch> batches;
  std::vector<std::pair<QRect, int32_t>> numbers;
  const int cs = cellSize_;
  for (int32_t r = range.row0; r <= range.row1; ++r) {
    for (int32_t c = range.col0; c <= range.col1; ++c) {
      const QRect cell(c * cs, r * cs, cs, cs);
      // Without a model every cell takes the control's own colour.
      platform::TColor fill = color();
      if (data_ != nullptr) {
        const int32_t u = unitAt(c, r);
        fill = LedCellColour(u >= 0 ? &data_->Units[static_cast<size_t>(u)] : nullptr);
        if (writeAddress && u >= 0) {
          // The text box is centred in the cell. With cs 40 and textWidth 28, it starts 6 pixels
          // from the cell's left edge.
          numbers.emplace_back(
              QRect(cell.left() + (cs - textWidth) / 2, cell.top() + (cs - textHeight) / 2, textWidth, textHeight), u);
        }
      }
      // Shrinking by one pixel on each side leaves a 1-pixel border of grid colour, so
      // neighbouring cells are separated by 2 pixels of grid.
      insidesOf(batches, fill).push_back(cell.adjusted(1, 1, -1, -1));
    }
  }

  // Covers exactly the cells in the range, never beyond the grid.
  painter.fillRect(
      QRect(range.col0 * cs, range.row0 * cs, (range.col1 - range.col0 + 1) * cs, (range.row1 - range.row0 + 1) * cs),
      ui::toQColor(gridColor_));
  // Without a pen, drawRects fills each inside exactly and draws no outline over the grid lines.
  painter.setPen(Qt::NoPen);
  for (const CellBatch &batch : batches) {
    painter.setBrush(ui::toQColor(batch.fill));
    painter.drawRects(batch.insides.data(), static_cast<int>(batch.insides.size()));
  }
  // The ring is drawn only when the selected cell lies inside the repainted range.
  if (selCol_ >= range.col0 && selCol_ <= range.col1 && selRow_ >= range.row0 && selRow_ <= range.row1) {
    const int x = selCol_ * cs;
    const int y = selRow_ * cs;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outlinePen(selectionColor_, kSelectionPenWidth));
    ui::gdiRectangle(painter, x + kSelectionInset, y + kSelectionInset, x + cs - kSelectionInset,
                     y + cs - kSelectionInset);
  }
  // drawText uses the pen colour, so the pen is switched to the number colour first.
  painter.setPen(ui::toQColor(kAddressColour));
  for (const auto &[at, unit] : numbers) painter.drawText(at, Qt::AlignLeft | Qt::AlignTop, addressText(unit));
}

// Both the left and right buttons select, so a right click chooses its cell before the popup
// opens. Points outside 0..kMaxExtent are ignored; otherwise x 45.7 with cellSize 20 floors to 45
// and gives column 2.
void TLedPanel::selectAtPress(const QMouseEvent &event) {
  if (event.button() != Qt::LeftButton && event.button() != Qt::RightButton) return;
  const QPointF p = event.position();
  if (p.x() < 0 || p.y() < 0 || p.x() > kMaxExtent || p.y() > kMaxExtent) return;
  const auto x = static_cast<int64_t>(std::floor(p.x()));
  const auto y = static_cast<int64_t>(std::floor(p.y()));
  const int64_t col = x / cellSize_;
  const int64_t row = y / cellSize_;
  if (col >= cols_ || row >= rows_) return;
  SelectCell(static_cast<int32_t>(col), static_cast<int32_t>(row));
}

void TLedPanel::mousePressEvent(QMouseEvent *event) {
  // OnSelect may delete the control, so the base handler runs only if it still exists.
  QPointer<TLedPanel> self(this);
  selectAtPress(*event);
  if (!self.isNull()) ui::Control::mousePressEvent(event);
}

void TLedPanel::mouseDoubleClickEvent(QMouseEvent *event) {
  QPointer<TLedPanel> self(this);
  selectAtPress(*event);
  if (!self.isNull()) ui::Control::mouseDoubleClickEvent(event);
}

}  // namespace morvit
