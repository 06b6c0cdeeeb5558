// The LED panel: zoom and matrix sizes with their events, selection by
// operation and by mouse, the selected unit against a changed model, and the
// picture, which must equal the plain cell-by-cell painting.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench/display_app/reference_led_paint.h"
#include "display_app/views/led_panel.h"
#include "platform/ui/color.h"
#include "platform/ui/menu.h"
#include "tests/support/ui/ui_fixtures.h"

namespace morvit {
namespace {

using platform::RGB;
using platform::TColor;

// Sends a synthetic mouse event whose button is both the trigger and the held button, at a local
// point that is also mapped to global coordinates.
void sendMouse(QWidget &w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, button, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

QRgb rgbOf(TColor colour) { return ui::toQColor(colour).rgb(); }

// Measures the width of four digits in a 12-pixel font. The numbers test below expects text only
// in cells wider than this plus 8.
int numberTextWidth() {
  ui::Font f;
  f.height = 12;
  return QFontMetrics(ui::toQFont(f)).horizontalAdvance(QStringLiteral("0000"));
}

class LedPanelTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Fills 144 demo units over a 12 × 12 matrix. The panel itself starts without any model until
    // showDemo hands it this one.
    demo.FillDemoUnits(12, 12);
    panel = std::make_unique<TLedPanel>(nullptr);
    // The counters record every OnSizeChange and OnSelect the panel raises.
    panel->OnSizeChange = [this](ui::Control *) { ++sizeEvents; };
    panel->OnSelect = [this](ui::Control *) { ++selectEvents; };
  }
  void TearDown() override {
    panel.reset();
    UiTest::TearDown();
  }
  // The demonstration screen at the given cell size.
  void showDemo(int cellSize) {
    panel->SetPanelData(&demo);
    panel->SetCols(12);
    panel->SetRows(12);
    panel->SetCellSize(cellSize);
    // Counting restarts here, so each test sees only the size events raised by its own calls.
    sizeEvents = 0;
  }
  // Converting to RGB32 lets pixels compare as plain QRgb values, whatever format grab() yields.
  QImage picture() { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  TLedPanelData demo{144};
  std::unique_ptr<TLedPanel> panel;
  int sizeEvents = 0;
  int selectEvents = 0;
};

TEST_F(LedPanelTest, StartsAsSixByFourCellsOfSixtyFourWithCellZeroSelected) {
  EXPECT_EQ(panel->Cols(), 6);
  EXPECT_EQ(panel->Rows(), 4);
  EXPECT_EQ(panel->CellSize(), 64);
  // The bounds follow from the defaults: 6 × 64 = 384 and 4 × 64 = 256.
  EXPECT_EQ(panel->boundsRect(), QRect(0, 0, 384, 256));
  EXPECT_EQ(panel->SelCol(), 0);
  EXPECT_EQ(panel->SelRow(), 0);
  EXPECT_EQ(panel->SelUnit(), 0);
  EXPECT_EQ(panel->Data(), nullptr);
  EXPECT_EQ(panel->selectedUnit(), nullptr);
  EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
}

TEST_F(LedPanelTest, ZoomClampsAndReportsEachRealChangeOnce) {
  showDemo(64);
  struct Step {
    int request, expect;
    bool event;
  } steps[] = {
      {54, 54, true}, {44, 44, true}, {34, 34, true},   {24, 24, true},    {14, 14, true},
      {4, 12, true},  {2, 12, false}, {300, 256, true}, {310, 256, false}, {256, 256, false},
  };
  for (const Step &s : steps) {
    const int before = sizeEvents;
    panel->SetCellSize(s.request);
    // Requests are clamped to 12..256, and the panel becomes 12 cells of the result each way.
    // Asking for 2 right after 4 gives 12 both times, so only the first raises an event.
    EXPECT_EQ(panel->CellSize(), s.expect) << s.request;
    EXPECT_EQ(panel->width(), 12 * s.expect) << s.request;
    EXPECT_EQ(panel->height(), 12 * s.expect) << s.request;
    EXPECT_EQ(sizeEvents - before, s.event ? 1 : 0) << s.request;
  }
}

TEST_F(LedPanelTest, RowsAndColumnsIgnoreNonSizesRepeatsAndOversizedControls) {
  // 0 and −1 are not sizes, and 4 rows and 6 columns are already set, so none of these calls
  // raises an event.
  for (int n : {0, -1, 4}) panel->SetRows(n);
  for (int n : {0, -1, 6}) panel->SetCols(n);
  EXPECT_EQ(sizeEvents, 0);

  panel->SetRows(3);
  EXPECT_EQ(sizeEvents, 1);
  EXPECT_EQ(panel->size(), QSize(384, 192));

  // 16,777,215 pixels is Qt's limit: 262,143 cells of 64 fit, one more not.
  panel->SetCols(262144);
  EXPECT_EQ(panel->Cols(), 6);
  panel->SetCols(262143);
  // 262,143 × 64 = 16,777,152 fits, while 262,144 × 64 = 16,777,216 does not, which is why the
  // earlier request left the columns at 6.
  EXPECT_EQ(panel->width(), 262143 * 64);
  EXPECT_EQ(sizeEvents, 2);
  // At 65,536 pixels a cell would make it too wide, so the zoom stays.
  panel->SetCellSize(65);
  // 262,143 × 65 = 17,039,295 would pass the limit, so the request is dropped and no event is
  // raised.
  EXPECT_EQ(panel->CellSize(), 64);
  EXPECT_EQ(sizeEvents, 2);
}

TEST_F(LedPanelTest, SelectCellOutsideTheMatrixOrOnTheSelectedCellDoesNothing) {
  showDemo(64);
  // Each point lies outside the 12 × 12 matrix except (0, 0), which is already selected.
  const QPoint ignored[] = {{-1, 0}, {0, -1}, {12, 0}, {0, 12}, {0, 0}};
  for (QPoint p : ignored) panel->SelectCell(p.x(), p.y());
  EXPECT_EQ(selectEvents, 0);
  EXPECT_EQ(panel->SelUnit(), 0);

  panel->SelectCell(8, 6);
  EXPECT_EQ(selectEvents, 1);
  // Demo units are numbered row by row, so cell (8, 6) holds unit 6 × 12 + 8 = 80.
  EXPECT_EQ(panel->SelUnit(), 80);
  ASSERT_NE(panel->selectedUnit(), nullptr);
  EXPECT_EQ(panel->selectedUnit()->Address, 80);

  // Without a model nothing is found.
  panel->SetPanelData(nullptr);
  panel->SelectCell(1, 1);
  // Without a model, the unit index of a selected cell is −1.
  EXPECT_EQ(panel->SelUnit(), -1);
  EXPECT_EQ(panel->selectedUnit(), nullptr);
}

TEST_F(LedPanelTest, SelectedUnitIsNullOnceTheModelNoLongerHoldsIt) {
  showDemo(64);
  panel->SelectCell(4, 8);
  ASSERT_EQ(panel->SelUnit(), 100);
  TLedPanelData smaller(24);
  smaller.FillDemoUnits(6, 4);
  panel->SetPanelData(&smaller);
  EXPECT_EQ(panel->SelUnit(), 100);
  // SelUnit keeps 100, but the 24-unit model has no unit 100, so selectedUnit() gives null.
  EXPECT_EQ(panel->selectedUnit(), nullptr);
  // The cell survives the change of model; selecting again finds the unit.
  panel->SetCols(6);
  panel->SetRows(4);
  panel->SelectCell(1, 1);
  ASSERT_NE(panel->selectedUnit(), nullptr);
  // In the 6 × 4 demo, cell (1, 1) holds unit 1 × 6 + 1 = 7.
  EXPECT_EQ(panel->selectedUnit()->Address, 7);
}

TEST_F(LedPanelTest, PressesSelectTheCellBeforeTheirOwnHandling) {
  showDemo(64);
  std::vector<QPoint> seenByMouseDown;
  panel->OnMouseDown = [&](ui::Control *, ui::MouseButton, ui::ShiftState, int, int) {
    // Records the selection as OnMouseDown sees it, showing that the cell was chosen before the
    // handler ran.
    seenByMouseDown.emplace_back(panel->SelCol(), panel->SelRow());
  };
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    panel->SelectCell(0, 0);
    // (130, 70) lies in column 130 / 64 = 2 and row 70 / 64 = 1, which is unit 1 × 12 + 2 = 14.
    // Each pass first returns to (0, 0), so the press has to change the selection.
    sendMouse(*panel, QEvent::MouseButtonPress, button, {130, 70});
    sendMouse(*panel, QEvent::MouseButtonRelease, button, {130, 70});
    EXPECT_EQ(QPoint(panel->SelCol(), panel->SelRow()), QPoint(2, 1)) << button;
    EXPECT_EQ(panel->SelUnit(), 14);
  }
  EXPECT_EQ(seenByMouseDown, (std::vector<QPoint>{{2, 1}, {2, 1}}));

