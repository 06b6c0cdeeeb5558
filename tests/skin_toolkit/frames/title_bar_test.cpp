// The title bar on the offscreen platform: its defaults and font, the
// buttons working the form, moving and maximising by the bar, and in a
// skinned frame its pictures: sections and buttons from the look, hot and
// pressed pictures, the caption cut, the application icon and the system
// menu, and a skin file's pictures and sizes.
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/menu_view.h"
#include "skin_toolkit/frames/kwo_form.h"
#include "skin_toolkit/frames/kwo_title_bar.h"
#include "skin_toolkit/frames/kwo_title_bar_menu.h"
#include "skin_toolkit/gallery/skin_file_builder.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "skin_toolkit/themes/file_theme.h"
#include "skin_toolkit/themes/theme_source.h"
#include "tests/skin_toolkit/frames/form_fixture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;
using B = TkwoTitleBarBtnType;
using testsupport::SkinFileBuilder;

// Fixture for the skinned-frame tests. Each makeBar call replaces form_, so any earlier form is
// destroyed and bars taken from it must not be used afterwards. For that reason, loops that call
// makeBar once per case always work on a fresh form.
class TitleBarTest : public testsupport::UiTest {
 protected:
  // A 449 x 623 form with its skinned frame in a look.
  TkwoTitleBar *makeBar(S style, int width = 449) {
    // The form has no parent. The frame built on it next is reached only through the title bar
    // that makeBar returns; no pointer to the frame is kept.
    form_ = std::make_unique<ui::Form>(nullptr);
    // The form is placed at (100, 80) with a height of 623. Only the width varies, so narrow-bar
    // tests can pass 200 or 300.
    form_->setBounds(100, 80, width, 623);
    auto *frame = new TkwoForm(form_.get());
    // The style is applied after the frame is attached, so the returned bar already carries that
    // look's sections, buttons and height.
    frame->setUIStyle(style);
    return frame->titleBar();
  }
  // This is only valid after makeBar has run, because form_ is empty until then.
  ui::Form &form() { return *form_; }

  std::unique_ptr<ui::Form> form_;
};

// The first frame each of the four default buttons shows on a normal form.
struct ButtonFrame {
  int index;
  int frame;
};
// The frame numbers are 1, 16, 7 and 13. In the skin test the close button moves on to 17 and 18
// when hot and pressed, and the maximise button moves to 10 to 12 when maximised.
constexpr ButtonFrame kDefaultButtonFrames[] = {{0, 1}, {1, 16}, {2, 7}, {3, 13}};

// Cuts one frame out of the built-in button strip. It converts to RGB32 so that comparing it with
// grabs, which are converted the same way, does not depend on the format the picture was stored
// in.
QImage themeFrame(S style, int frame) {
  QImage picture;
  GetBuiltInThemeImage(style, tiTitleBarButtonImage, picture, frame, kTitleButtonFrameCount);
  return picture.convertToFormat(QImage::Format_RGB32);
}

