// The text and picture controls: string lists, labels, edits, the grid,
// the scroll box, the time picker and images; plus the data link's shape.
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "platform/ui/color.h"
#include "platform/ui/data_set.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/string_list.h"
#include "platform/ui/time_picker.h"
#include "tests/support/ui/ui_fixtures.h"

namespace {

using testsupport::UiTest;

// The fixture only groups these tests; the StringList test uses plain TEST without it.
class WidgetsTest : public UiTest {};

TEST(StringListTest, ChangesTellOnceEachAndBadIndexesAreIgnored) {
  ui::StringList list;
  int changes = 0;
  list.OnChange = [&](ui::StringList *) { ++changes; };
  list.add("a");
  list.add("b");
  list.insert(1, "between");
  // Index 9 is past the end, and the writes to -1 and 7 are out of range; these and the unchanged
  // setString notify nothing, so only add, add and insert count: 3.
  list.insert(9, "nowhere");
  list.setString(0, "a");  // unchanged
  list.setString(-1, "x");
  list.remove(7);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(list.strings(), (QStringList{"a", "between", "b"}));
  // Reading past the end gives an empty string.
  EXPECT_EQ(list.string(3), "");
  // Text puts CRLF after every line, the last one included.
  EXPECT_EQ(list.text(), "a\r\nbetween\r\nb\r\n");

  // Changes between beginUpdate and endUpdate make one notice, 4 in all: setText splits LF, CRLF
  // and CR into x, y, z, move(0,2) gives y, z, x, and remove(0) leaves z, x.
  list.beginUpdate();
  list.setText("x\ny\r\nz\r");
  list.move(0, 2);
  list.remove(0);
  list.endUpdate();
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(list.strings(), (QStringList{"z", "x"}));
  // The unbalanced endUpdate sends nothing, and clearing an already empty list does not notify, so
  // the count stops at 5.
  list.endUpdate();  // unbalanced: nothing
  list.clear();
  list.clear();
  EXPECT_EQ(changes, 5);
}

TEST_F(WidgetsTest, LabelSizesItselfToItsCaption) {
  ui::Label label(nullptr);
  label.setCaption("在线");
  const QSize grown = label.size();
  // With auto size on, the label's size equals its text size.
  EXPECT_EQ(grown, label.textSize());
  EXPECT_GT(grown.width(), 0);
  label.setCaption("在线在线在线");
  EXPECT_GT(label.width(), grown.width());
  // With auto size off, a shorter caption leaves the width as it was.
  label.setAutoSize(false);
  label.setCaption("x");
  EXPECT_GT(label.width(), grown.width());
}

TEST_F(WidgetsTest, EditTellsOfEveryTextChangeButNotWhileBuilding) {
  ui::Form form(nullptr);
  auto *edit = new ui::Edit(&form);
  edit->setParentControl(&form);
  int changes = 0;
  edit->OnChange = [&](ui::Control *) { ++changes; };
  {
    // The guard is scoped by the braces, so setting the text while loading notifies nothing.
    ui::LoadingGuard guard(form);
    edit->setText("preset");
  }
  EXPECT_EQ(changes, 0);
  edit->setText("54.5");
  edit->setText("54.5");  // the same text: no change
  EXPECT_EQ(changes, 1);
  form.show();
  edit->lineEdit()->setFocus();
  // The typed 0 is expected at the end, giving "54.50", and a user edit notifies like a set does.
  QTest::keyClick(edit->lineEdit(), Qt::Key_0);
  EXPECT_EQ(edit->text(), "54.50");
  EXPECT_EQ(changes, 2);
  // Return is left to the form, while letter keys are kept by the edit.
  EXPECT_FALSE(edit->wantsKey(Qt::Key_Return, Qt::NoModifier));
  EXPECT_TRUE(edit->wantsKey(Qt::Key_A, Qt::NoModifier));
}

TEST_F(WidgetsTest, GridCellsAndSizesAreBoundsChecked) {
  ui::StringGrid grid(nullptr);
  grid.setColCount(3);
  grid.setRowCount(2);
  // Arguments are column then row: (2,1) is the last column of the second row; writes outside are
  // dropped and reads outside give empty.
  grid.setCell(2, 1, "x");
  grid.setCell(3, 0, "outside");
  grid.setCell(-1, 0, "outside");
  EXPECT_EQ(grid.cell(2, 1), "x");
  EXPECT_EQ(grid.cell(3, 0), "");
  EXPECT_EQ(grid.cell(0, 99), "");
  grid.setColWidth(9, 10);
  // A width set on a column that does not exist reads back as 0.
  EXPECT_EQ(grid.colWidth(9), 0);
  grid.setFixedCols(3);  // not below ColCount: refused
  EXPECT_EQ(grid.fixedCols(), 1);
  // With one row left no fixed row can remain, and row 1's cell is gone; the negative count that
  // follows is ignored.
  grid.setRowCount(1);  // fixed rows shrink with the grid
  EXPECT_EQ(grid.fixedRows(), 0);
  EXPECT_EQ(grid.cell(2, 1), "");
  grid.setRowCount(-5);
  EXPECT_EQ(grid.rowCount(), 1);
}

// A grid that records what it draws.
class RecordingGrid : public ui::StringGrid {
 public:
  using ui::StringGrid::StringGrid;
  // One entry for each drawCell call, with its arguments.
  struct Drawn {
    int col, row;
    QRect rect;
    ui::GridDrawState state;
  };
  std::vector<Drawn> drawn;