  // The middle button and pixels left of or above the control select nothing.
  selectEvents = 0;
  sendMouse(*panel, QEvent::MouseButtonPress, Qt::MiddleButton, {300, 300});
  sendMouse(*panel, QEvent::MouseButtonPress, Qt::LeftButton, {-5, 300});
  sendMouse(*panel, QEvent::MouseButtonPress, Qt::LeftButton, {300, -1});
  // (300, 300) lies inside the 768-pixel panel, so only the middle button keeps that press from
  // selecting.
  EXPECT_EQ(selectEvents, 0);
}

TEST_F(LedPanelTest, OnlyTheLeftDoubleClickCounts) {
  showDemo(64);
  int doubleClicks = 0;
  QPoint cellAtDoubleClick;
  panel->OnDblClick = [&](ui::Control *) {
    ++doubleClicks;
    cellAtDoubleClick = {panel->SelCol(), panel->SelRow()};
  };
  sendMouse(*panel, QEvent::MouseButtonDblClick, Qt::RightButton, {200, 200});
  EXPECT_EQ(doubleClicks, 0);
  // A right double click still moves the selection to (200 / 64, 200 / 64) = (3, 3), but it does
  // not raise OnDblClick.
  EXPECT_EQ(QPoint(panel->SelCol(), panel->SelRow()), QPoint(3, 3));
  sendMouse(*panel, QEvent::MouseButtonDblClick, Qt::LeftButton, {330, 10});
  EXPECT_EQ(doubleClicks, 1);
  // (330, 10) is cell (5, 0), and it is already selected when the handler runs.
  EXPECT_EQ(cellAtDoubleClick, QPoint(5, 0));
}

TEST_F(LedPanelTest, PopupSeesTheCellTheRightPressSelected) {
  showDemo(64);
  ui::PopupMenu menu(nullptr);
  QPoint seen(-1, -1);
  menu.OnPopup = [&](ui::PopupMenu *) { seen = {panel->SelCol(), panel->SelRow()}; };
  panel->setPopupMenu(&menu);
  const QPoint at(3 * 64 + 10, 2 * 64 + 10);
  // The right press selects the cell first. The context menu event then opens the popup, and its
  // OnPopup reads that selection.
  sendMouse(*panel, QEvent::MouseButtonPress, Qt::RightButton, at);
  QContextMenuEvent context(QContextMenuEvent::Mouse, at, panel->mapToGlobal(at));
  QApplication::sendEvent(panel.get(), &context);
  EXPECT_EQ(seen, QPoint(3, 2));
  // Cell (3, 2) holds unit 2 × 12 + 3 = 27.
  EXPECT_EQ(panel->selectedUnit()->Address, 27);
}

TEST(LedCellColour, ByPowerFanAndTemperature) {
  struct Case {
    const char *what;
    LedUnitState unit;
    TColor expect;
  } cases[] = {
      {"running", {.Power = true, .Fan = true, .Temperature = 79.99}, RGB(0, 255, 0)},
      {"hot at exactly 80", {.Power = true, .Fan = true, .Temperature = 80.0}, RGB(255, 255, 0)},
      {"fan stopped", {.Power = true, .Fan = false, .Temperature = 20}, RGB(255, 255, 0)},
      {"power off wins over fan and heat", {.Power = false, .Fan = false, .Temperature = 95}, platform::clBlack},
  };
  // Power off gives black whatever the fan or temperature. With power on, a stopped fan or a
  // temperature of 80 or more gives yellow, and anything else gives green.
  for (const Case &c : cases) EXPECT_EQ(LedCellColour(&c.unit), c.expect) << c.what;
  EXPECT_EQ(LedCellColour(nullptr), platform::clBlack);
}

TEST_F(LedPanelTest, DemoCellsInTheirStateColours) {
  showDemo(64);
  // Numbers are hidden, so the centre pixel shows only the fill colour.
  panel->setShowAddress(false);
  const QImage img = picture();
  struct Case {
    int col, row;
    TColor colour;
  } cases[] = {
      {0, 0, RGB(0, 255, 0)}, {1, 0, platform::clBlack}, {2, 0, RGB(255, 255, 0)},
      {3, 5, RGB(0, 255, 0)}, {0, 7, RGB(255, 255, 0)},  {5, 7, platform::clBlack},
  };
  for (const Case &c : cases) {
    // Each cell is sampled at its centre, 32 pixels in from its top left corner.
    EXPECT_EQ(img.pixel(c.col * 64 + 32, c.row * 64 + 32), rgbOf(c.colour)) << c.col << "," << c.row;
  }
}

TEST_F(LedPanelTest, SelectionRingAndGridOutline) {
  showDemo(64);
  panel->SelectCell(2, 1);
  const QImage img = picture();
  const int x = 2 * 64;
  const int y = 64;
  const QRgb selection = rgbOf(RGB(192, 64, 192));
  const QRgb grid = rgbOf(RGB(0, 80, 80));
  const QRgb fill = rgbOf(RGB(0, 255, 0));  // unit 14: power and fan on, 14 °C
  // Across the left, right, top and bottom edges at the middle of each side.
  const std::vector<QRgb> across{grid, selection, selection, selection, fill};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(img.pixel(x + i, y + 32), across[i]) << "left " << i;
    EXPECT_EQ(img.pixel(x + 63 - i, y + 32), across[i]) << "right " << i;
    EXPECT_EQ(img.pixel(x + 32, y + i), across[i]) << "top " << i;
    EXPECT_EQ(img.pixel(x + 32, y + 63 - i), across[i]) << "bottom " << i;
  }
  // The ring's corners are square.
  EXPECT_EQ(img.pixel(x + 1, y + 1), selection);
  // The next cell starts with its own outline.
  EXPECT_EQ(img.pixel(x + 64, y + 32), grid);
}