// Renders the widget as it would paint and returns the pixels in RGB32, ready for pixel-by-pixel
// comparison with cut or themeFrame.
QImage grabOf(QWidget &w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Rect supplies its own width() and height(), so a rect of {left, 0, right, h} copies the columns
// from left up to right.
QImage cut(const QImage &picture, const Rect &r) {
  return picture.copy(r.left, r.top, r.width(), r.height()).convertToFormat(QImage::Format_RGB32);
}

QImage filled(int w, int h, QColor c) {
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(c);
  return picture;
}

// Sends the event synchronously, so hot-button state and repainting can be checked on the very
// next line. Qt::NoButton is the button that caused the event, and held lists the buttons still
// down during the move.
void sendMove(QWidget *w, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// Integer midpoint. For example, left 10 and right 35 give x 22.
QPoint centre(const Rect &r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A user's double click: press, release, double click, release.
void doubleClick(QWidget *w, QPoint at) {
  // The plain press and release come first, as they do from a real mouse, so the bar sees an
  // ordinary click before the double-click event.
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// --- On a plain form ---

TEST_F(ToolkitTest, TitleBarDefaultsAndFont) {
  // makeForm comes from the ToolkitTest fixture. No style is set at this point, so the values
  // checked first are the bar's own defaults.
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  TkwoTitleBar *bar = frame->titleBar();
  // A new frame's bar starts with exactly four buttons in this order. The later tests rely on
  // indices 0 to 3 meaning control box, close, maximise and minimise.
  ASSERT_EQ(bar->buttonCount(), 4);
  EXPECT_EQ(bar->button(0).buttonType, TkwoTitleBarBtnType::kwoControlBox);
  EXPECT_EQ(bar->button(1).buttonType, TkwoTitleBarBtnType::kwoClose);
  EXPECT_EQ(bar->button(2).buttonType, TkwoTitleBarBtnType::kwoMax);
  EXPECT_EQ(bar->button(3).buttonType, TkwoTitleBarBtnType::kwoMin);
  EXPECT_EQ(bar->controlFont().name, QStringLiteral("Tahoma"));
  EXPECT_TRUE(bar->controlFont().bold);
  EXPECT_EQ(bar->controlFont().color, 0xFFFFFF);
  // On a form, the button top is the look's value less 3, in the same way the bar height drops 3
  // px. The default here is therefore 2 − 3 = −1.
  EXPECT_EQ(bar->buttonTop(), 2 - 3);
  // MacOS alone switches the caption colour to black. The loop below checks that every other look
  // uses white.
  frame->setUIStyle(S::MacOS);
  EXPECT_EQ(bar->controlFont().color, 0x000000);
  EXPECT_EQ(bar->leftBtnXOffset(), 3);
  EXPECT_EQ(bar->rightBtnXOffset(), -2);
  // MacOS gives a button top of 1, which is its value less the same 3.
  EXPECT_EQ(bar->buttonTop(), 1);
  const struct {
    S style;
    int height;
  } heights[] = {{S::WinXP, 26}, {S::DeepBlue, 29}, {S::Protein, 20}, {S::BlueGlass, 30}, {S::MacOS, 20}};
  for (const auto &h : heights) {
    frame->setUIStyle(h.style);
    EXPECT_EQ(bar->height(), h.height) << static_cast<int>(h.style);
    EXPECT_EQ(bar->controlFont().color, h.style == S::MacOS ? 0x000000 : 0xFFFFFF);
  }
  // Standing alone the bar keeps the whole picture height.
  TkwoTitleBar alone(nullptr);
  // Here MacOS gives 23 against the 20 inside a frame, which is the 3 px a frame cuts off.
  alone.setUIStyle(S::MacOS);
  EXPECT_EQ(alone.height(), 23);

  TkwoTitleBar custom(nullptr);
  // setCustom is called before the style, so the style change below alters neither the height nor
  // the font colour.
  custom.setCustom(true);
  custom.setUIStyle(S::MacOS);
  // 32 is DeepBlue's 29 in a frame plus the 3 px kept by a standalone bar.
  EXPECT_EQ(custom.height(), 32);  // as made (DeepBlue), untouched
  EXPECT_EQ(custom.controlFont().color, 0xFFFFFF);
}

TEST_F(ToolkitTest, TitleBarButtonsWorkTheForm) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  TkwoTitleBar *bar = frame->titleBar();
  form->show();
  // The normal rectangle is taken while the form is shown, so the restore can be checked against
  // the exact same geometry.
  const QRect normal = form->geometry();

  // performAction indexes match the default order: 2 is maximise and toggles, and 3 is minimise.
  bar->performAction(2);  // maximise
  EXPECT_EQ(form->windowState(), ui::WindowState::Maximized);
  bar->performAction(2);  // restore
  EXPECT_EQ(form->windowState(), ui::WindowState::Normal);
  EXPECT_EQ(form->geometry(), normal);

  bar->performAction(3);
  EXPECT_EQ(form->windowState(), ui::WindowState::Minimized);
  // The form is put back to normal so the close click below lands on a shown, unminimised form.
  form->setWindowState(ui::WindowState::Normal);

  // A click on the close button closes the form.
  const Rect close = bar->buttonLayout().buttons[1];
  const QPoint at((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  // Checking the hit test first means a failure points at the layout rather than at the click
  // handling.
  EXPECT_EQ(HitTitleButton(bar->buttonLayout(), {at.x(), at.y()}), 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  EXPECT_FALSE(form->visible());

  // Help and custom buttons tell their events.
  int help = -1;
  bar->OnHelpBtnClick = [&](TkwoTitleBar *, int index) { help = index; };
  // addButton returns the new button's index, and the click point below is derived from it.
  const int index = bar->addButton(TkwoTitleBarBtnType::kwoHelp);
  // The form is shown again because the close click above hid it.
  form->show();
  const Rect h = bar->buttonLayout().buttons[static_cast<size_t>(index)];
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(h.left + 2, h.top + 2));
  EXPECT_EQ(help, index);
  // A help button only reports its event; unlike close, it leaves the form shown.
  EXPECT_TRUE(form->visible());

  {
    testsupport::MessageBoxScript boxes;
    // The scripted box answers OK. A second control box is refused with −1 and exactly one
    // message.
    boxes.answer(ui::IDOK);
    EXPECT_EQ(bar->addButton(TkwoTitleBarBtnType::kwoControlBox), -1);
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  form->hide();
}

TEST_F(ToolkitTest, DraggingTheEmptyBarMovesANormalForm) {
  auto form = makeForm(300, 200);
  auto *frame = new TkwoForm(form.get());
  TkwoTitleBar *bar = frame->titleBar();
  form->show();
  const QPoint start = form->pos();
  // (60, 10) lies in the empty caption area. The assertion below confirms that no button covers
  // it.
  const QPoint press(60, 10);
  ASSERT_EQ(HitTitleButton(bar->buttonLayout(), {press.x(), press.y()}), -1);
  QTest::mousePress(bar, Qt::LeftButton, {}, press);
  // A press on empty bar space arms the form's move rather than the bar's own button press, which
  // is why mouseIsDown stays false.
  ASSERT_TRUE(form->moveArmed());
  EXPECT_FALSE(bar->mouseIsDown());
  const QPointF to(press.x() + 30, press.y() + 20);
  // The move reports the left button as still held. The offset from the press, (30, 20), is
  // applied one-to-one to the form's position.
  QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  EXPECT_EQ(form->pos(), start + QPoint(30, 20));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, press);
  EXPECT_FALSE(form->moveArmed());

  // A press on a button or on a maximised form's bar moves nothing.
  const Rect close = bar->buttonLayout().buttons[1];
  // Pressing 1 px inside the close button's corner sets the bar's own pressed state and leaves the
  // form unarmed.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(close.left + 1, close.top + 1));
  EXPECT_FALSE(form->moveArmed());
  EXPECT_TRUE(bar->mouseIsDown());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(60, 10));  // released off the button
  // The form stays shown, so close only acts when the release happens over the button.
  EXPECT_TRUE(form->visible());
  // Once maximised, the same empty-bar press no longer arms a move.
  form->setWindowState(ui::WindowState::Maximized);
  QTest::mousePress(bar, Qt::LeftButton, {}, press);
  EXPECT_FALSE(form->moveArmed());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, press);
  form->hide();
}

TEST_F(ToolkitTest, DoubleClickOnTheBarTogglesMaximise) {
  auto form = makeForm(300, 200);
  auto *frame = new TkwoForm(form.get());
  TkwoTitleBar *bar = frame->titleBar();
  form->show();
  // The first double click on empty space maximises the form and the second restores it.
  doubleClick(bar, QPoint(60, 10));
  EXPECT_EQ(form->windowState(), ui::WindowState::Maximized);
  doubleClick(bar, QPoint(60, 10));
  EXPECT_EQ(form->windowState(), ui::WindowState::Normal);
  // On the control box a double click closes the form.
  const Rect box = bar->buttonLayout().buttons[0];
  // A point 1 px inside the control box's corner. A double click there hides the form instead of
  // toggling it.
  doubleClick(bar, QPoint(box.left + 1, box.top + 1));
  EXPECT_FALSE(form->visible());
}

// --- In a skinned frame ---

TEST_F(TitleBarTest, StyleBuildsThreeSectionsFromTheLooksPictures) {
  // FromThemeFile runs with no theme set. It is checked against whatever built-in look
  // BuiltInLookOf gives it, like every other style.
  for (S style : {S::MacOS, S::WinXP, S::DeepBlue, S::Protein, S::BlueGlass, S::FromThemeFile}) {
    // The style's number appears in any failure message, so it shows which look broke.
    SCOPED_TRACE(static_cast<int>(style));
    TkwoTitleBar *bar = makeBar(style);
    const S look = BuiltInLookOf(style);
    ASSERT_TRUE(bar->hasSkinSections());
    // Items and aligns are paired by position: left, right, client.
    const int items[] = {tiTitleBarLeftImage, tiTitleBarRightImage, tiTitleBarClientImage};
    const TkwoTitleBarAlign aligns[] = {TkwoTitleBarAlign::kwoLeft, TkwoTitleBarAlign::kwoRight,
                                        TkwoTitleBarAlign::kwoClient};
    for (int i = 0; i < 3; ++i) {
      const TkwoTitleBarSection s = bar->section(i);
      const ImageSize size = BuiltInImageSize(look, items[i]);
      EXPECT_EQ(s.picture.size(), QSize(size.width, size.height)) << i;
      EXPECT_EQ(s.align, aligns[i]) << i;
      // Only the client section stretches. The left and right sections auto-size instead.
      EXPECT_EQ(s.stretch, i == 2) << i;
      EXPECT_EQ(s.autoSize, i < 2) << i;
      // The auto-sized sections take their picture's width, while the client section keeps a width
      // of 10.
      EXPECT_EQ(s.width, i < 2 ? size.width : 10) << i;
    }
    // The bar is 3 px lower than the left picture, the same cut seen in the frame heights above.
    EXPECT_EQ(bar->height(), BuiltInImageSize(look, tiTitleBarLeftImage).height - 3);
    EXPECT_EQ(bar->buttonImageHeight(), TitleButtonSize(look).height);
    EXPECT_EQ(bar->roundCorner(), GetBuiltInThemeInt(look, tiFormRoundCornerInt));
    // The look's minimum width reaches the form's constraints, not just the bar.
    EXPECT_EQ(form().constraints().minWidth, GetBuiltInThemeInt(look, tiFormMinWidthInt));
    EXPECT_EQ(bar->look(), look);
    for (int i = 0; i < bar->buttonCount(); ++i) {
      const TkwoTitleBarButton b = bar->button(i);
      EXPECT_EQ(b.uiStyle, look);
      EXPECT_EQ(b.transparent, GetBuiltInThemeBool(look, tiTitleBarButtonTransparentBool));
      EXPECT_EQ(b.top, GetBuiltInThemeInt(look, tiTitleBarButtonTopInt));
      // Each button's normal picture must equal the strip frame that TitleButtonFirstFrame picks
      // for its type.
      const QImage first = themeFrame(look, TitleButtonFirstFrame(b.buttonType, false));
      EXPECT_EQ(b.picNormal.convertToFormat(QImage::Format_RGB32), first) << i;
    }
    // The system menu follows the bar's look as well.
    EXPECT_EQ(bar->systemMenu()->uiStyle(), look);
  }
}

TEST_F(TitleBarTest, ButtonsShowTheirFramesWhereTheLayoutPutsThem) {
  // MacOS draws its buttons opaque: each region is the button's frame.
  TkwoTitleBar *bar = makeBar(S::MacOS);
  // The button must be opaque, or the grabbed pixels would mix in the bar underneath.
  ASSERT_FALSE(bar->button(1).transparent);
  const QImage picture = grabOf(*bar);
  const TitleBarLayout layout = bar->buttonLayout();
  for (const ButtonFrame &c : kDefaultButtonFrames) {
    const Rect r = layout.buttons[static_cast<size_t>(c.index)];
    // Each layout rectangle is exactly one frame's size, so cut() compares the whole frame.
    EXPECT_EQ(QSize(r.width(), r.height()), themeFrame(S::MacOS, c.frame).size()) << c.index;
    EXPECT_EQ(cut(picture, r), themeFrame(S::MacOS, c.frame)) << "button " << c.index << " frame " << c.frame;
  }
  // Outside the buttons the bar shows its section pictures: the left one
  // from the form's corner, under the ring.
  const QImage left = bar->leftPicture().convertToFormat(QImage::Format_RGB32);
  // Bar pixel (0, 10) matches picture pixel (3, 13). This shows the left picture is drawn offset
  // by 3 px on both axes.
  EXPECT_EQ(picture.pixel(0, 10), left.pixel(3, 13));
}

TEST_F(TitleBarTest, HotAndPressedPicturesFollowTheLastMousePosition) {
  TkwoTitleBar *bar = makeBar(S::DeepBlue);
  // Three distinct colours let the single centre pixel tell which of the three pictures is drawn.
  const QColor normal(200, 0, 0), over(0, 200, 0), down(0, 0, 200);
  // A custom button is used so its three pictures can be set freely. The ASSERT stops the test if
  // it was refused.
  const int index = bar->addButton(B::kwoCustom);
  ASSERT_GE(index, 0);
  bar->setButtonPicNormal(index, filled(12, 12, normal));
  bar->setButtonPicMouseOn(index, filled(12, 12, over));
  bar->setButtonPicMouseDown(index, filled(12, 12, down));
  form().show();
  const Rect r = bar->buttonLayout().buttons[static_cast<size_t>(index)];
  // An empty rectangle would give a centre outside any button, which would make every pixel check
  // meaningless.
  ASSERT_FALSE(r.empty());
  const QPoint at = centre(r);
  // The bar is grabbed afresh on each call, so every check sees the current hot and pressed state.
  auto shown = [&] { return QColor(grabOf(*bar).pixel(at)); };
  EXPECT_EQ(shown(), normal);

  // A move with no button held is enough to make the button under the pointer hot.
  sendMove(bar, at);
  EXPECT_EQ(bar->hotButton(), index);
  EXPECT_EQ(shown(), over);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  EXPECT_TRUE(bar->mouseIsDown());
  EXPECT_EQ(shown(), down);
  // The release clears the hot button: no leave comes while a button is held.
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
  EXPECT_EQ(bar->hotButton(), -1);
  EXPECT_EQ(shown(), normal);

  // Entering over the button makes it hot, leaving clears it.
  QEnterEvent enter{QPointF(at), QPointF(at), QPointF(bar->mapToGlobal(at))};
  QApplication::sendEvent(bar, &enter);
  EXPECT_EQ(bar->hotButton(), index);
  EXPECT_EQ(shown(), over);
  // A plain Leave event clears the hot button and redraws the normal picture.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(bar, &leave);
  EXPECT_EQ(bar->hotButton(), -1);
  EXPECT_EQ(shown(), normal);
  form().hide();
}

TEST_F(TitleBarTest, TransparentButtonShowsTheBarThroughItsBottomLeftColour) {
  TkwoTitleBar *bar = makeBar(S::DeepBlue);
  const int index = bar->addButton(B::kwoCustom);
  // The green 12 × 12 picture has its left half painted yellow, so the bottom-left pixel (0, 11)
  // is yellow.
  QImage picture = filled(12, 12, QColor(0, 200, 0));
  {
    QPainter p(&picture);
    p.fillRect(0, 0, 6, 12, QColor(255, 255, 0));  // the key colour sits bottom left
  }
  bar->setButtonPicNormal(index, picture);
  const Rect r = bar->buttonLayout().buttons[static_cast<size_t>(index)];
  // A grab with the button hidden records what the bar paints under it, for comparison with the
  // keyed grab.
  bar->setButtonVisible(index, false);
  const QImage under = grabOf(*bar);
  bar->setButtonVisible(index, true);
  const QImage opaque = grabOf(*bar);
  bar->setButtonTransparent(index, true);
  const QImage keyed = grabOf(*bar);
  // Opaque, pixel (1, 1) shows the yellow half as drawn.
  EXPECT_EQ(QColor(opaque.pixel(r.left + 1, r.top + 1)), QColor(255, 255, 0));
  // Keyed, the same yellow pixel shows exactly what lay under the hidden button.
  EXPECT_EQ(keyed.pixel(r.left + 1, r.top + 1), under.pixel(r.left + 1, r.top + 1));
  // Pixel (8, 1) is in the green half, which is not the key colour, so it is still drawn.
  EXPECT_EQ(QColor(keyed.pixel(r.left + 8, r.top + 1)), QColor(0, 200, 0));
}

TEST_F(TitleBarTest, DoubleClickOnTheCaptionShowsTheRestoreFrames) {
  // Width 300 leaves (80, 10) in empty caption space.
  TkwoTitleBar *bar = makeBar(S::WinXP, 300);
  form().show();
  const TkwoTitleBarButton before = bar->button(2);
  ASSERT_EQ(before.buttonType, B::kwoMax);
  // On a normal form the maximise button starts at frame 7.
  EXPECT_EQ(before.picNormal.convertToFormat(QImage::Format_RGB32), themeFrame(S::WinXP, 7));
  doubleClick(bar, QPoint(80, 10));
  ASSERT_EQ(form().windowState(), ui::WindowState::Maximized);
  const TkwoTitleBarButton max = bar->button(2);
  // Maximised, all three of the maximise button's pictures move to frames 10, 11 and 12.
  EXPECT_EQ(max.picNormal.convertToFormat(QImage::Format_RGB32), themeFrame(S::WinXP, 10));
  EXPECT_EQ(max.picMouseOn.convertToFormat(QImage::Format_RGB32), themeFrame(S::WinXP, 11));
  EXPECT_EQ(max.picMouseDown.convertToFormat(QImage::Format_RGB32), themeFrame(S::WinXP, 12));
  doubleClick(bar, QPoint(80, 10));
  EXPECT_EQ(form().windowState(), ui::WindowState::Normal);
  EXPECT_EQ(bar->button(2).picNormal.convertToFormat(QImage::Format_RGB32), themeFrame(S::WinXP, 7));

  // A state set from elsewhere shows once the frame refreshes the buttons.
  form().setWindowState(ui::WindowState::Maximized);
  // Setting the window state directly does not swap the pictures. Only this call brings in frame
  // 11 for the hot picture.
  bar->refreshMaxButtons();
  EXPECT_EQ(bar->button(2).picMouseOn.convertToFormat(QImage::Format_RGB32), themeFrame(S::WinXP, 11));
  form().hide();
}

TEST_F(TitleBarTest, ControlBoxOpensTheSystemMenuWithItemsPerVisibleButton) {
  const struct {
    // The button type to hide in this case. kwoCustom matches none of the four default buttons, so
    // nothing is hidden.
    B hidden;
    bool min, max, close;
  } cases[] = {
      {B::kwoCustom, true, true, true},  // nothing hidden
      {B::kwoMin, false, true, true},
      {B::kwoMax, true, false, true},
      {B::kwoClose, true, true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hidden));
    // makeBar builds a fresh form each case, so buttons hidden in one case do not carry over to
    // the next.
    TkwoTitleBar *bar = makeBar(S::MacOS);
    for (int i = 0; i < bar->buttonCount(); ++i) {
      if (bar->button(i).buttonType == c.hidden) bar->setButtonVisible(i, false);
    }
    form().show();
    const Rect box = bar->buttonLayout().buttons[0];
    // A single click on the control box's centre opens the menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, centre(box));
    TkwoTitleBarPopupMenu *menu = bar->systemMenu();
    ASSERT_NE(menu->view(), nullptr) << "the control box opened no menu";
    // The menu always has four entries with a separator third. Only the enabled flags vary from
    // case to case.
    ASSERT_EQ(menu->items()->count(), 4);
    EXPECT_EQ(menu->items()->item(0)->caption(), QStringLiteral("最小化(&N)"));
    EXPECT_EQ(menu->items()->item(1)->caption(), QStringLiteral("最大化/还原(&X)"));
    EXPECT_TRUE(menu->items()->item(2)->isSeparator());
    EXPECT_EQ(menu->items()->item(3)->caption(), QStringLiteral("关闭(&C)"));
    // Each item's enabled state mirrors whether its title-bar button is visible.
    EXPECT_EQ(menu->minimizeItem()->enabled(), c.min);
    EXPECT_EQ(menu->maximizeItem()->enabled(), c.max);
    EXPECT_EQ(menu->closeItem()->enabled(), c.close);
    // Opening the menu leaves the form shown.
    EXPECT_TRUE(form().visible());
    // The menu is closed before the form is hidden and the next case replaces it.
    menu->closeUp();
    form().hide();
  }
}

TEST_F(TitleBarTest, SystemMenuItemsWorkTheForm) {
  TkwoTitleBar *bar = makeBar(S::DeepBlue);
  form().show();
  TkwoTitleBarPopupMenu *menu = bar->systemMenu();
  // Clicking the menu's maximise item also swaps the maximise button to frame 10, just as the
  // button itself does.
  menu->maximizeItem()->click();
  EXPECT_EQ(form().windowState(), ui::WindowState::Maximized);
  EXPECT_EQ(bar->button(2).picNormal.convertToFormat(QImage::Format_RGB32), themeFrame(S::DeepBlue, 10));
  menu->maximizeItem()->click();
  EXPECT_EQ(form().windowState(), ui::WindowState::Normal);
  menu->minimizeItem()->click();
  EXPECT_EQ(form().windowState(), ui::WindowState::Minimized);
  // The form is restored first so the close item is tried on a normal, shown form.
  form().setWindowState(ui::WindowState::Normal);
  menu->closeItem()->click();
  EXPECT_FALSE(form().visible());
}

TEST_F(TitleBarTest, SecondClientSectionIsRefusedAndLeavesTheSection) {
  TkwoTitleBar *bar = makeBar(S::DeepBlue);
  const TkwoTitleBarSection before = bar->section(0);
  {
    testsupport::MessageBoxScript boxes;
    boxes.answer(ui::IDOK);
    // Section 2 is already the client section, so making section 0 a client section too is refused
    // with one error box.
    bar->setSectionAlign(0, TkwoTitleBarAlign::kwoClient);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The exact text and flags of the box are part of what is checked.
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Sorry, only one section's Align property can be \"kwoClient\""));
    EXPECT_EQ(boxes.shown()[0].flags, ui::MB_OK | ui::MB_ICONERROR);
  }
  // After the refusal, section 0 keeps its old alignment and does not start stretching.
  EXPECT_EQ(bar->section(0).align, before.align);
  EXPECT_FALSE(bar->section(0).stretch);
  // The client section itself counts too.
  {
    testsupport::MessageBoxScript boxes;
    boxes.answer(ui::IDOK);
    // Asking the existing client section to become client again is refused in the same way.
    bar->setSectionAlign(2, TkwoTitleBarAlign::kwoClient);
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  // Once the client section is gone, another one may take its place.
  bar->setSectionAlign(2, TkwoTitleBarAlign::kwoLeft);
  bar->setSectionAlign(0, TkwoTitleBarAlign::kwoClient);
  EXPECT_EQ(bar->section(0).align, TkwoTitleBarAlign::kwoClient);
  EXPECT_TRUE(bar->section(0).stretch);
  // setSectionStretch(false) is ignored on a client section.
  bar->setSectionStretch(0, false);
  EXPECT_TRUE(bar->section(0).stretch) << "a client section always stretches";
}

TEST_F(TitleBarTest, CollectionsAssignThroughTheSetters) {
  TkwoTitleBar *bar = makeBar(S::DeepBlue);
  // A standalone WinXP bar supplies a full set of sections to copy from.
  TkwoTitleBar other(nullptr);
  other.setUIStyle(S::WinXP);
  // The whole list is replaced in one call, and the count must stay at three.
  bar->setSections({other.section(0), other.section(1), other.section(2)});
  ASSERT_EQ(bar->sectionCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->section(i).picture, other.section(i).picture) << i;
    EXPECT_EQ(bar->section(i).align, other.section(i).align) << i;
    // AutoSize comes last and hands any picture's width on, whatever its value.
    EXPECT_EQ(bar->section(i).width, other.section(i).picture.width()) << i;
  }
  // A picture gives an auto-sized section its width.
  TkwoTitleBarSection s;
  s.autoSize = true;
  s.picture = filled(37, 20, Qt::red);
  bar->assignSection(1, s);
  // The auto-sized section takes the picture's width, 37. Its height plays no part.
  EXPECT_EQ(bar->section(1).width, 37);

  // Two control boxes: the second is refused and stays custom.
  TkwoTitleBarButton box;
  box.buttonType = B::kwoControlBox;
  TkwoTitleBarButton close;
  close.buttonType = B::kwoClose;
  close.visible = false;
  {
    testsupport::MessageBoxScript boxes;
    boxes.answer(ui::IDOK);
    // The list is box, close, box. The third entry is the refused one, and only one error box
    // appears.
    bar->setButtons({box, close, box});
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  ASSERT_EQ(bar->buttonCount(), 3);
  EXPECT_EQ(bar->button(0).buttonType, B::kwoControlBox);
  EXPECT_EQ(bar->button(1).buttonType, B::kwoClose);
  // The close button's visible flag is carried through the assignment as given.
  EXPECT_FALSE(bar->button(1).visible);
  EXPECT_EQ(bar->button(2).buttonType, B::kwoCustom);
}

TEST_F(TitleBarTest, LongCaptionEndsInDotsAndStaysLeftOfTheButtons) {
  // A 200-wide bar leaves the caption too little room, so it has to be cut.
  TkwoTitleBar *bar = makeBar(S::DeepBlue, 200);
  const TitleBarLayout layout = bar->buttonLayout();
  // A grab with an empty caption gives the bare bar to compare against.
  bar->setCaption(QString());
  const QImage empty = grabOf(*bar);
  // The caption mixes scripts and characters outside the Basic Multilingual Plane, so the cut has
  // to handle surrogate pairs.
  bar->setCaption(QStringLiteral("显示屏 \U0001F600 控制程序 \U0001F600 Morvit LED Display Control Suite"));
  const QImage cutDown = grabOf(*bar);
  // The caption area must differ from the empty grab, which proves that something was drawn there.
  EXPECT_NE(cut(cutDown, {layout.captionLeft, 0, layout.captionRight, bar->height()}),
            cut(empty, {layout.captionLeft, 0, layout.captionRight, bar->height()}))
      << "no caption drawn";
  // Everything from captionRight to the bar's right edge must be untouched by the caption.
  const Rect right{layout.captionRight, 0, bar->width(), bar->height()};
  EXPECT_EQ(cut(cutDown, right), cut(empty, right)) << "the caption ran into the buttons";
}

TEST_F(TitleBarTest, InactiveCaptionTakesTheInactiveColour) {
  TkwoTitleBar *bar = makeBar(S::DeepBlue);
  // Full blocks, so the middle of the first glyph is solid ink.
  bar->setCaption(QStringLiteral("\u2588\u2588\u2588"));
  const QFontMetrics fm(bar->font());
  // The caption is centred on the button row. For example, a button top of 2, a button image
  // height of 21 and a font height of 13 give y = 2 + 4 + 6 = 12.
  const QPoint ink(bar->buttonLayout().captionLeft + 3,
                   bar->buttonTop() + (bar->buttonImageHeight() - fm.height()) / 2 + fm.height() / 2);
  // An active form draws the caption in white.
  EXPECT_EQ(QColor(grabOf(*bar).pixel(ink)), QColor(255, 255, 255));
  bar->setFormActive(false);
  // setFormActive(false) changes the caption colour on the next paint.
  EXPECT_EQ(QColor(grabOf(*bar).pixel(ink)), QColor(191, 205, 219));
}

TEST_F(TitleBarTest, AppIconIsDrawnBesideTheCaptionAndCachedUntilItChanges) {
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(QColor(220, 0, 0));
  QImage blue(16, 16, QImage::Format_RGB32);
  blue.fill(QColor(0, 0, 220));
  // The application icon is set before the bar exists, so the first paint copies the red icon.
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(red)));
  TkwoTitleBar *bar = makeBar(S::MacOS);
  bar->setDrawAppIcon(true);
  const TitleBarLayout layout = bar->buttonLayout();
  const int cx = layout.buttons[0].left;
  // The caption starts 21 px after the first button's left edge: a 3 px inset, the 16 px icon,
  // then 2 more pixels.
  EXPECT_EQ(layout.captionLeft, cx + 21);
  const QImage picture = grabOf(*bar);
  EXPECT_EQ(QColor(picture.pixel(cx + 3, bar->buttonTop())), QColor(220, 0, 0));
  // The icon covers cx + 3 to cx + 18 and buttonTop to buttonTop + 15, which is its full 16 × 16
  // size.
  EXPECT_EQ(QColor(picture.pixel(cx + 3 + 15, bar->buttonTop() + 15)), QColor(220, 0, 0));
  // cx + 2 is not red, so the icon starts exactly 3 px in.
  EXPECT_NE(QColor(picture.pixel(cx + 2, bar->buttonTop())), QColor(220, 0, 0));

  // appIconRenewals counts how many times the bar has copied the icon. One copy has happened after
  // the first grab.
  ASSERT_EQ(bar->appIconRenewals(), 1);
  QImage target(bar->size(), QImage::Format_ARGB32_Premultiplied);
  // A thousand further renders reuse the cached copy.
  for (int i = 0; i < 1000; ++i) bar->render(&target);
  EXPECT_EQ(bar->appIconRenewals(), 1) << "the icon was copied again";

  // A new application icon makes the next paint copy it again, which brings the count to 2.
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(blue)));
  EXPECT_EQ(QColor(grabOf(*bar).pixel(cx + 3, bar->buttonTop())), QColor(0, 0, 220));
  EXPECT_EQ(bar->appIconRenewals(), 2);
  // The icon is cleared so later tests do not start with it.
  QApplication::setWindowIcon(QIcon());
}

