// The skinned frame on its form, on the offscreen platform: taking the form
// over, the menu bar's buttons, the ring with the title pictures, the
// window's shape, maximising and restoring, the active and inactive caption,
// the keys the frame takes, the look it hands to the form's controls, its
// look from a file theme, and the hooks that tie it to the form and the
// application.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/work_area.h"
#include "skin_toolkit/controls/kwo_button.h"
#include "skin_toolkit/controls/kwo_image_panel.h"
#include "skin_toolkit/frames/form_region.h"
#include "skin_toolkit/frames/kwo_form.h"
#include "skin_toolkit/frames/kwo_menu.h"
#include "skin_toolkit/frames/kwo_status_bar.h"
#include "skin_toolkit/frames/kwo_title_bar.h"
#include "skin_toolkit/frames/kwo_tool_bar.h"
#include "skin_toolkit/gallery/skin_file_builder.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "skin_toolkit/themes/file_theme.h"
#include "tests/skin_toolkit/frames/form_fixture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;

// Makes an item owned by menu with the caption and appends it to parent's sub-items, or to the
// menu's top level when parent is null; the item is returned for nesting and for setting its
// fields.
ui::MenuItem *addItem(ui::Menu &menu, const QString &caption, ui::MenuItem *parent = nullptr) {
  auto *item = new ui::MenuItem(&menu);
  item->setCaption(caption);
  (parent != nullptr ? parent : menu.items())->add(item);
  return item;
}

// The captions of the frame's menu-bar buttons in bar order, ampersands kept.
QStringList buttonCaptions(const TkwoForm &frame) {
  QStringList captions;
  for (ui::ToolButton *b : frame.menuBarButtons()) captions << b->caption();
  return captions;
}

// The built-in picture a look keeps at a theme position, for comparing against painted pixels.
QImage builtIn(S style, int position) {
  QImage picture;
  GetBuiltInThemeImage(style, position, picture, 0, 0);
  return picture;
}

// area is clipped to the picture first, so callers may pass a rectangle larger than it; the scan
// stops at the first pixel of the colour.
bool anyPixel(const QImage &picture, QRect area, QColor colour) {
  area &= picture.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (picture.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

// The lowest grey level in a picture.
int darkest(const QImage &picture) {
  // 255 is white's grey level, so an empty picture returns it.
  int low = 255;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) low = std::min(low, qGray(picture.pixel(x, y)));
  }
  return low;
}

// --- Taking the form over ---

TEST_F(ToolkitTest, FrameTakesOverTheForm) {
  auto form = makeForm();
  form->setCaption(QStringLiteral("Morvit"));
  auto *frame = new TkwoForm(form.get());
  ASSERT_TRUE(frame->isActiveFrame());
  EXPECT_EQ(frame->parentControl(), form.get());
  EXPECT_EQ(form->nonClientRing(), 3);
  // The frame fills the form inside the 3-pixel ring, so the form is 3 + 443 + 3 = 449 wide and 3
  // + 617 + 3 = 623 high.
  EXPECT_EQ(frame->boundsRect(), QRect(3, 3, 443, 617));
  EXPECT_EQ(frame->uiStyle(), S::DeepBlue);
  // DeepBlue's title bar is 29 high and spans the frame's full width of 443.
  EXPECT_EQ(frame->titleBarHeight(), 29);
  EXPECT_EQ(frame->titleBar()->boundsRect(), QRect(0, 0, 443, 29));
  EXPECT_EQ(frame->caption(), QStringLiteral("Morvit"));
  EXPECT_EQ(frame->menuBar(), nullptr);
  EXPECT_EQ(frame->menuBarHeight(), 22);
  EXPECT_EQ(form->constraints().minHeight, 50);
  EXPECT_EQ(form->constraints().minWidth, 130);  // the look's minimum, after the frame's 125
  EXPECT_FALSE(form->autoScroll());
  // The version cannot be set: it stays 5.4 whatever is passed.
  frame->setVersion(QStringLiteral("1.0"));
  EXPECT_EQ(frame->version(), QStringLiteral("5.4"));

  // Switching to MacOS gives a title 20 high, a one-pixel grey border and client colour 231, which
  // the menu bar shares.
  frame->setUIStyle(S::MacOS);
  EXPECT_EQ(frame->titleBarHeight(), 20);
  EXPECT_EQ(frame->borderColor(), platform::RGB(127, 127, 127));
  EXPECT_EQ(frame->borderWidth(), 1);
  EXPECT_EQ(frame->color(), platform::RGB(231, 231, 231));
  EXPECT_EQ(frame->menuBarColor(), frame->color());

  // The caption is pushed to both the form and the title bar.
  frame->setCaption(QStringLiteral("Other"));
  EXPECT_EQ(form->caption(), QStringLiteral("Other"));
  EXPECT_EQ(frame->titleBar()->caption(), QStringLiteral("Other"));

  // Hiding the title bar also drops the round corner to 0.
  frame->setTitleBarVisible(false);
  EXPECT_EQ(frame->titleBarHeight(), 0);
  EXPECT_FALSE(frame->titleBarVisible());
  EXPECT_EQ(frame->roundCorner(), 0);
  frame->setTitleBarVisible(true);
  // Shown again, the title bar goes back to the top of the frame.
  EXPECT_EQ(frame->titleBar()->y(), 0);
}

TEST_F(ToolkitTest, SecondFrameAndFrameWithoutFormStayPlainPanels) {
  auto form = makeForm();
  auto *first = new TkwoForm(form.get());
  first->setUIStyle(S::BlueGlass);
  auto *second = new TkwoForm(form.get());
  // Only the first frame on a form takes it over; a later one gets no title bar, no parent and a
  // title height of 0.
  EXPECT_FALSE(second->isActiveFrame());
  EXPECT_EQ(second->titleBar(), nullptr);
  EXPECT_EQ(second->parentControl(), nullptr);
  EXPECT_EQ(second->titleBarHeight(), 0);
  // Clearing the menu of a frame that took nothing over is expected to pass without failing.
  second->setMenu(nullptr);
  // The form's look stays the first frame's BlueGlass.
  EXPECT_EQ(GetOwnerFormUIStyle(form.get()), S::BlueGlass);
  EXPECT_EQ(form->nonClientRing(), 3);

  // A frame with no owner has no form to take over.
  TkwoForm loose(nullptr);
  EXPECT_FALSE(loose.isActiveFrame());
  EXPECT_EQ(loose.form(), nullptr);

  // Freeing the working frame gives the form its platform frame back.
  delete first;
  EXPECT_EQ(form->nonClientRing(), 0);
}

