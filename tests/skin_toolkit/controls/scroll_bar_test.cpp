// The scroll bar: its layout by look and orientation, the thumb's length,
// the values it keeps in its track, and the arrows' repeat.
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/form.h"
#include "skin_toolkit/controls/kwo_scroll_bar.h"
#include "skin_toolkit/themes/file_theme.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/theme_source.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using Orientation = TkwoProgressBarOrientation;

// Each test gets its own shown 700 by 600 form to hold its bars; the form is destroyed in
// TearDown, before the base fixture tears down, in the reverse of the order SetUp builds them.
class ScrollBarTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Built only after the base fixture's setup has run, so the form is made inside whatever
    // environment that setup prepares.
    form = std::make_unique<ui::Form>(nullptr);
    form->setBounds(50, 50, 700, 600);
    form->show();
  }
  void TearDown() override {
    form.reset();
    UiTest::TearDown();
  }
  // Look and orientation are set before the bounds, so setBounds lays the bar out for its final
  // look; the thickness asked for may then be replaced by the look's own, as the layout test shows
  // with 40 becoming 17 or 16.
  TkwoScrollBar *makeBar(TkwoUIStyle style, Orientation orientation, int left, int top, int w, int h) {
    auto *bar = new TkwoScrollBar(form.get());
    bar->setParentControl(form.get());
    bar->setUIStyle(style);
    bar->setOrientation(orientation);
    bar->setBounds(left, top, w, h);
    return bar;
  }
  // A DeepBlue lying bar whose track is 200 pixels long.
  TkwoScrollBar *bar200() { return makeBar(TkwoUIStyle::DeepBlue, Orientation::kwoHorizontal, 0, 0, 232, 16); }
  // The slider's extent along the bar: its height when the bar stands, its width when it lies.
  static int thumbLength(const TkwoScrollBar &bar) {
    const QRect r = bar.track()->sliderRect();
    return bar.vertical() ? r.height() : r.width();
  }

  std::unique_ptr<ui::Form> form;
};

// Each case asks for a thickness of 40; the bar keeps the length but takes one arrow frame's width
// as its thickness, and the track gets what the arrows leave: 470 less 437 is 33 pixels of arrows
// standing, 518 less 486 is 32 lying.
TEST_F(ScrollBarTest, LooksAndOrientationsLayTheBarOut) {
  const struct {
    TkwoUIStyle style;
    Orientation orientation;
    int w, h;
    QSize bar;
    int track;  // the track's length
  } cases[] = {
      {TkwoUIStyle::BlueGlass, Orientation::kwoVertical, 40, 470, {17, 470}, 437},
      {TkwoUIStyle::BlueGlass, Orientation::kwoHorizontal, 518, 40, {518, 17}, 486},
      {TkwoUIStyle::DeepBlue, Orientation::kwoVertical, 40, 470, {16, 470}, 437},
      {TkwoUIStyle::DeepBlue, Orientation::kwoHorizontal, 518, 40, {518, 16}, 486},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " " << static_cast<int>(c.orientation));
    TkwoScrollBar *bar = makeBar(c.style, c.orientation, 10, 20, c.w, c.h);
    EXPECT_EQ(bar->boundsRect(), QRect(QPoint(10, 20), c.bar));
    // The arrow picture holds six frames side by side, so a sixth of its width is one frame's
    // width.
    const int thickness = BuiltInImageSize(c.style, tiScrollBarButtonImage).width / 6;
    const bool standing = c.orientation == Orientation::kwoVertical;
    EXPECT_EQ(standing ? bar->width() : bar->height(), thickness);
    EXPECT_EQ(bar->decreaseButton()->pos(), QPoint(0, 0));
    if (standing) {
      // The decrease arrow sits at the origin and the track starts where it ends; the increase
      // arrow closes the bar at its far edge.
      EXPECT_EQ(bar->track()->top(), bar->decreaseButton()->height());
      EXPECT_EQ(bar->track()->height(), c.track);
      // QRect's bottom() and right() are inclusive, so the last row or column of an h-pixel bar is
      // h - 1.
      EXPECT_EQ(bar->increaseButton()->geometry().bottom(), c.h - 1);
    } else {
      EXPECT_EQ(bar->track()->left(), bar->decreaseButton()->width());
      EXPECT_EQ(bar->track()->width(), c.track);
      EXPECT_EQ(bar->increaseButton()->geometry().right(), c.w - 1);
    }
    EXPECT_EQ(bar->track()->orientation(), c.orientation);
    // The bar takes the look's scroll-bar background colour and its track shares it.
    EXPECT_EQ(bar->color(), GetBuiltInThemeColor(c.style, tiScrollBarBackgroundColor));
    EXPECT_EQ(bar->track()->color(), bar->color());
    delete bar;
  }
}