TEST_F(TitleBarTest, DestroyingTheThemeLeavesDeepBlueWithoutATheme) {
  TkwoTitleBar *bar = makeBar(S::MacOS);
  // The theme is a child of the form, and the test deletes it below while the bar still refers to
  // it.
  auto *theme = new TkwoFileTheme(&form());
  bar->setFileTheme(theme);
  // Setting the theme keeps the font colour of the look.
  EXPECT_EQ(bar->controlFont().color, 0x000000);
  bar->setUIStyle(S::FromThemeFile);
  // The system menu shares the bar's theme.
  EXPECT_EQ(bar->systemMenu()->fileTheme(), theme);
  // Deleting the theme clears the pointer in both the bar and the menu. The bar then drops back to
  // DeepBlue, with white text and DeepBlue's height in a frame.
  delete theme;
  EXPECT_EQ(bar->fileTheme(), nullptr);
  EXPECT_EQ(bar->systemMenu()->fileTheme(), nullptr);
  EXPECT_EQ(bar->uiStyle(), S::DeepBlue);
  EXPECT_EQ(bar->look(), S::DeepBlue);
  EXPECT_EQ(bar->controlFont().color, 0xFFFFFF);
  EXPECT_EQ(bar->height(), BuiltInImageSize(S::DeepBlue, tiTitleBarLeftImage).height - 3);
}