TEST_F(ToolkitTest, BorderStylesWithoutSizingBecomeDialog) {
  const struct {
    ui::BorderStyle before, after;
  } cases[] = {{ui::BorderStyle::None, ui::BorderStyle::Dialog},
               {ui::BorderStyle::Single, ui::BorderStyle::Dialog},
               {ui::BorderStyle::ToolWindow, ui::BorderStyle::Dialog},
               {ui::BorderStyle::Sizeable, ui::BorderStyle::Sizeable},
               {ui::BorderStyle::Dialog, ui::BorderStyle::Dialog},
               {ui::BorderStyle::SizeToolWin, ui::BorderStyle::SizeToolWin}};
  for (const auto &c : cases) {
    auto form = makeForm();
    form->setBorderStyle(c.before);
    // A fresh form each pass, since only the first frame on a form takes it over.
    new TkwoForm(form.get());
    // None, Single and ToolWindow, which cannot be sized, are expected to become Dialog; Sizeable,
    // Dialog and SizeToolWin stay.
    EXPECT_EQ(form->borderStyle(), c.after) << static_cast<int>(c.before);
  }
}

TEST_F(ToolkitTest, MenuBarHasOneButtonPerTopLevelItemInOrder) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::MacOS);
  // Made after the frame on the same form, the menu links itself to the frame and takes the
  // frame's MacOS look.
  auto *menu = new TkwoMainMenu(form.get());
  // A main menu made on a form with a frame is shown by it.
  EXPECT_EQ(frame->menu(), menu);
  EXPECT_EQ(menu->skinForm(), frame);
  EXPECT_EQ(menu->uiStyle(), S::MacOS);
  // The buttons show the captions unchanged, ampersands included, in the order added.
  for (const char *c : {"&File", "View", "&Project", "&Help"}) addItem(*menu, QString::fromLatin1(c));
  ASSERT_NE(frame->menuBar(), nullptr);
  EXPECT_EQ(buttonCaptions(*frame), (QStringList{"&File", "View", "&Project", "&Help"}));
  // The bar sits directly under the title bar.
  EXPECT_EQ(frame->menuBar()->y(), frame->titleBarHeight());
  for (ui::ToolButton *b : frame->menuBarButtons()) EXPECT_EQ(b->owner(), frame);

  // Renaming or deleting an item updates the buttons at once, keeping their order.
  menu->items()->item(1)->setCaption(QStringLiteral("&View"));
  EXPECT_EQ(frame->menuBarButtons()[1]->caption(), QStringLiteral("&View"));
  delete menu->items()->item(0);
  EXPECT_EQ(buttonCaptions(*frame), (QStringList{"&View", "&Project", "&Help"}));

  // Detaching the menu removes the bar and all its buttons and clears the menu's link back to the
  // frame.
  frame->setMenu(nullptr);
  EXPECT_EQ(frame->menuBar(), nullptr);
  EXPECT_TRUE(frame->menuBarButtons().empty());
  EXPECT_EQ(menu->skinForm(), nullptr);

  frame->setMenu(menu);
  EXPECT_EQ(frame->menuBarButtons().size(), 3u);
  // Deleting the attached menu clears the frame's reference and removes its bar.
  delete menu;
  EXPECT_EQ(frame->menu(), nullptr);
  EXPECT_EQ(frame->menuBar(), nullptr);
  EXPECT_TRUE(frame->menuBarButtons().empty());
}

TEST_F(ToolkitTest, MenuBuiltWhileLoadingIsShownOnceLoaded) {
  auto form = makeForm();
  TkwoForm *frame = nullptr;
  {
    // While the guard lives the form counts as loading: no buttons are built and no item gets a
    // draw handler.
    ui::LoadingGuard loading(*form);
    frame = new TkwoForm(form.get());
    auto *menu = new TkwoMainMenu(form.get());
    auto *file = addItem(*menu, QStringLiteral("&File"));
    addItem(*menu, QStringLiteral("Load Project"), file);
    addItem(*menu, QStringLiteral("View"));
    EXPECT_TRUE(frame->menuBarButtons().empty());
    EXPECT_FALSE(static_cast<bool>(file->OnDrawItem));
  }
  // The guard's scope has ended, so the bar is built from the two top-level items; the sub-item
  // gets no button.
  EXPECT_EQ(buttonCaptions(*frame), (QStringList{"&File", "View"}));
  // frame->menu() returns the base menu type; the menu made inside the guard is a TkwoMainMenu.
  auto *menu = static_cast<TkwoMainMenu *>(frame->menu());
  // Every item, sub-items too, is drawn by the menu once it has loaded.
  EXPECT_TRUE(static_cast<bool>(menu->items()->item(0)->item(0)->OnDrawItem));
}

TEST_F(ToolkitTest, PlainMainMenuAlsoGetsABar) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  // A plain menu with no owner, attached by hand, still gets one button per top-level item.
  ui::MainMenu menu(nullptr);
  addItem(menu, QStringLiteral("One"));
  addItem(menu, QStringLiteral("Two"));
  frame->setMenu(&menu);
  EXPECT_EQ(buttonCaptions(*frame), (QStringList{"One", "Two"}));
  // Detached here because the stack menu, declared after the form, is destroyed ahead of it.
  frame->setMenu(nullptr);
  EXPECT_EQ(frame->menuBar(), nullptr);
}