 protected:
  // Records first and then draws as the base grid does.
  void drawCell(QPainter &painter, int col, int row, const QRect &rect, const ui::GridDrawState &state) override {
    drawn.push_back({col, row, rect, state});
    ui::StringGrid::drawCell(painter, col, row, rect, state);
  }
};

TEST_F(WidgetsTest, FixedCellsStayWhileTheRestScrolls) {
  RecordingGrid grid(nullptr);
  grid.setScrollBars(ui::GridScrollBars::None);
  grid.setColCount(3);
  grid.setRowCount(10);
  grid.setFixedCols(1);
  grid.setFixedRows(1);
  grid.setDefaultColWidth(50);
  grid.setDefaultRowHeight(16);
  // 70 pixels hold the heading and three rows: 16 + 1 + 3 * (16 + 1) = 68.
  grid.setBounds(0, 0, 200, 70);  // the heading and 3 full rows
  grid.setCell(0, 0, "h");
  grid.setCell(1, 5, "five");
  int hooked = 0;
  grid.OnDrawCell = [&](ui::StringGrid *, int, int, const QRect &, const ui::GridDrawState &, QPainter &) { ++hooked; };

  // Column 1 starts at 51 and row 1 at 17: 50 or 16 of size plus a one-pixel line.
  EXPECT_EQ(grid.cellRect(1, 1), QRect(51, 17, 50, 16));
  // With the top row at 5, row 5 sits straight under the heading and rows 1 to 4 get null rects.
  grid.setTopRow(5);
  EXPECT_EQ(grid.cellRect(0, 0), QRect(0, 0, 50, 16));   // the heading stays
  EXPECT_EQ(grid.cellRect(0, 5), QRect(0, 17, 50, 16));  // row 5 is first under it
  EXPECT_TRUE(grid.cellRect(1, 2).isNull());             // scrolled away
  int col = -1, row = -1;
  // x 60 lies in column 1 (51 to 100) and y 20 in the first row under the heading, now row 5.
  ASSERT_TRUE(grid.mouseToCell(QPoint(60, 20), col, row));
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 5);

  grid.grab();
  // The hook runs once per drawn cell, so the counts match; fixed is true exactly for column 0 or
  // row 0, and rows 1 to 4 are never drawn.
  EXPECT_EQ(static_cast<int>(grid.drawn.size()), hooked);
  bool sawHeading = false;
  for (const auto &d : grid.drawn) {
    EXPECT_EQ(d.state.fixed, d.col == 0 || d.row == 0);
    EXPECT_FALSE(d.row >= 1 && d.row < 5);
    sawHeading = sawHeading || (d.col == 0 && d.row == 0);
  }
  EXPECT_TRUE(sawHeading);

  // Without default drawing only the hook paints.
  grid.setDefaultDrawing(false);
  grid.setColor(0x0000FF00);
  grid.OnDrawCell = [](ui::StringGrid *, int, int, const QRect &rect, const ui::GridDrawState &, QPainter &p) {
    p.fillRect(rect, Qt::blue);
  };
  const QImage picture = grid.grab().toImage();
  EXPECT_EQ(QColor(picture.pixel(60, 20)), QColor(0, 0, 255));

  // Selecting a cell below the view scrolls to it; a fixed one is refused.
  grid.setTopRow(1);
  grid.setRow(8);
  EXPECT_EQ(grid.row(), 8);
  EXPECT_FALSE(grid.cellRect(1, 8).isNull());
  grid.setRow(0);
  EXPECT_EQ(grid.row(), 8);
  grid.OnSelectCell = [](ui::StringGrid *, int, int, bool &canSelect) { canSelect = false; };
  grid.setRow(2);
  EXPECT_EQ(grid.row(), 8);
}

