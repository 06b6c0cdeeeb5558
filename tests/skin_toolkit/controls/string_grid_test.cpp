// The skinned string grid: its colours by look, the cell colours by state,
// the frame, and a subclass taking over the cell drawing.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/color.h"
#include "skin_toolkit/controls/kwo_string_grid.h"
#include "skin_toolkit/gallery/skin_file_builder.h"
#include "skin_toolkit/themes/file_theme.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using testsupport::UiTest;

// Adds nothing to UiTest; it gives the grid tests one fixture name and UiTest's setup and
// teardown.
class StringGridTest : public UiTest {};

// Every colour comparison below goes through this, so both sides of each check are QColor values.
QColor rgb(platform::TColor c) { return ui::toQColor(c); }

TEST_F(StringGridTest, LooksColourTheGrid) {
  // One row per look: DeepBlue and BlueGlass carry literal fixed colours, the other looks take
  // every expectation from their built-in theme colours.
  const struct {
    TkwoUIStyle style;
    // font is left default-constructed, an invalid QColor, in every row but DeepBlue's; the loop
    // reads that as "take the expectation from the look's menu font colour".
    QColor border, fixed, background, fixedFont, font;
  } cases[] = {
      {TkwoUIStyle::DeepBlue, {0, 0, 0}, {68, 74, 160}, {232, 232, 232}, {255, 255, 255}, {0, 0, 0}},
      {TkwoUIStyle::BlueGlass,
       rgb(GetBuiltInThemeColor(TkwoUIStyle::BlueGlass, tiControlBorderColor)),
       {94, 94, 236},
       rgb(GetBuiltInThemeColor(TkwoUIStyle::BlueGlass, tiControlBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::BlueGlass, tiMenuSelectedFontColor)),
       {}},
      {TkwoUIStyle::MacOS,
       rgb(GetBuiltInThemeColor(TkwoUIStyle::MacOS, tiControlBorderColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::MacOS, tiMenuSelectedBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::MacOS, tiControlBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::MacOS, tiMenuSelectedFontColor)),
       {}},
      {TkwoUIStyle::WinXP,
       rgb(GetBuiltInThemeColor(TkwoUIStyle::WinXP, tiControlBorderColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::WinXP, tiMenuSelectedBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::WinXP, tiControlBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::WinXP, tiMenuSelectedFontColor)),
       {}},
      {TkwoUIStyle::Protein,
       rgb(GetBuiltInThemeColor(TkwoUIStyle::Protein, tiControlBorderColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::Protein, tiMenuSelectedBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::Protein, tiControlBackgroundColor)),
       rgb(GetBuiltInThemeColor(TkwoUIStyle::Protein, tiMenuSelectedFontColor)),
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // A new grid per row, so no colour set under an earlier look carries over.
    TkwoStringGrid grid(nullptr);
    grid.setUIStyle(c.style);
    EXPECT_EQ(rgb(grid.borderColor()), c.border);
    EXPECT_EQ(rgb(grid.fixedBGColor()), c.fixed);
    EXPECT_EQ(rgb(grid.bgColor()), c.background);
    EXPECT_EQ(rgb(grid.fixedFontColor()), c.fixedFont);
    if (c.font.isValid()) {
      EXPECT_EQ(rgb(grid.fontColor()), c.font);
    } else {
      // The menu font colour is expected only when it is not white; a white one is replaced, and
      // the check after this block covers that case.
      const platform::TColor menuFont = GetBuiltInThemeColor(c.style, tiMenuFontColor);
      if (menuFont != platform::clWhite) {
        EXPECT_EQ(grid.fontColor(), menuFont);
      }
    }
    // White text is never kept: it would vanish on the light cells.
    EXPECT_NE(grid.fontColor(), platform::clWhite);
    // Focused green (0,255,0), selected yellow (255,255,0) and ctl3D off are the same for every
    // look in the table.
    EXPECT_EQ(grid.focusedColor(), platform::RGB(0, 255, 0));
    EXPECT_EQ(grid.selectedColor(), platform::RGB(255, 255, 0));
    EXPECT_FALSE(grid.ctl3D());
  }
}

// Draws single cells into a picture, in a chosen state.
class CellProbe : public TkwoStringGrid {
 public:
  using TkwoStringGrid::TkwoStringGrid;
  // Paints cell (1,1) alone onto a magenta 40x20 image and reads pixel (30,15), in the lower right
  // away from the text corner; magenta coming back means the grid painted nothing there.
  QColor cellColour(const ui::GridDrawState &state) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    drawCell(painter, 1, 1, QRect(0, 0, 40, 20), state);
    // Painting is ended before the pixel is read.
    painter.end();
    return image.pixelColor(30, 15);
  }
};