TEST_F(ToolkitTest, RingIsPaintedRoundTheClientArea) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::MacOS);
  form->show();
  const QImage picture = form->grab().toImage();
  // Column 0, column 448 and row 622 are the outermost pixels of the 449x623 form, in MacOS's grey
  // border; one pixel in, at (1,300), the ring shows the client colour 231.
  EXPECT_EQ(picture.pixelColor(0, 300), QColor(127, 127, 127));
  EXPECT_EQ(picture.pixelColor(448, 300), QColor(127, 127, 127));
  EXPECT_EQ(picture.pixelColor(200, 622), QColor(127, 127, 127));
  EXPECT_EQ(picture.pixelColor(1, 300), QColor(231, 231, 231));
  EXPECT_EQ(picture.pixelColor(200, 300), QColor(231, 231, 231));  // the frame's client colour
  // Above the title bar the ring shows the title's middle picture.
  QImage middle;
  GetBuiltInThemeImage(S::MacOS, tiTitleBarClientImage, middle, 0, 0);
  // The top row is matched against any column of the middle picture's first row, since the test
  // does not fix where the tiling starts.
  bool fromMiddle = false;
  for (int x = 0; x < middle.width(); ++x) fromMiddle |= middle.pixel(x, 0) == picture.pixel(200, 0);
  EXPECT_TRUE(fromMiddle);

  frame->setTitleBarVisible(false);
  const QImage bare = form->grab().toImage();
  // Without a title bar the top is plain: one grey border row, then two rows of client colour
  // filling the rest of the 3-pixel ring.
  EXPECT_EQ(bare.pixelColor(200, 0), QColor(127, 127, 127));
  EXPECT_EQ(bare.pixelColor(200, 1), QColor(231, 231, 231));
  EXPECT_EQ(bare.pixelColor(200, 2), QColor(231, 231, 231));
  form->hide();
}

TEST_F(ToolkitTest, ControlsTakeTheLookOfTheirOwnerFormsFrame) {
  // With no frame anywhere, a null owner, a form and a non-form all report DeepBlue.
  EXPECT_EQ(GetOwnerFormUIStyle(nullptr), S::DeepBlue);
  auto form = makeForm();
  EXPECT_EQ(GetOwnerFormUIStyle(form.get()), S::DeepBlue);
  ui::Panel notAForm(nullptr);
  EXPECT_EQ(GetOwnerFormUIStyle(&notAForm), S::DeepBlue);

  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::BlueGlass);
  auto *panel = new ui::Panel(form.get());
  // The button sits two levels under the frame but still finds BlueGlass through its owner form.
  panel->setParentControl(frame);
  auto *button = new TkwoButton(form.get());
  button->setParentControl(panel);
  EXPECT_EQ(button->uiStyle(), S::BlueGlass);
  // Under the frame the button is expected to be transparent.
  EXPECT_TRUE(button->transparent());
  // Each skinned control made on the form takes BlueGlass when it is created.
  EXPECT_EQ((new TkwoToolBar(form.get()))->uiStyle(), S::BlueGlass);
  EXPECT_EQ((new TkwoStatusBar(form.get()))->uiStyle(), S::BlueGlass);
  EXPECT_EQ((new TkwoPopupMenu(form.get()))->uiStyle(), S::BlueGlass);

  // No owner form, so DeepBlue; it is deleted here by hand.
  auto *loose = new TkwoButton(nullptr);
  EXPECT_EQ(loose->uiStyle(), S::DeepBlue);
  delete loose;
}

TEST_F(ToolkitTest, FramePassesItsLookToChildrenOnlyWhenAsked) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *button = new TkwoButton(form.get());
  button->setParentControl(frame);
  frame->setUIStyle(S::WinXP);
  // A style change does not reach the child until auto update is on.
  EXPECT_EQ(button->uiStyle(), S::DeepBlue);
  frame->setUIStyleAutoUpdateSub(true);
  frame->setUIStyle(S::Protein);
  EXPECT_EQ(button->uiStyle(), S::Protein);
}

TEST_F(ToolkitTest, FormPanelRefusesTheFrameItself) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *panel = new ui::Panel(form.get());
  panel->setCaption(QStringLiteral("x"));
  panel->setParentControl(frame);
  // Taking a panel as form panel aligns it to the client area, removes its bevel and clears its
  // caption.
  frame->setFormPanel(panel);
  EXPECT_EQ(frame->formPanel(), panel);
  EXPECT_EQ(panel->align(), ui::Align::Client);
  EXPECT_EQ(panel->bevelOuter(), ui::Bevel::None);
  EXPECT_TRUE(panel->caption().isEmpty());
  {
    // Scripts the message box to answer OK, so the refusal below shows one box without waiting for
    // input.
    testsupport::MessageBoxScript boxes;
    boxes.answer(ui::IDOK);
    frame->setFormPanel(frame);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Sorry, you can't select the Form assign to FormPanel property"));
  }
  // The refused call leaves the earlier panel in place.
  EXPECT_EQ(frame->formPanel(), panel);
  delete panel;
  // Deleting the panel clears the frame's reference to it.
  EXPECT_EQ(frame->formPanel(), nullptr);
}

class FormSkinTest : public testsupport::UiTest {
 protected:
  void TearDown() override {
    // Clears the work-area override some tests set, so it cannot reach later tests.
    ui::setWorkAreaForTesting(std::nullopt);
    testsupport::UiTest::TearDown();
  }

  // The default bounds 100,80 and 449x623 are what the restore checks below compare with.
  std::unique_ptr<ui::Form> makeForm(int width = 449, int height = 623) {
    auto form = std::make_unique<ui::Form>(nullptr);
    form->setBounds(100, 80, width, height);
    return form;
  }

  // isActiveWindow can lag these calls, so this waits until the window reports active; a failed
  // ASSERT inside this void helper ends only the helper, not the test.
  static void activate(QWidget *w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(testsupport::waitFor([w] { return w->isActiveWindow(); }));
  }
};

// --- Ring and shape ---