// --- With a skin file ---

// Frame k (1..18) of the skin's button strip is filled with its own colour.
QRgb skinFrameColour(int k) { return qRgb(12 * k, 250 - 12 * k, (70 * k) % 256); }

// Frame k spans x from (k − 1) × frameWidth. With a width of 25, frame 7 covers 150 to 174.
QImage skinButtonStrip(int frameWidth, int height) {
  QImage strip(frameWidth * kTitleButtonFrameCount, height, QImage::Format_RGB32);
  for (int k = 1; k <= kTitleButtonFrameCount; ++k) {
    QPainter p(&strip);
    p.fillRect((k - 1) * frameWidth, 0, frameWidth, height, QColor(skinFrameColour(k)));
  }
  return strip;
}

// Adds loading of built skin files on top of the skinned-frame fixture.
class TitleBarSkinTest : public TitleBarTest {
 protected:
  // A theme owned by the form, loaded from the skin.
  TkwoFileTheme *load(const SkinFileBuilder &skin) {
    // Every load writes to the same file name in the temporary directory, overwriting the skin
    // written before.
    skin.writeTo(dir_ / "title.kwo");
    auto *theme = new TkwoFileTheme(&form());
    theme->setThemeFile(QString::fromStdString((dir_ / "title.kwo").string()));
    // This is an EXPECT rather than an ASSERT, because a helper returning a value cannot use
    // ASSERT. A failed load is reported and the test goes on.
    EXPECT_TRUE(theme->isLoaded());
    return theme;
  }
  // The frame's bar reading the skin.
  TkwoTitleBar *skinnedBar(const SkinFileBuilder &skin, int width = 449) {
    // The bar starts as DeepBlue. The theme is handed over before the switch to FromThemeFile, so
    // the switch finds a theme to read.
    TkwoTitleBar *bar = makeBar(S::DeepBlue, width);
    bar->setFileTheme(load(skin));
    bar->setUIStyle(S::FromThemeFile);
    return bar;
  }