TEST_F(StringGridTest, CellStatesPickTheirColoursFocusedWinning) {
  CellProbe grid(nullptr);
  grid.setUIStyle(TkwoUIStyle::DeepBlue);
  // Colours no look uses, so each fill shows which rule picked it.
  grid.setSelectedColor(platform::RGB(1, 2, 3));
  grid.setFocusedColor(platform::RGB(4, 5, 6));
  // The state triples are {selected, focused, fixed}: plain gives the background 232, selected
  // alone gives 1,2,3, focused gives 4,5,6 alone and together with selected, and fixed wins over
  // both with DeepBlue's fixed colour 68,74,160.
  const struct {
    ui::GridDrawState state;
    QColor fill;
  } cases[] = {
      {{false, false, false}, {232, 232, 232}}, {{true, false, false}, {1, 2, 3}},   {{false, true, false}, {4, 5, 6}},
      {{true, true, false}, {4, 5, 6}},         {{true, true, true}, {68, 74, 160}},
  };
  for (const auto &c : cases) {
    // Prints the three flags as digits, e.g. 110 for selected and focused.
    SCOPED_TRACE(testing::Message() << c.state.selected << c.state.focused << c.state.fixed);
    EXPECT_EQ(grid.cellColour(c.state), c.fill);
  }
  // Without default drawing the cell is left to OnDrawCell.
  grid.setDefaultDrawing(false);
  int hooked = 0;
  // Counts calls; the hook draws nothing, so the sampled pixel stays magenta.
  grid.OnDrawCell = [&](ui::StringGrid *, int, int, const QRect &, const ui::GridDrawState &, QPainter &) { ++hooked; };
  EXPECT_EQ(grid.cellColour({}), QColor(Qt::magenta));
  // One drawCell call reaches the hook exactly once.
  EXPECT_EQ(hooked, 1);
}

// Fills every cell it is asked for with solid blue, ignoring text, and keeps the rectangle given
// for cell (0,0) so the test can check where cells start.
class BlueCells : public TkwoStringGrid {
 public:
  using TkwoStringGrid::TkwoStringGrid;
  // Where the top-left cell was last drawn.
  QRect firstCell;

 protected:
  void drawCell(QPainter &painter, int col, int row, const QRect &rect, const ui::GridDrawState &) override {
    if (col == 0 && row == 0) firstCell = rect;
    painter.fillRect(rect, Qt::blue);
  }
};

TEST_F(StringGridTest, FrameSurroundsTheGridAndASubclassDrawsEveryCell) {
  BlueCells grid(nullptr);
  grid.setUIStyle(TkwoUIStyle::DeepBlue);
  grid.setBorderColor(platform::RGB(200, 0, 0));
  // No scroll bars, so nothing but the frame and the cells covers the sampled pixels.
  grid.setScrollBars(ui::GridScrollBars::None);
  grid.setColCount(2);
  grid.setRowCount(2);
  grid.setBounds(0, 0, 120, 60);
  grid.setCell(0, 0, "text");
  const QImage image = grid.grab().toImage();
  // The four corners of the 120x60 grid plus the middle of the top edge (60,0) and of the left
  // edge (0,30) all show the red border.
  for (QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 59), QPoint(119, 59), QPoint(60, 0), QPoint(0, 30)}) {
    EXPECT_EQ(image.pixelColor(p), QColor(200, 0, 0)) << p.x() << "," << p.y();
  }
  // The fixed cell and the normal one both come from the subclass.
  EXPECT_EQ(image.pixelColor(30, 12), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(90, 40), QColor(Qt::blue));
  // The frame has a margin of its own: the cells start inside it.
  EXPECT_EQ(grid.firstCell.topLeft(), QPoint(1, 1));
  // Pixel (1,1) is already blue, so on the top-left the frame takes just one pixel.
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::blue));
}