TEST_F(FormSkinTest, RingCarriesTheTitlePicturesOn) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::MacOS);
  form->show();
  const QImage picture = form->grab().toImage();
  const QImage left = builtIn(S::MacOS, tiTitleBarLeftImage);
  const QImage right = builtIn(S::MacOS, tiTitleBarRightImage);
  ASSERT_FALSE(left.isNull());
  ASSERT_FALSE(right.isNull());
  // Samples the left ring column and the top ring row against the left title picture.
  EXPECT_EQ(picture.pixel(1, 10), left.pixel(0, 10));
  EXPECT_EQ(picture.pixel(2, 1), left.pixel(2, 1));
  // The right piece shows the right picture's last columns.
  EXPECT_EQ(picture.pixel(446, 10), right.pixel(right.width() - 2, 10));
  EXPECT_EQ(picture.pixel(447, 10), right.pixel(right.width() - 1, 10));
  // Below the pictures the ring has the frame's colour again.
  EXPECT_EQ(picture.pixelColor(1, left.height() + 5), QColor(231, 231, 231));
}

TEST_F(FormSkinTest, WindowRegionRoundsOnlyTheTopCorners) {
  // Two corner sizes; the same points must pass for each.
  for (int c : {11, 13}) {
    auto form = makeForm();
    auto *frame = new TkwoForm(form.get());
    frame->setRoundCorner(c);
    const QRegion region = form->windowRegion();
    const int wf = form->width();
    const int hf = form->height();
    // The three outermost pixels of each top corner are cut away.
    for (QPoint p :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(wf - 1, 0), QPoint(wf - 2, 0), QPoint(wf - 1, 1)}) {
      EXPECT_FALSE(region.contains(p)) << c << " " << p.x() << "," << p.y();
    }
    // The top middle, the sides at depth c and both bottom corners stay, so only the top corners
    // are round.
    for (QPoint p : {QPoint(wf / 2, 0), QPoint(0, c), QPoint(wf - 1, c), QPoint(0, hf - 1), QPoint(wf - 1, hf - 1)}) {
      EXPECT_TRUE(region.contains(p)) << c << " " << p.x() << "," << p.y();
    }
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, wf, hf));

    frame->setTitleBarVisible(false);
    // With no title bar the shape is the plain rectangle.
    EXPECT_EQ(form->windowRegion(), QRegion(0, 0, wf, hf)) << c;
  }
}

TEST_F(FormSkinTest, RegionEdgeCases) {
  // Zero width or a negative height gives an empty region; a negative corner or one of 2 gives the
  // full rectangle.
  EXPECT_TRUE(RoundTopRegion(0, 10, 11).isEmpty());
  EXPECT_TRUE(RoundTopRegion(10, -1, 11).isEmpty());
  EXPECT_EQ(RoundTopRegion(50, 40, -4), QRegion(0, 0, 50, 40));
  EXPECT_EQ(RoundTopRegion(50, 40, 2), QRegion(0, 0, 50, 40));
  // A corner larger than the window stays inside it.
  const QRegion tiny = RoundTopRegion(6, 4, 40);
  EXPECT_EQ(tiny.boundingRect(), QRect(0, 0, 6, 4));
  EXPECT_FALSE(tiny.contains(QPoint(0, 0)));
  EXPECT_TRUE(tiny.contains(QPoint(0, 3)));
}

TEST_F(FormSkinTest, NegativeSizesReadAsZero) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  // A negative corner and border width are stored as 0, and the shape stays the full rectangle.
  frame->setRoundCorner(-7);
  EXPECT_EQ(frame->roundCorner(), 0);
  EXPECT_EQ(form->windowRegion(), QRegion(0, 0, form->width(), form->height()));
  frame->setBorderWidth(-2);
  EXPECT_EQ(frame->borderWidth(), 0);
}

TEST_F(FormSkinTest, ShapeFollowsTheFormsSize) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::BlueGlass);
  form->show();
  form->setBounds(100, 80, 300, 200);
  // The region follows the resize through the event loop, so the test waits for it; (299,0), the
  // new top-right pixel, is cut.
  ASSERT_TRUE(testsupport::waitFor([&] { return form->windowRegion().boundingRect() == QRect(0, 0, 300, 200); }));
  EXPECT_FALSE(form->windowRegion().contains(QPoint(299, 0)));
}

// --- Window state ---

TEST_F(FormSkinTest, MaximisesToTheWorkAreaLessItsBottomRow) {
  // With a 1280x1024 work area the maximised form is expected to cover 1280x1023, one row short.
  ui::setWorkAreaForTesting(QRect(0, 0, 1280, 1024));
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::BlueGlass);
  form->show();
  form->setWindowState(ui::WindowState::Maximized);
  testsupport::processEvents();
  EXPECT_EQ(form->geometry(), QRect(0, 0, 1280, 1023));
  // Still round at the top.
  EXPECT_FALSE(form->windowRegion().contains(QPoint(0, 0)));
  form->setWindowState(ui::WindowState::Normal);
  // Restoring returns to the bounds makeForm set.
  EXPECT_EQ(form->geometry(), QRect(100, 80, 449, 623));
}

TEST_F(FormSkinTest, FrameOnAMaximisedFormRestoresToTheBoundsItWasMadeWith) {
  ui::setWorkAreaForTesting(QRect(0, 0, 1280, 1024));
  auto form = makeForm();
  // Maximised before the frame exists: the frame records that and keeps the form's bounds of that
  // moment for the first restore.
  form->setWindowState(ui::WindowState::Maximized);
  auto *frame = new TkwoForm(form.get());
  EXPECT_TRUE(frame->startedMaximized());
  EXPECT_EQ(frame->restoreBounds(), QRect(100, 80, 449, 623));
  form->show();
  testsupport::processEvents();
  EXPECT_EQ(form->windowState(), ui::WindowState::Maximized);
  EXPECT_EQ(form->geometry(), QRect(0, 0, 1280, 1023));
  form->setWindowState(ui::WindowState::Normal);
  testsupport::processEvents();
  EXPECT_EQ(form->geometry(), QRect(100, 80, 449, 623));
  // Only the first restore: later sizes are the user's.
  form->setBounds(50, 60, 500, 400);
  testsupport::processEvents();
  EXPECT_EQ(form->geometry(), QRect(50, 60, 500, 400));
}