TEST_F(WidgetsTest, ScrollBoxShowsABarOnlyWhileTheContentOverflows) {
  ui::ScrollBox box(nullptr);
  box.setBorderSingle(false);
  box.setBounds(0, 0, 300, 82);
  auto *a = new ui::Label(&box);
  a->setAutoSize(false);
  a->setBounds(0, 0, 200, 60);
  a->setParentControl(&box);
  // The range reaches the right edge of the content: 200 for a alone, then 210 + 200 = 410, which
  // exceeds the width of 300, so the bar shows and the client loses height.
  EXPECT_EQ(box.horzRange(), 200);
  EXPECT_FALSE(box.horzScrollBarVisible());

  auto *b = new ui::Label(&box);
  b->setAutoSize(false);
  b->setBounds(210, 0, 200, 60);
  b->setParentControl(&box);
  EXPECT_EQ(box.horzRange(), 410);
  EXPECT_TRUE(box.horzScrollBarVisible());
  EXPECT_LT(box.clientRect().height(), 82);

  // The largest position is 410 - 300 = 110; controls shift left by it: a to -110 and b to 210 -
  // 110 = 100.
  box.setHorzPosition(1000);  // clamped to range - client width
  EXPECT_EQ(box.horzPosition(), 110);
  EXPECT_EQ(a->left(), -110);
  EXPECT_EQ(b->left(), 100);
  EXPECT_EQ(box.horzRange(), 410);
  // Scrolling a into view brings the position back to 0.
  box.scrollInView(a);
  EXPECT_EQ(box.horzPosition(), 0);
  EXPECT_EQ(a->left(), 0);

  // A range set by code holds; shrinking it scrolls back.
  box.setHorzPosition(50);
  // A range of 320 set by code clamps the position from 50 to 320 - 300 = 20, and it stays 320
  // even after b is deleted.
  box.setHorzRange(320);
  EXPECT_EQ(box.horzPosition(), 20);
  delete b;
  EXPECT_EQ(box.horzRange(), 320);
}

TEST_F(WidgetsTest, TimePickerTellsOfUserChangesOnly) {
  ui::TimePicker picker(nullptr);
  picker.setFormat("HH '时'mm '分'");
  int changes = 0;
  picker.OnChange = [&](ui::Control *) { ++changes; };
  picker.setTime(QTime(7, 30));
  // Hour 25 is not valid and is ignored; times set by code never notify, while stepBy counts as a
  // user change.
  picker.setTime(QTime(25, 0));  // invalid: ignored
  EXPECT_EQ(picker.time(), QTime(7, 30));
  EXPECT_EQ(picker.timeEdit()->text(), "07 时30 分");
  EXPECT_EQ(changes, 0);
  picker.timeEdit()->stepBy(1);  // as the user's arrow key does
  EXPECT_EQ(changes, 1);
}

TEST_F(WidgetsTest, ImageDrawsItsPictureAndTakesItsSize) {
  ui::Image image(nullptr);
  QPixmap red(10, 6);
  red.fill(Qt::red);
  image.setAutoSize(true);
  image.setPicture(red);
  // With auto size on, the image takes the picture's 10 by 6 size.
  EXPECT_EQ(image.size(), QSize(10, 6));
  image.setAutoSize(false);
  image.setBounds(0, 0, 20, 12);
  image.setStretch(true);
  const QImage picture = image.grab().toImage();
  // Stretched to 20 by 12, the bottom-right pixel is still red.
  EXPECT_EQ(QColor(picture.pixel(19, 11)), QColor(255, 0, 0));
}

// Counts each dataSetChanged call the link receives.
class CountingLink : public ui::DataLink {
 public:
  int changes = 0;

 protected:
  void dataSetChanged() override { ++changes; }
};

TEST_F(WidgetsTest, DataLinkHearsOfItsDataSet) {
  ui::Panel owner(nullptr);
  auto *set = new ui::DataSet(&owner);
  auto *source = new ui::DataSource(&owner);
  CountingLink link;
  link.setDataSource(source);
  // The link is joined to the source before the source has a set, and it becomes active only once
  // the set does.
  source->setDataSet(set);
  EXPECT_FALSE(link.active());
  set->setActive(true);
  EXPECT_TRUE(link.active());
  EXPECT_EQ(link.dataSet(), set);
  const int before = link.changes;
  // Deleting the set must clear the source's pointer and reach the link as at least one change;
  // deleting the source then clears the link's pointer.
  delete set;
  EXPECT_EQ(source->dataSet(), nullptr);
  EXPECT_GT(link.changes, before);
  delete source;
  EXPECT_EQ(link.dataSource(), nullptr);
}

}  // namespace