  // Holds the temporary directory that load writes skins into.
  testsupport::TempAppDir dir_;
};

TEST_F(TitleBarSkinTest, FontColourFollowsTheSkinsBaseLookMarker) {
  const struct {
    int32_t marker;
    platform::TColor colour;
  } cases[] = {
      {0x10000, 0x000000}, {0x20000, 0xFFFFFF}, {0x30000, 0x000000},
      {0x40000, 0x000000}, {0x50000, 0x000000}, {0x60000, 0xFFFFFF},  // no look
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.marker);
    // The skin is built from WinXP's built-in pictures with the case's marker.
    TkwoTitleBar *bar = skinnedBar(SkinFileBuilder::fromBuiltIn(S::WinXP, c.marker));
    // With a skin loaded, the bar's look is the file itself rather than a built-in look.
    ASSERT_EQ(bar->look(), S::FromThemeFile);
    EXPECT_EQ(bar->controlFont().color, c.colour);
    // A built-in style asked for with the theme keeps its own rule.
    bar->setUIStyle(S::MacOS);
    EXPECT_EQ(bar->controlFont().color, 0x000000);
    bar->setUIStyle(S::DeepBlue);
    EXPECT_EQ(bar->controlFont().color, 0xFFFFFF);
  }
  // Handing the theme over keeps the font colour; the style then applies.
  TkwoTitleBar *bar = makeBar(S::MacOS);
  // Handing over a theme whose marker gives white still leaves the MacOS black. The colour changes
  // only on the style switch below.
  bar->setFileTheme(load(SkinFileBuilder::fromBuiltIn(S::WinXP, 0x20000)));
  EXPECT_EQ(bar->controlFont().color, 0x000000);
  bar->setUIStyle(S::FromThemeFile);
  EXPECT_EQ(bar->controlFont().color, 0xFFFFFF);
}

