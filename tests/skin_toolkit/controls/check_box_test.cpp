// The check box and the radio button on the offscreen platform: when their
// events fire and in which order, the space key, the auto size, the radio
// group on one parent, and their frames from a skin's pictures.
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/panel.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "tests/skin_toolkit/controls/buttons_skin_fixture.h"
#include "tests/skin_toolkit/controls/controls_fixture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;
using platform::RGB;

// --- Check box ---

TEST_F(ControlsTest, CheckBoxTellsOfEveryChangeButTheSameValueAndLoading) {
  auto *box = make<TkwoCheckBox>(form.get());
  int clicks = 0;
  box->OnClick = [&](ui::Control *sender) {
    EXPECT_EQ(sender, box);
    ++clicks;
  };
  box->setChecked(false);
  EXPECT_EQ(clicks, 0);
  box->setChecked(true);
  EXPECT_EQ(clicks, 1);
  box->setChecked(true);
  EXPECT_EQ(clicks, 1);
  box->setState(TCheckBoxState::cbGrayed);  // unchecks
  EXPECT_FALSE(box->checked());
  EXPECT_EQ(box->state(), TCheckBoxState::cbUnchecked);
  EXPECT_EQ(clicks, 2);
  {
    ui::LoadingGuard loading(*form);
    box->setChecked(true);
  }
  EXPECT_TRUE(box->checked());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(box->state(), TCheckBoxState::cbChecked);

  // The user's click toggles and tells once.
  form->show();
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(box->checked());
  EXPECT_EQ(clicks, 3);
  // Disabled and checked: the third frame.
  box->setChecked(true);
  box->setEnabled(false);
  EXPECT_EQ(box->pictureFrame(), 3);
}

// Space toggles the focused check box and fires its OnClick, but the same key on a focused radio
// button neither checks it nor fires anything.
TEST_F(ControlsTest, SpaceTogglesACheckBoxOnly) {
  auto *box = make<TkwoCheckBox>(form.get());
  auto *radio = make<TkwoRadioButton>(form.get());
  // The radio is placed at top 40 so it does not sit at the check box's position, and each key
  // click reaches its own widget.
  radio->setTop(40);
  int boxClicks = 0, radioClicks = 0;
  box->OnClick = [&](ui::Control *) { ++boxClicks; };
  radio->OnClick = [&](ui::Control *) { ++radioClicks; };
  focusOn(box);
  // The assertion stops the test if focus did not land, because a key click on an unfocused widget
  // would prove nothing.
  ASSERT_TRUE(box->hasFocus());
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->checked());
  EXPECT_EQ(boxClicks, 1);
  focusOn(radio);
  ASSERT_TRUE(radio->hasFocus());
  QTest::keyClick(radio, Qt::Key_Space);
  EXPECT_FALSE(radio->checked());
  EXPECT_EQ(radioClicks, 0);
}

// The expected size is recomputed each time from the current font, caption width and picture size
// through CheckAutoSize, so the test follows that rule rather than fixed pixel numbers.
TEST_F(ControlsTest, AutoSizeFollowsCaptionFontAndLook) {
  auto *box = make<TkwoCheckBox>(form.get());
  auto expected = [&] {
    const QFontMetrics m(box->font());
    const Size s = CheckAutoSize(box->pictureSize(), m.horizontalAdvance(box->caption()), m.height());
    return QSize(s.width, s.height);
  };
  // The first caption is non-Latin text, so its width comes from the font's advance for those
  // glyphs.
  box->setCaption(QStringLiteral("启用定时计划"));
  EXPECT_EQ(box->size(), expected());
  const int narrow = box->width();
  box->setCaption(QStringLiteral("启用定时计划 and a longer text"));
  EXPECT_GT(box->width(), narrow);
  EXPECT_EQ(box->size(), expected());
  // A font 30 pixels high has to change the size again through the line-height term passed to
  // CheckAutoSize.
  ui::Font big;
  big.height = 30;
  box->setControlFont(big);
  EXPECT_EQ(box->size(), expected());
  // Switching the look can change pictureSize(), which feeds the expected size.
  box->setUIStyle(TkwoUIStyle::MacOS);
  EXPECT_EQ(box->size(), expected());
  // Bounds from outside keep their place only; painting changes nothing.
  box->setBounds(7, 9, 300, 80);
  EXPECT_EQ(box->pos(), QPoint(7, 9));
  EXPECT_EQ(box->size(), expected());
  const QSize before = box->size();
  form->show();
  (void)box->grab();
  EXPECT_EQ(box->size(), before);
  // With auto size off, the bounds given from outside are taken whole, size included.
  box->setAutoSize(false);
  box->setBounds(7, 9, 300, 80);
  EXPECT_EQ(box->size(), QSize(300, 80));
}

// --- Radio button ---