// --- Activation and keys ---

TEST_F(FormSkinTest, InactiveFormShowsTheInactiveCaption) {
  // The inactive caption colour: absent from the title bar while the form is active, present once
  // another form is activated.
  const QColor inactive(191, 205, 219);
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::DeepBlue);
  frame->setCaption(QStringLiteral("MMMMMMMM"));
  activate(form.get());
  TkwoTitleBar *bar = frame->titleBar();
  EXPECT_TRUE(bar->formActive());
  EXPECT_FALSE(anyPixel(bar->grab().toImage(), bar->rect(), inactive));

  auto other = makeForm(200, 100);
  activate(other.get());
  EXPECT_FALSE(bar->formActive());
  EXPECT_TRUE(anyPixel(bar->grab().toImage(), bar->rect(), inactive));

  activate(form.get());
  EXPECT_TRUE(bar->formActive());
}

TEST_F(FormSkinTest, MenuShortcutRunsOnlyWhileTheFormIsActive) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *menu = new TkwoMainMenu(form.get());
  ui::MenuItem *file = addItem(*menu, QStringLiteral("&File"));
  auto *open = new ui::MenuItem(menu);
  open->setCaption(QStringLiteral("Open"));
  open->setShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_O));
  int opened = 0;
  open->OnClick = [&](ui::MenuItem *) { ++opened; };
  file->add(open);
  ASSERT_EQ(frame->menu(), menu);
  EXPECT_EQ(form->menu(), nullptr);

  activate(form.get());
  // The shortcut is reached through the frame's menu, since the form itself has no menu.
  testsupport::pressKey(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);

  auto other = makeForm(200, 100);
  activate(other.get());
  // The same key sent to the form while another window is active runs nothing.
  testsupport::pressKey(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);

  // Without the application's hook the form's own key events carry it.
  activate(form.get());
  // The hook is removed only if the frame holds it; either way the form's own key events must
  // still carry the shortcut.
  if (frame->ownsMessageHook()) ui::Application::instance()->removeMessageHook(frame);
  testsupport::pressKey(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, 2);
}

TEST_F(FormSkinTest, AltSpaceOpensTheSystemMenuBelowTheTitleBar) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::MacOS);
  activate(form.get());
  ASSERT_TRUE(frame->ownsMessageHook());
  // Window managers keep Alt+Space for themselves, so the key is made here.
  testsupport::pressKey(form.get(), Qt::Key_Space, Qt::AltModifier, QStringLiteral(" "));
  testsupport::processEvents();
  QWidget *popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  // The system menu opens at the form's left edge, just below the title bar.
  EXPECT_EQ(popup->pos(), QPoint(form->x(), form->y() + frame->titleBarHeight()));
}

// The frame's menu bar opens from the keyboard too, and its pop-ups are the
// ones a click on a menu-bar button drops down, drawn by the skinned menu.
TEST_F(FormSkinTest, AltAndALetterOpensTheMenuBarsMenuAsAClickWould) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  frame->setUIStyle(S::MacOS);
  auto *menu = new TkwoMainMenu(form.get());
  ui::MenuItem *file = addItem(*menu, QStringLiteral("&File"));
  addItem(*menu, QStringLiteral("Open"), file);
  addItem(*menu, QStringLiteral("Save"), file);
  ui::MenuItem *edit = addItem(*menu, QStringLiteral("&Edit"));
  addItem(*menu, QStringLiteral("Copy"), edit);
  activate(form.get());
  ASSERT_EQ(frame->menuBarButtons().size(), 2u);
  // The active pop-up as a MenuView, or null when there is none or it is of another kind.
  const auto popup = [] { return qobject_cast<ui::MenuView *>(QApplication::activePopupWidget()); };

  // Alt+F opens File's pop-up at the bottom-left of its menu-bar button, in screen coordinates.
  QTest::keyClick(form->windowHandle(), Qt::Key_F, Qt::AltModifier);
  ui::MenuView *byKey = popup();
  ASSERT_NE(byKey, nullptr);
  EXPECT_EQ(byKey->parentItem(), file);
  ui::ToolButton *cell = frame->menuBarButtons()[0];
  EXPECT_EQ(byKey->pos(), cell->mapToGlobal(QPoint(0, cell->height())));
  // Kept for the final comparison with the pop-up a click opens.
  const QImage keyPicture = byKey->grab().toImage();
  // Right moves to the next menu, Edit.
  QTest::keyClick(form->windowHandle(), Qt::Key_Right);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->parentItem(), edit);
  // With a menu open, F10 is the pop-up's and opens nothing over it; Alt
  // closes it as it closes any pop-up menu, and Alt and a letter then opens
  // that menu alone.
  const auto shownPopups = [] {
    int shown = 0;
    // Counts visible MenuView windows; each one found adds one.
    for (QWidget *w : QApplication::topLevelWidgets()) shown += qobject_cast<ui::MenuView *>(w) && w->isVisible();
    return shown;
  };
  // Kept to check that F10 leaves this same pop-up open.
  const QPointer<ui::MenuView> open = popup();
  QTest::keyClick(form->windowHandle(), Qt::Key_F10);
  testsupport::processEvents();
  EXPECT_EQ(popup(), open.data());
  EXPECT_EQ(shownPopups(), 1);
  QTest::keyClick(form->windowHandle(), Qt::Key_F, Qt::AltModifier);
  testsupport::processEvents();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->parentItem(), file);
  EXPECT_EQ(shownPopups(), 1);
  QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
  testsupport::processEvents();
  // Escape closes the pop-up and leaves the form the active window.
  ASSERT_EQ(popup(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), form.get());

  cell->click();
  ui::MenuView *byClick = popup();
  ASSERT_NE(byClick, nullptr);
  // The clicked pop-up gets its first item selected so it can match the keyboard-opened one pixel
  // for pixel.
  byClick->selectFirstItem();
  EXPECT_EQ(byClick->grab().toImage(), keyPicture);
}

// --- Menu bar ---