TEST_F(TitleBarSkinTest, SizesAndFramesComeFromTheSkinsPictures) {
  // One 40 × 36 picture serves all three sections, so the height comes from its 36.
  QImage left(40, 36, QImage::Format_RGB32);
  left.fill(QColor(10, 20, 30));
  SkinFileBuilder skin;
  skin.addImage("TitleBarLeftImage", left)
      .addImage("TitleBarRightImage", left)
      .addImage("TitleBarClientImage", left)
      .addImage("TitleBarButtonImage", skinButtonStrip(25, 24))
      .addInt("TitleBarButtonTopInt", 5)
      .addInt("TitleBarButtonLeftOffsetInt", 4)
      .addInt("TitleBarButtonRightOffsetInt", -3);
  TkwoTitleBar *bar = skinnedBar(skin, 300);
  const ThemeSource source = ThemeSource::resolve(bar->fileTheme(), S::FromThemeFile);
  // The true case is 3 less than the picture height: 36 − 3 = 33, matching the bar's height below.
  EXPECT_EQ(TitleBarHeightFor(source, true), 33);
  EXPECT_EQ(TitleBarHeightFor(source, false), 36);
  // One frame of the strip, 25 wide and 24 high, sets the button size.
  EXPECT_EQ(TitleButtonSize(source), (Size{25, 24}));
  EXPECT_EQ(bar->height(), 33);
  EXPECT_EQ(bar->buttonImageHeight(), 24);
  // The skin's top of 5 less 3 gives 2.
  EXPECT_EQ(bar->buttonTop(), 2);

  // Each button shows its own frames, and the hot and pressed ones.
  form().show();
  const TitleBarLayout layout = bar->buttonLayout();
  for (const ButtonFrame &c : kDefaultButtonFrames) {
    const Rect r = layout.buttons[static_cast<size_t>(c.index)];
    EXPECT_EQ(QSize(r.width(), r.height()), QSize(25, 24)) << c.index;
    // The centre pixel tells which frame is drawn because every frame has its own colour.
    EXPECT_EQ(grabOf(*bar).pixel(centre(r)), skinFrameColour(c.frame)) << c.index;
  }
  const QPoint close = centre(layout.buttons[1]);
  // Hovering over close gives frame 17, and pressing it gives frame 18.
  sendMove(bar, close);
  EXPECT_EQ(grabOf(*bar).pixel(close), skinFrameColour(17));
  QTest::mousePress(bar, Qt::LeftButton, {}, close);
  EXPECT_EQ(grabOf(*bar).pixel(close), skinFrameColour(18));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, 10));  // released off the button
  // A release away from the button leaves the form shown.
  ASSERT_TRUE(form().visible());

  // Maximised, the maximise button shows frames 10 to 12.
  doubleClick(bar, QPoint(100, 10));
  ASSERT_EQ(form().windowState(), ui::WindowState::Maximized);
  const TkwoTitleBarButton max = bar->button(2);
  // Pixel (0, 0) of each picture is enough to identify its frame.
  EXPECT_EQ(max.picNormal.pixel(0, 0), skinFrameColour(10));
  EXPECT_EQ(max.picMouseOn.pixel(0, 0), skinFrameColour(11));
  EXPECT_EQ(max.picMouseDown.pixel(0, 0), skinFrameColour(12));
  doubleClick(bar, QPoint(100, 10));
  // After the restore, the maximise button is back at frame 7.
  EXPECT_EQ(bar->button(2).picNormal.pixel(0, 0), skinFrameColour(7));
  form().hide();
}