// A cell's pixels next to the same cell filled and written once by hand.
bool cellShowsTextOnce(TkwoStringGrid &grid, int col, int row, platform::TColor back, platform::TColor text) {
  const QRect cell = grid.cellRect(col, row);
  const QImage shot = grid.grab().toImage().copy(cell);
  QImage expect(cell.size(), QImage::Format_RGB32);
  QPainter painter(&expect);
  const QRect local(QPoint(0, 0), cell.size());
  painter.fillRect(local, ui::toQColor(back));
  painter.setPen(ui::toQColor(text));
  painter.setFont(grid.font());
  painter.drawText(local.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, grid.cell(col, row));
  painter.end();
  // The grab is converted to the format of expect, since QImage equality also compares formats.
  return shot.convertToFormat(QImage::Format_RGB32) == expect;
}

TEST_F(StringGridTest, FixedAndNormalCellsWriteTheirTextOnceInTheirColours) {
  TkwoStringGrid grid(nullptr);
  grid.setUIStyle(TkwoUIStyle::DeepBlue);
  grid.setScrollBars(ui::GridScrollBars::None);
  grid.setBounds(0, 0, 200, 120);
  grid.setCell(0, 0, QStringLiteral("Head"));
  grid.setCell(2, 2, QStringLiteral("Body"));
  // A second pass over the text would thicken its smoothed edges.
  EXPECT_TRUE(cellShowsTextOnce(grid, 0, 0, grid.fixedBGColor(), grid.fixedFontColor()));
  EXPECT_TRUE(cellShowsTextOnce(grid, 2, 2, grid.bgColor(), grid.fontColor()));
  // The selected cell: its own colour, and the text as the grid writes a
  // selected cell's.
  grid.setDrawFocusSelected(true);
  grid.setCell(1, 1, QStringLiteral("Pick"));
  EXPECT_TRUE(cellShowsTextOnce(grid, 1, 1, grid.selectedColor(), platform::clHighlightText));
}

TEST_F(StringGridTest, SkinWithWhiteMenuTextGivesBlackCellText) {
  testsupport::TempAppDir dir;
  // The skin's own entry comes first; the rest is the DeepBlue look.
  testsupport::SkinFileBuilder skin;
  skin.addInt(ThemeItemName(tiMenuFontColor), platform::clWhite);
  // A background of 250,250,250, which the first grid check below looks for to show the skin's
  // values are read.
  skin.addInt(ThemeItemName(tiControlBackgroundColor), platform::RGB(250, 250, 250));
  testsupport::SkinFileBuilder base = testsupport::SkinFileBuilder::fromBuiltIn(TkwoUIStyle::DeepBlue);
  for (const auto &entry : base.entries()) skin.addRaw(entry);
  skin.writeTo(dir / "white.kwo");
  // Held by unique_ptr so the reset below destroys the theme while the grid still refers to it.
  auto theme = std::make_unique<TkwoFileTheme>(nullptr);
  theme->setThemeFile(QString::fromStdString((dir / "white.kwo").string()));
  ASSERT_TRUE(theme->isLoaded());

  TkwoStringGrid grid(nullptr);
  // The file theme is attached before FromThemeFile is chosen.
  grid.setFileTheme(theme.get());
  grid.setUIStyle(TkwoUIStyle::FromThemeFile);
  EXPECT_EQ(grid.bgColor(), platform::RGB(250, 250, 250)) << "the skin is in use";
  // The skin's white menu text becomes black cell text.
  EXPECT_EQ(grid.fontColor(), platform::clBlack);
  grid.setScrollBars(ui::GridScrollBars::None);
  grid.setBounds(0, 0, 200, 120);
  grid.setCell(1, 2, QStringLiteral("WWWW"));
  EXPECT_TRUE(cellShowsTextOnce(grid, 1, 2, grid.bgColor(), platform::clBlack));

  // The skin going away leaves the DeepBlue look.
  theme.reset();
  // Destroying the theme clears the grid's pointer and sets its look back to DeepBlue, with
  // DeepBlue's background.
  EXPECT_EQ(grid.fileTheme(), nullptr);
  EXPECT_EQ(grid.uiStyle(), TkwoUIStyle::DeepBlue);
  EXPECT_EQ(grid.bgColor(), GetBuiltInThemeColor(TkwoUIStyle::DeepBlue, tiControlBackgroundColor));
}

}  // namespace
}  // namespace kwo