class MenuBarTest : public FormSkinTest {
 protected:
  // Builds a frame with two top-level items, the second disabled, shows the form and requires two
  // buttons; a failed ASSERT here ends only this helper.
  void build(S style) {
    form = makeForm();
    frame = new TkwoForm(form.get());
    frame->setUIStyle(style);
    menu = new TkwoMainMenu(form.get());
    addItem(*menu, QStringLiteral("File"));
    addItem(*menu, QStringLiteral("View"))->setEnabled(false);
    form->show();
    ASSERT_EQ(frame->menuBarButtons().size(), 2u);
  }
  ui::ToolButton *button(int i) const { return frame->menuBarButtons()[static_cast<size_t>(i)]; }
  // Sends a move at (5,5) straight to the widget, without moving the real cursor.
  static void moveOver(QWidget *w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  // A bare Leave, as the button gets when the cursor goes away.
  static void leave(QWidget *w) {
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(w, &leaveEvent);
  }

  std::unique_ptr<ui::Form> form;
  TkwoForm *frame = nullptr;
  TkwoMainMenu *menu = nullptr;
};

TEST_F(MenuBarTest, HotButtonFollowsTheLastMousePosition) {
  build(S::WinXP);
  ui::ToolButton *b = button(0);
  EXPECT_EQ(frame->hotMenuButton(), nullptr);
  moveOver(b);
  EXPECT_EQ(frame->hotMenuButton(), b);
  const QImage hot = b->grab().toImage();
  // WinXP's hot button: 198,211,239 near its top middle and 49,105,198 on its left edge.
  EXPECT_EQ(hot.pixelColor(b->width() / 2, 1), QColor(198, 211, 239));
  EXPECT_EQ(hot.pixelColor(0, b->height() / 2), QColor(49, 105, 198));
  leave(b);
  EXPECT_EQ(frame->hotMenuButton(), nullptr);
  // After the leave, the top middle no longer shows the hot colour.
  EXPECT_NE(b->grab().toImage().pixelColor(b->width() / 2, 1), QColor(198, 211, 239));

  // A release clears it too: no leave comes while the button is held.
  moveOver(b);
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(frame->hotMenuButton(), b);
  // The release clears the hot button even though no leave was sent.
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(frame->hotMenuButton(), nullptr);
  // Lets events queued by the click run before teardown.
  testsupport::processEvents();
}

TEST_F(MenuBarTest, MacOSHotButtonShowsTheSelectionPicture) {
  build(S::MacOS);
  const QImage select = BuiltInBitmap("MACOS_MENU_SELECT");
  ASSERT_FALSE(select.isNull());
  ui::ToolButton *b = button(0);
  moveOver(b);
  const QImage hot = b->grab().toImage();
  // The selection picture stretched to the button's size; two inner pixels, one in from opposite
  // corners, are compared.
  const QImage expected = select.scaled(b->size()).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(hot.pixel(1, 1), expected.pixel(1, 1));
  EXPECT_EQ(hot.pixel(b->width() - 2, b->height() - 2), expected.pixel(b->width() - 2, b->height() - 2));
}

TEST_F(MenuBarTest, DisabledCaptionIsGreyWithoutBlack) {
  build(S::WinXP);
  ui::ToolButton *b = button(1);
  ASSERT_FALSE(b->isEnabled());
  // Smoothed text: its darkest pixels come close to the ink.
  const int disabledInk = darkest(b->grab().toImage());
  EXPECT_GE(disabledInk, 120);
  EXPECT_LE(disabledInk, 140);
  EXPECT_EQ(darkest(button(0)->grab().toImage()), 0);
}

// --- Looks and themes ---

TEST_F(FormSkinTest, MacOSAndProteinFillTheClientWithTheirPattern) {
  // Both looks tile their pattern from the frame's origin, so pixel (x, y) equals the pattern's (x
  // mod width, y mod height).
  for (const auto &[style, name] :
       {std::pair{S::MacOS, "MACOS_FORM_BACKGROUND"}, std::pair{S::Protein, "PROTEIN_FORM_BACKGROUND"}}) {
    const QImage pattern = BuiltInBitmap(name);
    ASSERT_FALSE(pattern.isNull()) << name;
    auto form = makeForm();
    auto *frame = new TkwoForm(form.get());
    frame->setUIStyle(style);
    const QImage face = frame->grab().toImage();
    for (QPoint p : {QPoint(3, 200), QPoint(12, 301), QPoint(100, 405)}) {
      EXPECT_EQ(face.pixel(p), pattern.pixel(p.x() % pattern.width(), p.y() % pattern.height())) << name;
    }
  }
}

TEST_F(FormSkinTest, ImagePanelAsFormPanelLosesItsCaption) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *panel = new TkwoImagePanel(form.get());
  panel->setCaption(QStringLiteral("picture"));
  panel->setParentControl(frame);
  frame->setFormPanel(panel);
  // An image panel loses its caption and goes to client alignment like a plain panel.
  EXPECT_EQ(panel->caption(), QString());
  EXPECT_EQ(panel->align(), ui::Align::Client);
}

TEST_F(FormSkinTest, RemovedThemeLeavesDeepBlueWithoutATheme) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *button = new TkwoButton(form.get());
  button->setParentControl(frame);
  frame->setUIStyle(S::MacOS);
  auto *theme = new TkwoFileTheme(form.get());
  frame->setFileTheme(theme);
  // The button shares the theme but has its own WinXP look, apart from the frame's.
  button->setFileTheme(theme);
  button->setUIStyle(S::WinXP);
  ASSERT_EQ(frame->fileTheme(), theme);
  // Deleting the theme clears it from the frame and its title bar and sets DeepBlue with
  // DeepBlue's border colour.
  delete theme;
  EXPECT_EQ(frame->fileTheme(), nullptr);
  EXPECT_EQ(frame->uiStyle(), S::DeepBlue);
  EXPECT_EQ(frame->titleBar()->fileTheme(), nullptr);
  EXPECT_EQ(frame->borderColor(), GetBuiltInThemeColor(S::DeepBlue, tiFormBorderColor));
  // The frame's children go back to DeepBlue too, auto update or not.
  EXPECT_EQ(button->fileTheme(), nullptr);
  EXPECT_EQ(button->uiStyle(), S::DeepBlue);
  // Showing and running events paints the frame after the theme is gone.
  form->show();
  testsupport::processEvents();
}