TEST_F(ScrollBarTest, NoSizeHidesTheBarAndItsPartsFollowItsVisibility) {
  TkwoScrollBar *bar = bar200();
  EXPECT_TRUE(bar->track()->visible());
  bar->setVisible(false);
  EXPECT_FALSE(bar->track()->visible());
  EXPECT_FALSE(bar->increaseButton()->visible());
  EXPECT_FALSE(bar->decreaseButton()->visible());
  bar->setVisible(true);
  EXPECT_TRUE(bar->track()->visible());
  EXPECT_TRUE(bar->decreaseButton()->isVisible());

  // A zero length hides the bar and its track even though the bar was last set visible.
  bar->setBounds(0, 0, 0, 16);
  EXPECT_FALSE(bar->visible());
  EXPECT_FALSE(bar->track()->visible());
}

// The thumb is LineButton pixels long when that is stored, else PageSize read as a percentage of
// the track, raised to at least 10: 200 × 50 / 100 = 100, and a page of 5 or a refused 150
// (leaving 2) gives 200 × 10 / 100 = 20.
TEST_F(ScrollBarTest, ThumbLengthFromLineButtonOrPageSize) {
  const struct {
    const char *what;
    int lineButton, pageSize;
    int storedLineButton, thumb;
  } cases[] = {
      {"a short LineButton is raised to 18", 5, 2, 18, 18},
      {"LineButton as given", 120, 2, 120, 120},
      {"LineButton the whole track", 200, 2, 200, 200},
      {"LineButton longer than the track is ignored", 201, 50, 0, 100},
      {"half the track for PageSize 50", 0, 50, 0, 100},
      {"PageSize below 10 counts as 10", 0, 5, 0, 20},
      {"PageSize past Max is refused: 2 counts as 10", 0, 150, 0, 20},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TkwoScrollBar *bar = bar200();
    // 232 pixels less two 16-pixel DeepBlue arrows.
    ASSERT_EQ(bar->trackLength(), 200);
    // PageSize first, so a stored LineButton is seen to win over it; a LineButton longer than the
    // track is stored as 0 and the page decides.
    bar->setPageSize(c.pageSize);
    bar->setLineButton(c.lineButton);
    EXPECT_EQ(bar->lineButton(), c.storedLineButton);
    EXPECT_EQ(thumbLength(*bar), c.thumb);
    EXPECT_EQ(bar->track()->sliderImage().width(), c.thumb);
    delete bar;
  }
}

// Page and large change are one value: setting either changes both, yet only setPageSize resizes
// the thumb at once, while setLargeChange waits for a layout.
TEST_F(ScrollBarTest, LargeChangeIsPageSizeButLeavesTheThumbUntilTheNextLayout) {
  TkwoScrollBar *bar = bar200();
  EXPECT_EQ(bar->pageSize(), 2);
  EXPECT_EQ(bar->largeChange(), 2);
  bar->setPageSize(50);
  EXPECT_EQ(thumbLength(*bar), 100);
  bar->setLargeChange(30);
  EXPECT_EQ(bar->pageSize(), 30);
  EXPECT_EQ(thumbLength(*bar), 100);
  // Bounds equal to the current ones trigger no layout, so the thumb keeps 100.
  bar->setBounds(0, 0, 232, 16);  // same size: no layout
  EXPECT_EQ(thumbLength(*bar), 100);
  // A 400-pixel track: the pending page of 30 now gives 400 × 30 / 100 = 120.
  bar->setBounds(0, 0, 432, 16);  // a 400-pixel track
  EXPECT_EQ(thumbLength(*bar), 120);

  // Both refuse a page past Max.
  bar->setMax(10);
  // With Max at 10, a page of 5 is taken and 20 is refused, leaving 5.
  bar->setPageSize(5);
  bar->setPageSize(20);
  EXPECT_EQ(bar->pageSize(), 5);
  bar->setLargeChange(20);
  EXPECT_EQ(bar->largeChange(), 5);
  // A page of 5 counts as 10, and 10 % of 400 is 40.
  EXPECT_EQ(thumbLength(*bar), 40);  // the refused page left 10 % of 400
}