TEST_F(ControlsTest, RadioButtonsUncheckTheirGroupOnTheSameParentOnly) {
  // Two panels give two parents. The group rule works per parent and per group index, so a0, a1
  // and a2 share group 0 on panelA, while g1 (index 1) and b0 (on panelB) are outside their group.
  auto *panelA = make<ui::Panel>(form.get());
  auto *panelB = make<ui::Panel>(form.get());
  std::vector<TkwoRadioButton *> a;
  for (int i = 0; i < 3; ++i) a.push_back(make<TkwoRadioButton>(panelA));
  auto *otherGroup = make<TkwoRadioButton>(panelA);
  otherGroup->setGroupIndex(1);
  auto *elsewhere = make<TkwoRadioButton>(panelB);
  // The check box shares panelA with the group, but the radio rule must leave it alone.
  auto *plainBox = make<TkwoCheckBox>(panelA);
  for (TkwoRadioButton *r : {a[0], a[1], a[2], otherGroup, elsewhere}) {
    // Each handler logs the group index followed by the object name; a2 in group 0 logs "0a2". r
    // is captured by value so each lambda keeps its own button, and the name is read when the
    // event fires, after the names below are set.
    r->OnClick = [&, r](ui::Control *) {
      log.push_back(std::to_string(r->groupIndex()) + r->objectName().toStdString());
    };
  }
  a[0]->setObjectName("a0");
  a[1]->setObjectName("a1");
  a[2]->setObjectName("a2");
  otherGroup->setObjectName("g1");
  elsewhere->setObjectName("b0");
  {
    // All four are checked while loading, so no event fires. a0 stays checked until a2 is checked
    // by code below.
    ui::LoadingGuard loading(*form);
    a[0]->setChecked(true);
    otherGroup->setChecked(true);
    elsewhere->setChecked(true);
    plainBox->setChecked(true);
  }
  EXPECT_TRUE(log.empty());

  // Checking a2 by code unchecks a0 and a1 (same parent, same group), but not g1, b0 or the check
  // box.
  a[2]->setChecked(true);
  EXPECT_FALSE(a[0]->checked());
  EXPECT_FALSE(a[1]->checked());
  EXPECT_TRUE(a[2]->checked());
  EXPECT_TRUE(otherGroup->checked());
  EXPECT_TRUE(elsewhere->checked());
  EXPECT_TRUE(plainBox->checked());
  // Only the radio button that became checked tells.
  EXPECT_EQ(log, (std::vector<std::string>{"0a2"}));

  // Clicking a checked radio button changes and tells nothing; clicking an
  // unchecked one checks it.
  form->show();
  log.clear();
  QTest::mouseClick(a[2], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(a[2]->checked());
  EXPECT_TRUE(log.empty());
  // Clicking a1 moves the check from a2 to a1. Only a1's event is logged; a2's unchecking is
  // silent.
  QTest::mouseClick(a[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(a[1]->checked());
  EXPECT_FALSE(a[2]->checked());
  EXPECT_EQ(log, (std::vector<std::string>{"0a1"}));
  // Unchecking by code tells nothing.
  log.clear();
  a[1]->setChecked(false);
  EXPECT_TRUE(log.empty());
}

// --- Painted from the look's pictures ---

TEST_F(ButtonsSkinTest, CheckAndRadioShowTheirFrameRadioKeyedCheckOpaque) {
  TkwoFileTheme *theme = loadedTheme(false);
  auto *check = make<TkwoCheckBox>(theme, 10, 60);
  auto *radio = make<TkwoRadioButton>(theme, 10, 100);
  // The radio is transparent, so where its picture holds the key colour the form behind shows
  // through. The check box is not, so its pictures stay opaque.
  radio->setTransparent(true);
  struct Case {
    bool checked;
    bool enabled;
    int frame;
  };
  // Each case maps checked and enabled to the 1-based frame it expects; unchecked and enabled
  // expects frame 2, which is read from kBoxFrames[1].
  const Case cases[] = {{true, true, 1}, {false, true, 2}, {true, false, 3}, {false, false, 4}};
  for (const Case &c : cases) {
    check->setChecked(c.checked);
    check->setEnabled(c.enabled);
    // The picture is taken as 13 pixels high and centred vertically; a control 21 high gives y =
    // (21 - 13) / 2 = 4.
    const int y = (check->height() - 13) / 2;
    const QImage box = shown(*check);
    // The pixel at (1 + 6, y + 6) lies inside the picture, whose left edge is at x = 1; it is
    // compared with that frame's colour.
    EXPECT_EQ(box.pixelColor(1 + 6, y + 6), kBoxFrames[static_cast<size_t>(c.frame - 1)]) << c.frame;
    // The picture's corner pixel is magenta in all four frames, so the check box never lets the
    // form through there.
    EXPECT_EQ(box.pixelColor(1, y), kMagenta) << "the check box's picture is opaque";
  }
  // The radio picture's background colour (its bottom-left pixel) lets the
  // red form through; its magenta corner stays.
  const int y = (radio->height() - 13) / 2;
  const QImage r = shown(*radio);
  // The radio's centre pixel holds the key colour, so it shows the form's red instead of a frame
  // colour.
  EXPECT_EQ(r.pixelColor(1 + 6, y + 6), kRed);
  EXPECT_EQ(r.pixelColor(1, y), kMagenta);
}

TEST_F(ButtonsSkinTest, RadioDoubleClickFiresOnlyOnDblClick) {
  // The radio gets no theme; it is checked before the handlers are set, so that change is not
  // counted.
  auto *radio = make<TkwoRadioButton>(nullptr, 10, 60);
  radio->setChecked(true);
  int clicks = 0;
  int doubles = 0;
  radio->OnClick = [&](ui::Control *) { ++clicks; };
  radio->OnDblClick = [&](ui::Control *) { ++doubles; };
  // A double click fires OnDblClick once and no OnClick, and the radio, already checked, stays
  // checked.
  QTest::mouseDClick(radio, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(radio->checked());
}

}  // namespace
}  // namespace kwo