TEST_F(FormSkinTest, SameThemeAgainLeavesTheLookAlone) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *theme = new TkwoFileTheme(form.get());
  frame->setUIStyle(S::MacOS);
  frame->setFileTheme(theme);
  // A hand-set border colour shows whether the look was applied again.
  frame->setBorderColor(platform::RGB(1, 2, 3));
  frame->setFileTheme(theme);
  EXPECT_EQ(frame->borderColor(), platform::RGB(1, 2, 3));
  // A different reference applies the style again.
  frame->setFileTheme(nullptr);
  // Clearing the theme reapplies MacOS, whose border is grey 127.
  EXPECT_EQ(frame->borderColor(), platform::RGB(127, 127, 127));
}

// --- A loaded skin file ---

class FormFileThemeTest : public FormSkinTest {
 protected:
  // A frame with a menu bar, reading the skin.
  TkwoForm *skinnedFrame(const testsupport::SkinFileBuilder &skin) {
    // Each call replaces form, destroying the form made by the previous call.
    form = makeForm();
    auto *frame = new TkwoForm(form.get());
    auto *menu = new TkwoMainMenu(form.get());
    addItem(*menu, QStringLiteral("File"));
    // The skin is written to the temporary folder and read back through a file theme.
    skin.writeTo(dir / "frame.kwo");
    auto *theme = new TkwoFileTheme(form.get());
    theme->setThemeFile(QString::fromStdString((dir / "frame.kwo").string()));
    // EXPECT rather than ASSERT, since googletest's ASSERT needs a function returning void.
    EXPECT_TRUE(theme->isLoaded());
    // The theme is attached before FromThemeFile is chosen.
    frame->setFileTheme(theme);
    frame->setUIStyle(S::FromThemeFile);
    return frame;
  }

  testsupport::TempAppDir dir;
  std::unique_ptr<ui::Form> form;
};

TEST_F(FormFileThemeTest, MenuBarColourFollowsTheBaseLookMarker) {
  // Each marker given to the builder picks the menu-bar colour: 0x20000 and 0x30000 give their own
  // colours, while 0x10000 and 0 keep WinXP's form background.
  const struct {
    int32_t marker;
    platform::TColor bar;
  } cases[] = {{0x20000, platform::RGB(59, 92, 172)},
               {0x30000, platform::RGB(51, 102, 153)},
               {0x10000, GetBuiltInThemeColor(S::WinXP, tiFormBackgroundColor)},
               {0, GetBuiltInThemeColor(S::WinXP, tiFormBackgroundColor)}};
  for (const auto &c : cases) {
    TkwoForm *frame = skinnedFrame(testsupport::SkinFileBuilder::fromBuiltIn(S::WinXP, c.marker));
    ASSERT_NE(frame->menuBar(), nullptr);
    EXPECT_EQ(frame->menuBarColor(), c.bar) << std::hex << c.marker;
    // The bar widget is painted with the same colour the frame reports.
    EXPECT_EQ(frame->menuBar()->color(), c.bar) << std::hex << c.marker;
    // The rest of the look is the skin's.
    EXPECT_EQ(frame->borderColor(), GetBuiltInThemeColor(S::WinXP, tiFormBorderColor));
    // WinXP's border width 3 and corner 13 come through the skin.
    EXPECT_EQ(frame->borderWidth(), 3);
    EXPECT_EQ(frame->roundCorner(), 13);
  }
}

TEST_F(FormFileThemeTest, MissingSizesReadAsZero) {
  testsupport::SkinFileBuilder skin;
  // Only two sizes are given, so border width and round corner are missing from the skin.
  skin.addInt("FormMinWidthInt", 140).addInt("TitleBarButtonTopInt", 4);
  TkwoForm *frame = skinnedFrame(skin);
  EXPECT_EQ(frame->borderWidth(), 0);
  EXPECT_EQ(frame->roundCorner(), 0);
  EXPECT_EQ(form->windowRegion(), QRegion(0, 0, form->width(), form->height()));
  // Without title pictures the ring carries none on.
  for (const RingPiece &piece : frame->ringPieces()) EXPECT_NE(piece.fill, RingFill::TitlePicture);
}

TEST_F(FormFileThemeTest, RingCarriesTheSkinsTitlePicturesOn) {
  // A solid picture of the given width, 26 high.
  auto solid = [](int w, QColor c) {
    QImage picture(w, 26, QImage::Format_RGB32);
    picture.fill(c);
    return picture;
  };
  testsupport::SkinFileBuilder skin;
  // Red left, green middle and blue right title pictures, with a one-pixel border.
  skin.addImage("TitleBarLeftImage", solid(30, Qt::red))
      .addImage("TitleBarClientImage", solid(1, Qt::green))
      .addImage("TitleBarRightImage", solid(40, Qt::blue))
      .addInt("FormBorderWidthInt", 1);
  skinnedFrame(skin);
  form->show();
  const QImage picture = form->grab().toImage();
  // Red at the left ring, green along the top, blue at the right: (447,10) and (420,0) both fall
  // within the right picture's 40 columns.
  EXPECT_EQ(picture.pixelColor(1, 10), QColor(Qt::red));
  EXPECT_EQ(picture.pixelColor(2, 25), QColor(Qt::red));
  EXPECT_EQ(picture.pixelColor(200, 1), QColor(Qt::green));
  EXPECT_EQ(picture.pixelColor(447, 10), QColor(Qt::blue));
  EXPECT_EQ(picture.pixelColor(420, 0), QColor(Qt::blue));
}