// OnChange reports the track as its sender, and a position equal to the current one reports
// nothing.
TEST_F(ScrollBarTest, ChangesComeFromTheTrackAndRangeClamps) {
  TkwoScrollBar *bar = bar200();
  std::vector<ui::Control *> senders;
  bar->OnChange = [&](ui::Control *sender) { senders.push_back(sender); };
  bar->setPosition(40);
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], bar->track());
  bar->setPosition(40);
  EXPECT_EQ(senders.size(), 1u);

  bar->setMin(20);
  // Position was 40; Max drops to Min's 20 and Position is pulled down to it, which is the second
  // reported change.
  bar->setMax(5);  // below Min: Max becomes Min, Position follows
  EXPECT_EQ(bar->max(), 20);
  EXPECT_EQ(bar->position(), 20);
  EXPECT_EQ(senders.size(), 2u);
  // Below Min clamps up to Min.
  bar->setPosition(-100);
  EXPECT_EQ(bar->position(), 20);
}

// The arrows step only on repeat ticks, never on the press itself; each tick moves by SmallChange
// in the arrow's direction, clamped to the range.
TEST_F(ScrollBarTest, HeldArrowsStepBySmallChangeUntilReleasedDisabledOrGone) {
  TkwoScrollBar *bar = bar200();
  bar->setMax(50);
  bar->setSmallChange(20);
  TkwoImageButton *up = bar->increaseButton();
  TkwoImageButton *down = bar->decreaseButton();
  const QPoint inside(4, 4);

  // A press shorter than one interval changes nothing.
  QTest::mousePress(up, Qt::LeftButton, {}, inside);
  QTest::mouseRelease(up, Qt::LeftButton, {}, inside);
  // Press and release with no tick between leaves the position at 0.
  EXPECT_EQ(bar->position(), 0);

  QTest::mousePress(up, Qt::LeftButton, {}, inside);
  // The repeat runs every 100 ms while held; ticks are driven by hand here instead of waiting.
  EXPECT_EQ(up->repeatTimer().interval(), 100);
  up->repeatTimer().tick();
  EXPECT_EQ(bar->position(), 20);
  up->repeatTimer().tick();
  up->repeatTimer().tick();
  // Steps of 20 go 20, 40, and then 60 is cut to Max 50.
  EXPECT_EQ(bar->position(), 50);  // clamped at Max
  QTest::mouseRelease(up, Qt::LeftButton, {}, inside);
  up->repeatTimer().tick();
  EXPECT_EQ(bar->position(), 50);

  QTest::mousePress(down, Qt::LeftButton, {}, inside);
  down->repeatTimer().tick();
  // One step down from 50 by SmallChange 20.
  EXPECT_EQ(bar->position(), 30);
  down->setEnabled(false);
  // A disabled arrow's tick moves nothing, even with the button still held.
  down->repeatTimer().tick();
  EXPECT_EQ(bar->position(), 30);
  down->setEnabled(true);

  // Destroyed while held: the repeat goes with it.
  QTest::mousePress(down, Qt::LeftButton, {}, inside);
  // Deleting the bar with an arrow held, then running the event loop, lets any pending repeat work
  // run after the bar is gone.
  delete bar;
  testsupport::processEvents();
}

// The same calls are applied to a bar hidden until the end and to one shown throughout; every
// laid-out rectangle and value must match.
TEST_F(ScrollBarTest, SettingsAppliedWhileHiddenEqualThoseAppliedWhileShown) {
  const auto monitorSequence = [](TkwoScrollBar *bar, bool vertical) {
    bar->setOrientation(vertical ? Orientation::kwoVertical : Orientation::kwoHorizontal);
    bar->setUIStyle(TkwoUIStyle::BlueGlass);
    if (vertical) {
      bar->setBounds(518, 0, 17, 470);
    } else {
      bar->setBounds(0, 470, 518, 17);
    }
    bar->setMin(0);
    bar->setMax(vertical ? 314 : 266);
    // Both LineButton values fit their tracks (437 standing, 486 lying), so they are kept and
    // become the thumb length checked below.
    bar->setLineButton(vertical ? 261 : 320);
    bar->setLargeChange(vertical ? 34 : 34);
    bar->setPageSize(vertical ? 34 : 34);
    bar->setSmallChange(vertical ? 470 : 518);
    bar->setPosition(100);
  };
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    auto *hidden = new TkwoScrollBar(form.get());
    hidden->setVisible(false);
    hidden->setParentControl(form.get());
    monitorSequence(hidden, vertical);
    hidden->setVisible(true);
    auto *shown = new TkwoScrollBar(form.get());
    shown->setParentControl(form.get());
    monitorSequence(shown, vertical);
    // Lets anything queued by showing the hidden bar run before the two are compared.
    testsupport::processEvents();

    EXPECT_EQ(hidden->boundsRect(), shown->boundsRect());
    EXPECT_EQ(hidden->track()->boundsRect(), shown->track()->boundsRect());
    EXPECT_EQ(hidden->track()->sliderRect(), shown->track()->sliderRect());
    EXPECT_EQ(hidden->increaseButton()->boundsRect(), shown->increaseButton()->boundsRect());
    EXPECT_EQ(hidden->decreaseButton()->boundsRect(), shown->decreaseButton()->boundsRect());
    EXPECT_EQ(hidden->lineButton(), shown->lineButton());
    EXPECT_EQ(hidden->position(), 100);
    EXPECT_EQ(shown->position(), 100);
    EXPECT_EQ(thumbLength(*shown), vertical ? 261 : 320);
    delete hidden;
    delete shown;
  }
}