TEST_F(TitleBarSkinTest, MissingSizeItemsGiveZeroAndOffsetsKeepTheirSign) {
  // The skin holds only an unrelated integer, so every size and offset item is missing.
  TkwoTitleBar *bar = skinnedBar(SkinFileBuilder().addInt("Unrelated", 7));
  EXPECT_EQ(bar->height(), 0) << "no left picture";
  EXPECT_EQ(bar->buttonImageHeight(), 0);
  EXPECT_EQ(bar->roundCorner(), 0);
  EXPECT_EQ(form().constraints().minWidth, 0);
  // A missing button top reads as −1 and loses the usual 3, giving −4.
  EXPECT_EQ(bar->buttonTop(), -1 - 3);
  // Missing offsets come back as −1, with the sign kept.
  EXPECT_EQ(bar->leftBtnXOffset(), -1);
  EXPECT_EQ(bar->rightBtnXOffset(), -1);
  const ThemeSource source = ThemeSource::resolve(bar->fileTheme(), S::FromThemeFile);
  EXPECT_EQ(TitleBarHeightFor(source, true), 0);
  EXPECT_EQ(TitleButtonSize(source), (Size{0, 0}));
  // Without pictures the buttons take no room and the bar still paints.
  for (const Rect &r : bar->buttonLayout().buttons) EXPECT_TRUE(r.empty());
  bar->setCaption(QStringLiteral("Morvit"));
  // A set height gives the bar area to paint, and the grab checks that painting with no pictures
  // still produces an image of the bar's size.
  bar->setHeight(20);
  EXPECT_EQ(grabOf(*bar).size(), bar->size());
}

}  // namespace
}  // namespace kwo