TEST_F(FormFileThemeTest, ItemsAtTheIntegerLimitsKeepTheFormOnItsScreenAndPainting) {
  ui::setWorkAreaForTesting(QRect(0, 0, 1024, 700));
  constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
  testsupport::SkinFileBuilder skin;
  // Each size item at the lowest or highest int32 value.
  skin.addInt("TitleBarButtonTopInt", kLow)
      .addInt("TitleBarButtonLeftOffsetInt", kHigh)
      .addInt("TitleBarButtonRightOffsetInt", kLow)
      .addInt("FormMinWidthInt", kHigh)
      .addInt("FormRoundCornerInt", kHigh)
      .addInt("FormBorderWidthInt", kHigh);
  // The rest of the look, pictures included, after them: the first entry of
  // a name wins.
  testsupport::SkinFileBuilder rest = testsupport::SkinFileBuilder::fromBuiltIn(S::WinXP);
  for (const auto &entry : rest.entries()) skin.addRaw(entry);
  TkwoForm *frame = skinnedFrame(skin);
  TkwoTitleBar *bar = frame->titleBar();

  // The title buttons' top is held to -kPixelLimit - kFrameRing, the offsets to plus or minus
  // kPixelLimit, and the corner and border width to kPixelLimit.
  EXPECT_EQ(bar->buttonTop(), -kPixelLimit - kFrameRing);
  EXPECT_EQ(bar->leftBtnXOffset(), kPixelLimit);
  EXPECT_EQ(bar->rightBtnXOffset(), -kPixelLimit);
  EXPECT_EQ(frame->roundCorner(), kPixelLimit);
  EXPECT_EQ(frame->borderWidth(), kPixelLimit);
  // No wider than the work area, and the form grew to it.
  EXPECT_EQ(form->constraints().minWidth, 1024);
  EXPECT_EQ(form->width(), 1024);

  // The row starts the offset left of the bar's right edge, the control box
  // the offset right of its left edge; the caption has no room between. The
  // buttons' top, three above the pixel range, is held to it.
  const TitleBarLayout layout = bar->buttonLayout();
  const Size button = TitleButtonSize(S::WinXP);
  ASSERT_EQ(layout.buttons.size(), 4u);
  // The first button starts at the clamped left offset and at -kPixelLimit, with WinXP's button
  // size.
  EXPECT_EQ(layout.buttons[0],
            (Rect{kPixelLimit, -kPixelLimit, kPixelLimit + button.width, -kPixelLimit + button.height}));
  // Each button in the right row steps button.width + 1 to the left, so buttons[3] lies two steps
  // left of buttons[1].
  EXPECT_EQ(layout.buttons[1].left, bar->width() - kPixelLimit + 1 - (button.width + 1));
  EXPECT_EQ(layout.buttons[3].left, layout.buttons[1].left - 2 * (button.width + 1));
  // Caption right below caption left: no room is left for it.
  EXPECT_LT(layout.captionRight, layout.captionLeft);

  form->show();
  const QImage picture = form->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  // The form still paints at its full size.
  EXPECT_EQ(picture.size(), form->size());
  EXPECT_EQ(bar->grab().toImage().size(), bar->size());
  // The border covers the ring; the shape is the whole form (the corner
  // cannot exceed it).
  EXPECT_EQ(picture.pixelColor(form->width() / 2, form->height() - 1),
            ui::toQColor(GetBuiltInThemeColor(S::WinXP, tiFormBorderColor)));
  EXPECT_FALSE(form->windowRegion().isEmpty());
}

// --- Hooks ---

class RecordingHook : public ui::FormEventHook {
 public:
  // log is held by reference, so it must outlive the hook.
  RecordingHook(std::vector<int> &log, int id) : log_(log), id_(id) {}

 protected:
  void formEvent(ui::Form &, QEvent &event) override {
    // Only QEvent::User is logged, so the form's other events leave the log alone.
    if (event.type() == QEvent::User) log_.push_back(id_);
  }

 private:
  std::vector<int> &log_;
  int id_;
};

TEST_F(FormSkinTest, FormHooksRunInOrderUntilEitherSideGoes) {
  std::vector<int> log;
  auto form = makeForm();
  auto first = std::make_unique<RecordingHook>(log, 1);
  RecordingHook second(log, 2);
  form->addEventHook(first.get());
  form->addEventHook(&second);
  // Adding the same hook again does not add a second entry.
  form->addEventHook(first.get());  // once only
  QEvent user(QEvent::User);
  QApplication::sendEvent(form.get(), &user);
  // Hooks run in the order they were added.
  EXPECT_EQ(log, (std::vector<int>{1, 2}));

  // Destroying a hook takes it off the form: only 2 is logged after.
  first.reset();
  QApplication::sendEvent(form.get(), &user);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));

  // A removed hook is no longer called.
  form->removeEventHook(&second);
  QApplication::sendEvent(form.get(), &user);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));

  // The form going first leaves the hook with nothing to unregister from.
  form->addEventHook(&second);
  form.reset();
}

TEST_F(FormSkinTest, DeletedFrameLeavesNoHookBehind) {
  auto form = makeForm();
  auto *frame = new TkwoForm(form.get());
  auto *menu = new TkwoMainMenu(form.get());
  ui::MenuItem *item = addItem(*menu, QStringLiteral("Open"));
  item->setShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_O));
  int opened = 0;
  item->OnClick = [&](ui::MenuItem *) { ++opened; };
  activate(form.get());
  // Whether the frame holds the application hook is read before the frame is deleted.
  const bool owned = frame->ownsMessageHook();
  delete frame;
  if (owned) {
    EXPECT_FALSE(ui::Application::instance()->hasMessageHook());
  }
  // Events that the frame would have taken reach nothing of it now.
  form->setBounds(100, 80, 300, 300);
  testsupport::pressKey(form.get(), Qt::Key_O, Qt::ControlModifier);
  auto other = makeForm(200, 100);
  activate(other.get());
  activate(form.get());
  testsupport::processEvents();
  // The shortcut did not run, the ring is back to 0 and the form has no shape of its own.
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(form->nonClientRing(), 0);
  EXPECT_TRUE(form->windowRegion().isEmpty());
}

}  // namespace
}  // namespace kwo