// The arrows are the six frames of the look's arrow picture, standing as
// drawn or turned left when lying; the thumb's caps are the frames of its
// picture, lying as drawn or turned right when standing. Colour, look and
// skin reach the parts.
TEST_F(ScrollBarTest, ArrowsAndThumbComeFromTheLooksFramesTurnedForTheOrientation) {
  // Images match when their sizes agree and their pixels agree after both are converted to ARGB32,
  // so differing storage formats do not count.
  const auto same = [](const QImage &a, const QImage &b) {
    return a.size() == b.size() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
  };
  for (TkwoUIStyle style : {TkwoUIStyle::WinXP, TkwoUIStyle::BlueGlass}) {
    const ThemeSource look = ThemeSource::resolve(nullptr, style);
    const QImage arrows = look.image(tiScrollBarButtonImage);
    const QImage thumb = look.image(tiScrollBarSliderImage);
    for (Orientation o : {Orientation::kwoVertical, Orientation::kwoHorizontal}) {
      const bool standing = o == Orientation::kwoVertical;
      SCOPED_TRACE(standing ? "vertical" : "horizontal");
      TkwoScrollBar *bar = standing ? makeBar(style, o, 0, 0, 40, 300) : makeBar(style, o, 0, 0, 300, 40);
      // Frames are 1-based: the decrease arrow uses 1 and 2, the increase arrow 4 and 6; lying
      // bars show each frame turned left.
      const auto arrow = [&](int frame) {
        const QImage f = ExtractBitmapFrame(arrows, 6, frame);
        return standing ? f : RotateBitmapLeft(f);
      };
      EXPECT_TRUE(same(bar->decreaseButton()->picNormal().toImage(), arrow(1)));
      EXPECT_TRUE(same(bar->decreaseButton()->picMouseOn().toImage(), arrow(2)));
      EXPECT_TRUE(same(bar->increaseButton()->picNormal().toImage(), arrow(4)));
      EXPECT_TRUE(same(bar->increaseButton()->picMouseDown().toImage(), arrow(6)));

      // The thumb starts with the first cap.
      const QImage cap =
          standing ? RotateBitmapRight(ExtractBitmapFrame(thumb, 3, 1)) : ExtractBitmapFrame(thumb, 3, 1);
      const QImage shown = bar->track()->sliderImage().toImage();
      ASSERT_FALSE(shown.isNull());
      EXPECT_TRUE(same(shown.copy(0, 0, cap.width(), cap.height()), cap));

      EXPECT_EQ(bar->color(), look.color(tiScrollBarBackgroundColor));
      EXPECT_EQ(bar->track()->color(), bar->color());
      EXPECT_EQ(bar->track()->uiStyle(), style);
      delete bar;
    }
  }

  // A skin given to the bar reaches its parts; its going leaves DeepBlue.
  auto theme = std::make_unique<TkwoFileTheme>(form.get());
  TkwoScrollBar *bar = bar200();
  bar->setUIStyle(TkwoUIStyle::FromThemeFile);
  bar->setFileTheme(theme.get());
  EXPECT_EQ(bar->track()->fileTheme(), theme.get());
  EXPECT_EQ(bar->decreaseButton()->fileTheme(), theme.get());
  EXPECT_EQ(bar->track()->uiStyle(), TkwoUIStyle::FromThemeFile);
  // Destroying the theme clears it from the track and drops the bar back to DeepBlue.
  theme.reset();
  EXPECT_EQ(bar->track()->fileTheme(), nullptr);
  EXPECT_EQ(bar->uiStyle(), TkwoUIStyle::DeepBlue);
}

}  // namespace
}  // namespace kwo