TEST_F(LedPanelTest, NumbersOnlyInCellsWiderThanTheTextPlusEight) {
  const int tw = numberTextWidth();
  const auto hasNumberPixels = [&](int cellSize) {
    showDemo(cellSize);
    const QImage img = picture();
    for (int y = 0; y < cellSize; ++y) {
      for (int x = 0; x < cellSize; ++x) {
        const QColor c = img.pixelColor(x, y);
        // A strongly blue pixel with little red and green is counted as number text.
        if (c.blue() > 160 && c.green() < 128 && c.red() < 128) return true;
      }
    }
    return false;
  };
  // Only the first cell is searched. A cell one pixel wider than the text plus 8 shows the number,
  // and one exactly the text plus 8 does not.
  EXPECT_TRUE(hasNumberPixels(tw + 9)) << tw;
  EXPECT_FALSE(hasNumberPixels(tw + 8)) << tw;
}

TEST_F(LedPanelTest, PictureEqualsCellByCellPainting) {
  TLedPanelData crowded(144);
  crowded.FillDemoUnits(12, 12);
  crowded.Units[5].Mapped = false;         // an empty cell
  crowded.Units[30] = crowded.Units[100];  // two on one cell: 30 shows
  crowded.Units[30].Address = 30;
  // Unit 31, at exactly 80 with its fan on, takes the hot colour.
  crowded.Units[31].Temperature = 80.0;
  crowded.Units[31].Fan = true;
  crowded.Units[32].Col = 40;  // outside the matrix
  struct Case {
    const char *what;
    TLedPanelData *data;
    int cellSize;
    QPoint selected;
  } cases[] = {
      {"demo at 64", &demo, 64, {0, 0}},       {"demo at 12", &demo, 12, {5, 3}},
      {"crowded at 64", &crowded, 64, {4, 8}}, {"no model at 64", nullptr, 64, {11, 11}},
      {"no model at 12", nullptr, 12, {2, 7}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // showDemo first sets the 12 × 12 matrix and the cell size, then the case swaps in its own
    // model or none.
    showDemo(c.cellSize);
    panel->SetPanelData(c.data);
    panel->SelectCell(c.selected.x(), c.selected.y());
    // The reference painter draws the panel cell by cell from the panel's state, and the two
    // images must match pixel for pixel.
    const QImage expect = reference::LedPanelImage(*panel).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(picture() == expect);
  }
}

TEST_F(LedPanelTest, PartialRepaintCoversEveryCellItMeets) {
  showDemo(64);
  panel->SelectCell(2, 2);
  const QImage expect = reference::LedPanelImage(*panel).convertToFormat(QImage::Format_RGB32);
  // Regions starting and ending inside cells and on their edges.
  const QRect regions[] = {{70, 70, 60, 60}, {64, 128, 64, 64}, {63, 127, 2, 2}, {700, 700, 200, 200}};
  for (const QRect &region : regions) {
    QImage got(panel->size(), QImage::Format_RGB32);
    // The magenta fill exposes any pixel that the partial render left unpainted.
    got.fill(Qt::magenta);
    // Rendering with a region paints only that region, at the same offset it has in the panel.
    panel->render(&got, region.topLeft(), QRegion(region));
    const QRect inside = region.intersected(panel->rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        ASSERT_EQ(got.pixel(x, y), expect.pixel(x, y))
            << "region " << region.x() << "," << region.y() << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(LedPanelTest, MatrixTooLargeForOneTablePaintsLikeASmallOne) {
  // Units only in the top left corner, so both panels show the same there.
  TLedPanelData few(6);
  // Six powered units fill a 3 × 2 block, and unit 4 alone also has its fan on.
  for (int i = 0; i < 6; ++i) few.Units[i] = {.Address = i, .Mapped = true, .Col = i % 3, .Row = i / 3, .Power = true};
  few.Units[4].Fan = true;
  TLedPanel small(nullptr);
  small.SetPanelData(&few);
  small.SetCols(20);
  small.SetRows(20);
  small.SetCellSize(64);
  panel->SetPanelData(&few);
  // 5000 × 64 = 320,000 pixels each way, which stays under the 16,777,215 limit, so the size is
  // accepted.
  panel->SetCols(5000);
  panel->SetRows(5000);
  panel->SetCellSize(64);
  ASSERT_EQ(panel->Cols(), 5000);
  const QRect region(0, 0, 300, 200);
  QImage big(region.size(), QImage::Format_RGB32);
  QImage reference(region.size(), QImage::Format_RGB32);
  panel->render(&big, QPoint(), QRegion(region));
  small.render(&reference, QPoint(), QRegion(region));
  // Only the top left 300 × 200 pixels are compared, where both panels show the same six units and
  // empty cells.
  EXPECT_TRUE(big == reference);
}

}  // namespace
}  // namespace morvit
