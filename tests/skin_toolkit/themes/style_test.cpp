// The style protocol: the style walk over a control's children, the
// published style and theme properties and the class names they are read
// by, and the controls with a loaded skin file: FromThemeFile takes the
// skin's pictures and colours, containers hand the skin on to what they
// hold, and a theme that goes away leaves DeepBlue behind.
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/controls/kwo_button.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "skin_toolkit/controls/kwo_combo_box.h"
#include "skin_toolkit/controls/kwo_group_box.h"
#include "skin_toolkit/controls/kwo_image_button.h"
#include "skin_toolkit/controls/kwo_image_panel.h"
#include "skin_toolkit/controls/kwo_list_box.h"
#include "skin_toolkit/controls/kwo_page_control.h"
#include "skin_toolkit/controls/kwo_panel.h"
#include "skin_toolkit/controls/kwo_radio_group.h"
#include "skin_toolkit/controls/kwo_scroll_bar.h"
#include "skin_toolkit/controls/kwo_string_grid.h"
#include "skin_toolkit/controls/kwo_tab.h"
#include "skin_toolkit/controls/kwo_track_bar.h"
#include "skin_toolkit/frames/kwo_form.h"
#include "skin_toolkit/frames/kwo_menu.h"
#include "skin_toolkit/frames/kwo_status_bar.h"
#include "skin_toolkit/frames/kwo_title_bar.h"
#include "skin_toolkit/frames/kwo_tool_bar.h"
#include "skin_toolkit/gallery/skin_file_builder.h"
#include "skin_toolkit/themes/file_theme.h"
#include "skin_toolkit/themes/published_property.h"
#include "skin_toolkit/themes/theme_client.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;
using platform::RGB;

class DrawingTest : public testsupport::UiTest {};

// --- The style walk, published properties and class names ---

// A control that logs what it is given: a style only, or a style and a theme.
class StyleOnlyChild : public ui::Control, public Styled {
 public:
  // The child is given parent both as owner and as parent control, as every control in these tests
  // is before the style walk.
  StyleOnlyChild(ui::Control *parent, std::vector<std::string> &log) : ui::Control(parent), log_(log) {
    setParentControl(parent);
  }
  TkwoUIStyle uiStyle() const override { return style_; }
  void setUIStyle(TkwoUIStyle style) override {
    style_ = style;
    // Each call is logged as "<objectName> style <number>", so a test can compare both which
    // children were reached and in what order.
    log_.push_back(objectName().toStdString() + " style " + std::to_string(static_cast<int>(style)));
  }

 protected:
  // A child the walk passes over keeps reading DeepBlue.
  TkwoUIStyle style_ = S::DeepBlue;
  // This refers to the test's vector. Each test declares log before parent, so the vector outlives
  // the children parent destroys.
  std::vector<std::string> &log_;
};

class ThemedChild : public StyleOnlyChild, public FileThemeUser {
 public:
  using StyleOnlyChild::StyleOnlyChild;
  TkwoFileTheme *fileTheme() const override { return theme_; }
  void setFileTheme(TkwoFileTheme *theme) override {
    theme_ = theme;
    // The log records whether a theme or a null was given, so the order of theme and style calls
    // shows up next to the style entries.
    log_.push_back(objectName().toStdString() + (theme != nullptr ? " theme" : " no theme"));
  }

 private:
  TkwoFileTheme *theme_ = nullptr;
};

TEST_F(DrawingTest, ApplyThemeToChildrenGivesThemeThenStyleToDirectChildrenTakingBoth) {
  std::vector<std::string> log;
  ui::Panel parent(nullptr);
  TkwoFileTheme theme(nullptr);
  auto *first = new ThemedChild(&parent, log);
  first->setObjectName(QStringLiteral("first"));
  auto *styleOnly = new StyleOnlyChild(&parent, log);
  styleOnly->setObjectName(QStringLiteral("styleOnly"));
  auto *plain = new ui::Panel(&parent);
  plain->setParentControl(&parent);
  auto *grandchild = new ThemedChild(plain, log);
  grandchild->setObjectName(QStringLiteral("grandchild"));
  auto *button = new TkwoButton(&parent);
  button->setParentControl(&parent);
  auto *last = new ThemedChild(&parent, log);
  last->setObjectName(QStringLiteral("last"));

  // Only direct children that take both a style and a theme log anything, theme first. TkwoButton
  // takes both but logs nothing, so its effect is checked below instead.
  ApplyThemeToChildren(parent, S::MacOS, &theme);
  const std::string macOS = std::to_string(static_cast<int>(S::MacOS));
  EXPECT_EQ(log,
            (std::vector<std::string>{"first theme", "first style " + macOS, "last theme", "last style " + macOS}));
  // A child that takes a style but no theme is left untouched.
  EXPECT_EQ(styleOnly->uiStyle(), S::DeepBlue);
  // The walk does not go down into plain, so its child stays at the default.
  EXPECT_EQ(grandchild->uiStyle(), S::DeepBlue);
  EXPECT_EQ(button->uiStyle(), S::MacOS);
  EXPECT_EQ(button->fileTheme(), &theme);
  EXPECT_EQ(last->fileTheme(), &theme);
}

// Frees a sibling while it takes its style.
class SiblingFreeingChild : public ThemedChild {
 public:
  using ThemedChild::ThemedChild;
  void setUIStyle(TkwoUIStyle style) override {
    ThemedChild::setUIStyle(style);
    // This deletes the next sibling while the walk over parent's children is still under way. The
    // pointer is cleared so a second style call deletes nothing.
    delete victim;
    victim = nullptr;
  }
  ui::Control *victim = nullptr;
};

TEST_F(DrawingTest, ApplyThemeToChildrenPassesOverAChildFreedOnTheWay) {
  std::vector<std::string> log;
  ui::Panel parent(nullptr);
  auto *freeing = new SiblingFreeingChild(&parent, log);
  freeing->setObjectName(QStringLiteral("freeing"));
  auto *victim = new ThemedChild(&parent, log);
  victim->setObjectName(QStringLiteral("victim"));
  freeing->victim = victim;
  auto *last = new ThemedChild(&parent, log);
  last->setObjectName(QStringLiteral("last"));

  // With a null theme, each child still gets the call, logged as "no theme", before its style.
  ApplyThemeToChildren(parent, S::WinXP, nullptr);
  const std::string winXP = std::to_string(static_cast<int>(S::WinXP));
  // The freed victim has no entry, and the walk goes on to last.
  EXPECT_EQ(log, (std::vector<std::string>{"freeing no theme", "freeing style " + winXP, "last no theme",
                                           "last style " + winXP}));
}

TEST_F(DrawingTest, PublishedPropertiesIgnoreCase) {
  std::vector<std::string> log;
  ui::Panel parent(nullptr);
  TkwoButton button(nullptr);
  StyleOnlyChild styleOnly(&parent, log);
  struct Case {
    const ui::Component *component;
    const char *name;
    bool published;
  };
  const Case cases[] = {
      {&button, "UIStyle", true},       {&button, "uistyle", true},      {&button, "FILETHEME", true},
      {&button, "objectname", true},    {&button, "NoSuchThing", false}, {&styleOnly, "UIStyle", true},
      {&styleOnly, "FileTheme", false}, {&parent, "UIStyle", false},     {&parent, "FileTheme", false},
      {&parent, nullptr, false},
  };
  for (const Case &c : cases) {
    // A null char pointer cannot be streamed, so the message shows "null" instead.
    EXPECT_EQ(HasPublishedProperty(*c.component, c.name), c.published) << (c.name != nullptr ? c.name : "null");
  }
}

// A skin-file reload finds the components to refresh by their Qt class
// name, so each toolkit class must report its own.
TEST_F(DrawingTest, EveryToolkitClassNamesItself) {
  using Make = std::function<ui::Component *(ui::Component * owner)>;
  struct Case {
    const char *name;
    Make make;
  };
  const Case cases[] = {
      {"TkwoForm", [](ui::Component *o) { return new TkwoForm(o); }},
      {"TkwoTitleBar", [](ui::Component *o) { return new TkwoTitleBar(o); }},
      {"TkwoPopupMenu", [](ui::Component *o) { return new TkwoPopupMenu(o); }},
      {"TkwoMainMenu", [](ui::Component *o) { return new TkwoMainMenu(o); }},
      {"TkwoToolBar", [](ui::Component *o) { return new TkwoToolBar(o); }},
      {"TkwoStatusBar", [](ui::Component *o) { return new TkwoStatusBar(o); }},
      {"TkwoButton", [](ui::Component *o) { return new TkwoButton(o); }},
      {"TkwoImageButton", [](ui::Component *o) { return new TkwoImageButton(o); }},
      {"TkwoCheckBox", [](ui::Component *o) { return new TkwoCheckBox(o); }},
      {"TkwoRadioButton", [](ui::Component *o) { return new TkwoRadioButton(o); }},
      {"TkwoComboBox", [](ui::Component *o) { return new TkwoComboBox(o); }},
      {"TkwoListBox", [](ui::Component *o) { return new TkwoListBox(o); }},
      {"TkwoPanel", [](ui::Component *o) { return new TkwoPanel(o); }},
      {"TkwoImagePanel", [](ui::Component *o) { return new TkwoImagePanel(o); }},
      {"TkwoGroupBox", [](ui::Component *o) { return new TkwoGroupBox(o); }},
      {"TkwoCheckGroup", [](ui::Component *o) { return new TkwoCheckGroup(o); }},
      {"TkwoRadioGroup", [](ui::Component *o) { return new TkwoRadioGroup(o); }},
      {"TkwoScrollBar", [](ui::Component *o) { return new TkwoScrollBar(o); }},
      {"TkwoTrackBar", [](ui::Component *o) { return new TkwoTrackBar(o); }},
      {"TkwoScrollTrackBar", [](ui::Component *o) { return new TkwoScrollTrackBar(o); }},
      {"TkwoStringGrid", [](ui::Component *o) { return new TkwoStringGrid(o); }},
      {"TkwoPageControl", [](ui::Component *o) { return new TkwoPageControl(o); }},
      {"TkwoTabSheet", [](ui::Component *o) { return new TkwoTabSheet(o); }},
      {"TkwoFileTheme", [](ui::Component *o) { return new TkwoFileTheme(o); }},
      {"TImageButton", [](ui::Component *o) { return new TImageButton(o); }},
  };
  // Each case gets a fresh form as its owner, so cases do not share one.
  for (const Case &c : cases) {
    ui::Form form(nullptr);
    ui::Component *component = c.make(&form);
    // A class declared inside namespace kwo reports its qualified name through Qt's meta-object,
    // hence the "kwo::" prefix.
    EXPECT_STREQ(component->object()->metaObject()->className(), (std::string("kwo::") + c.name).c_str());
  }
}

// --- Controls with a loaded skin file ---

constexpr platform::TColor kBorder = RGB(11, 22, 33);
// Every colour differs from the others, so each assertion shows which skin entry a control read.
constexpr platform::TColor kFont = RGB(44, 55, 66);
constexpr platform::TColor kBackground = RGB(77, 88, 99);
constexpr platform::TColor kFormBackground = RGB(100, 110, 120);
constexpr platform::TColor kScrollBackground = RGB(130, 140, 150);
constexpr platform::TColor kSelectedBackground = RGB(160, 170, 180);
constexpr platform::TColor kPanelColour = RGB(200, 30, 30);

// These pictures are one plain colour. Only their sizes matter to the tests.
QImage filled(int w, int h) {
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(QColor(90, 140, 200));
  return picture;
}

// A skin whose pictures all differ in size from the built-in ones.
testsupport::SkinFileBuilder controlsSkin(int32_t fontColor = kFont) {
  // The font colour is a parameter so that a second skin can differ from this one in that entry
  // alone.
  testsupport::SkinFileBuilder skin;
  skin.addImage(ThemeItemName(tiCheckBoxImage), filled(80, 15))       // four 20 x 15 frames
      .addImage(ThemeItemName(tiRadioButtonImage), filled(96, 19))    // four 24 x 19 frames
      .addImage(ThemeItemName(tiTabControlTabImage), filled(40, 25))  // two 20 x 25 frames
      .addImage(ThemeItemName(tiTabControlBarImage), filled(8, 3))
      .addImage(ThemeItemName(tiScrollButtonImage), filled(44, 14))  // four 11 x 14 frames
      .addImage(ThemeItemName(tiTrackBarBarImage), filled(30, 6))
      .addImage(ThemeItemName(tiTrackBarSliderImage), filled(9, 14))
      .addImage(ThemeItemName(tiSideChannelBarImage), filled(1, 24))
      .addInt(ThemeItemName(tiControlBorderColor), kBorder)
      .addInt(ThemeItemName(tiControlFontColor), fontColor)
      .addInt(ThemeItemName(tiControlBackgroundColor), kBackground)
      .addInt(ThemeItemName(tiFormBackgroundColor), kFormBackground)
      .addInt(ThemeItemName(tiScrollBarBackgroundColor), kScrollBackground)
      .addInt(ThemeItemName(tiMenuSelectedBackgroundColor), kSelectedBackground)
      .addBool(ThemeItemName(tiButtonTransparentBool), true);
  return skin;
}

class ControlsThemeTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The form comes first because the theme is made with the form as its owner.
    form = std::make_unique<ui::Form>(nullptr);
    form->setBounds(100, 100, 600, 400);
    theme = loadedTheme(controlsSkin(), "controls.skin");
  }
  void TearDown() override {
    // The form is freed before the fixture's own teardown runs.
    form.reset();
    UiTest::TearDown();
  }
  // A theme of the form, with the skin loaded unless it is to stay empty.
  TkwoFileTheme *loadedTheme(const testsupport::SkinFileBuilder &skin, const std::string &name) {
    auto *t = new TkwoFileTheme(form.get());
    // This writes the skin to dir / name and loads it from there. The file stays on disk, so a
    // later setThemeFile can read it again.
    skin.loadInto(*t, dir / name);
    EXPECT_TRUE(t->isLoaded()) << name;
    return t;
  }
  template <typename T>
  T *make(ui::Control *parent) {
    // The owner is always the form, while the parent control is set separately, so a control
    // inside a group box still has the form as owner.
    auto *c = new T(form.get());
    c->setParentControl(parent);
    return c;
  }
  // FromThemeFile with the theme, as a form sets a control up.
  template <typename T>
  T *themed(T *control, TkwoFileTheme *with = nullptr) {
    // with defaults to the fixture's theme. A null cannot be passed to give a control no theme.
    control->setFileTheme(with != nullptr ? with : theme);
    control->setUIStyle(S::FromThemeFile);
    return control;
  }

  // Members are destroyed in reverse order, so dir outlives form and every theme that read a skin
  // file from it.
  testsupport::TempDir dir;
  std::unique_ptr<ui::Form> form;
  // This pointer does not own the theme. Tests that delete the theme set it to null.
  TkwoFileTheme *theme = nullptr;
};

TEST_F(ControlsThemeTest, PictureSizesComeFromTheLoadedSkin) {
  auto *box = themed(make<TkwoCheckBox>(form.get()));
  box->setCaption(QStringLiteral("Check"));
  auto *radio = themed(make<TkwoRadioButton>(form.get()));
  // The check box picture is 80 x 15 in four frames, so each frame is 80 / 4 = 20 wide. The radio
  // picture is 96 x 19, so its frames are 96 / 4 = 24 wide.
  EXPECT_EQ(box->pictureSize(), (Size{20, 15}));
  EXPECT_EQ(radio->pictureSize(), (Size{24, 19}));
  const QFontMetrics metrics(box->font());
  // After the caption is set, the box's size is the one CheckAutoSize works out from the skin's
  // frame size, the caption's advance and the font height.
  const Size autoSized = CheckAutoSize({20, 15}, metrics.horizontalAdvance(box->caption()), metrics.height());
  EXPECT_EQ(QSize(box->width(), box->height()), QSize(autoSized.width, autoSized.height));

  auto *pages = themed(make<TkwoPageControl>(form.get()));
  EXPECT_EQ(pages->strip()->fileTheme(), theme);
  // 25 is the tab picture's height and 3 the bar picture's height, and 28 = 25 + 3 is the strip
  // height. {11, 14} is one scroll button frame: 44 / 4 = 11 wide and 14 high.
  EXPECT_EQ(pages->strip()->metrics(), (TabStripMetrics{25, 3, 28, {11, 14}}));
  EXPECT_EQ(pages->strip()->height(), 28);

  // A built-in style keeps its own pictures, theme or not.
  box->setUIStyle(S::WinXP);
  pages->setUIStyle(S::WinXP);
  EXPECT_EQ(box->pictureSize(), CheckPictureSize(S::WinXP, false));
  EXPECT_EQ(pages->strip()->metrics(), TabStripMetricsFor(S::WinXP));

  // A theme that loads its file later brings the skin to the controls that
  // already refer to it.
  auto *later = new TkwoFileTheme(form.get());
  auto *waiting = themed(make<TkwoCheckBox>(form.get()), later);
  // While the theme has no file, the box falls back to DeepBlue's picture size.
  EXPECT_EQ(waiting->pictureSize(), CheckPictureSize(S::DeepBlue, false));
  // This loads the same file the fixture's theme used.
  later->setThemeFile(QString::fromStdString((dir / "controls.skin").string()));
  ASSERT_TRUE(later->isLoaded());
  EXPECT_EQ(waiting->pictureSize(), (Size{20, 15}));
}

TEST_F(ControlsThemeTest, ControlsReadTheSkinsColoursAndPictures) {
  auto *combo = themed(make<TkwoComboBox>(form.get()));
  auto *list = themed(make<TkwoListBox>(form.get()));
  auto *grid = themed(make<TkwoStringGrid>(form.get()));
  auto *scroll = themed(make<TkwoScrollBar>(form.get()));
  auto *button = themed(make<TkwoButton>(form.get()));
  const struct {
    const char *what;
    platform::TColor actual, expected;
  } colours[] = {
      {"combo border", combo->borderColor(), kBorder},
      {"combo button", combo->buttonColor(), kFormBackground},
      {"list border", list->borderColor(), kBorder},
      {"grid border", grid->borderColor(), kBorder},
      {"grid fixed cells", grid->fixedBGColor(), kSelectedBackground},
      {"grid cells", grid->bgColor(), kBackground},
      {"scroll bar", scroll->color(), kScrollBackground},
      {"scroll track", scroll->track()->color(), kScrollBackground},
  };
  for (const auto &c : colours) EXPECT_EQ(c.actual, c.expected) << c.what;
  EXPECT_TRUE(button->transparent()) << "the skin's ButtonTransparentBool; DeepBlue's is false";

  // The bar and slider pictures fix the track bar's thickness.
  auto *track = themed(make<TkwoTrackBar>(form.get()));
  track->setBounds(10, 10, 120, 40);
  // The track bar keeps the skin's 30 x 6 bar picture and a slider of the 9 x 14 slider picture.
  EXPECT_EQ(track->barImage().size(), QSize(30, 6));
  EXPECT_EQ(track->sliderRect().size(), QSize(9, 14));
  // The height of 14 is the slider's, not the bar's 6, even though setBounds asked for 40.
  EXPECT_EQ(track->height(), 14);
}

TEST_F(ControlsThemeTest, ContainersHandTheSkinToWhatTheyHold) {
  // A group box: its children, then its own colours.
  auto *group = make<TkwoGroupBox>(form.get());
  // The check box exists before the group is themed, so the group hands the skin to children it
  // already holds.
  auto *inGroup = make<TkwoCheckBox>(group);
  themed(group);
  EXPECT_EQ(group->borderColor(), kBorder);
  EXPECT_EQ(group->controlFont().color, kFont);
  EXPECT_EQ(inGroup->fileTheme(), theme);
  EXPECT_EQ(inGroup->uiStyle(), S::FromThemeFile);
  EXPECT_EQ(inGroup->pictureSize(), (Size{20, 15}));

  // A radio group: its items, also those made after the skin came.
  auto *radios = make<TkwoRadioGroup>(form.get());
  radios->setItems({QStringLiteral("a"), QStringLiteral("b")});
  themed(radios);
  // The third item is made after the skin came, yet it gets the theme like the first two.
  radios->setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  ASSERT_EQ(radios->buttonCount(), 3);
  for (int i = 0; i < radios->buttonCount(); ++i) {
    EXPECT_EQ(radios->button(i)->fileTheme(), theme) << i;
    EXPECT_EQ(radios->button(i)->pictureSize(), (Size{24, 19})) << i;
  }

  // A page control: its strip, and the controls on its sheets.
  auto *pages = make<TkwoPageControl>(form.get());
  // The sheet is owned by the form and joined to pages through setPageControl, so the button on it
  // is reached through the page control.
  auto *sheet = new TkwoTabSheet(form.get());
  sheet->setPageControl(pages);
  auto *onSheet = make<TkwoButton>(sheet);
  themed(pages);
  EXPECT_EQ(pages->borderColor(), kBorder);
  EXPECT_EQ(pages->color(), kBackground) << "WinXP's white is for its own table only";
  EXPECT_EQ(pages->strip()->color(), kBackground);
  EXPECT_EQ(onSheet->fileTheme(), theme);
  EXPECT_EQ(onSheet->uiStyle(), S::FromThemeFile);
  // The button reads the skin's ButtonTransparentBool.
  EXPECT_TRUE(onSheet->transparent());
}

TEST_F(ControlsThemeTest, FoldingPanelTakesAThemeOnlyWhileFromThemeFile) {
  auto *panel = make<TkwoPanel>(form.get());
  panel->setUIStyle(S::DeepBlue);
  panel->setColor(kPanelColour);
  auto *child = make<TkwoCheckBox>(panel);
  child->setUIStyle(S::WinXP);

  panel->setFileTheme(theme);
  // While the style is built-in, the panel keeps the theme but draws from DeepBlue and keeps the
  // colour set on it.
  EXPECT_EQ(panel->fileTheme(), theme);
  EXPECT_EQ(panel->borderColor(), GetBuiltInThemeColor(S::DeepBlue, tiControlBorderColor));
  EXPECT_EQ(panel->color(), kPanelColour) << "a built-in style ignores the new theme";

  panel->setUIStyle(S::FromThemeFile);
  EXPECT_EQ(panel->borderColor(), kBorder);
  // 24 is the height of the skin's 1 x 24 side channel bar picture.
  EXPECT_EQ(panel->barHeight(), 24);
  EXPECT_EQ(panel->color(), platform::clWhite);
  EXPECT_EQ(panel->captionFontColor(), platform::clWhite);
  EXPECT_EQ(child->uiStyle(), S::WinXP) << "the panel's style stays its own";

  // A skin imitating a look with dark captions; assigning it restyles.
  TkwoFileTheme *dark = loadedTheme(controlsSkin(3 << 16), "dark.skin");
  panel->setFileTheme(dark);
  EXPECT_EQ(panel->captionFontColor(), platform::clBlack);

  // The theme going away takes the children to DeepBlue with the panel.
  delete dark;
  EXPECT_EQ(panel->fileTheme(), nullptr);
  EXPECT_EQ(panel->uiStyle(), S::DeepBlue);
  EXPECT_EQ(panel->borderColor(), GetBuiltInThemeColor(S::DeepBlue, tiControlBorderColor));
  EXPECT_EQ(child->uiStyle(), S::DeepBlue);
  EXPECT_EQ(child->fileTheme(), nullptr);
}

TEST_F(ControlsThemeTest, DestroyingTheThemeLeavesDeepBlueWithoutATheme) {
  auto *track = themed(make<TkwoTrackBar>(form.get()));
  auto *scroll = themed(make<TkwoScrollBar>(form.get()));
  auto *group = make<TkwoGroupBox>(form.get());
  auto *inGroup = make<TkwoCheckBox>(group);
  themed(group);
  // A built-in style with the theme loses its style too.
  auto *winXP = make<TkwoTrackBar>(form.get());
  winXP->setFileTheme(theme);
  winXP->setUIStyle(S::WinXP);
  // A control freed before its theme leaves nothing behind.
  delete themed(make<TkwoListBox>(form.get()));

  delete theme;
  // The pointer is cleared so nothing later in the test reaches the freed theme.
  theme = nullptr;
  const struct {
    const char *what;
    ThemeClient *client;
  } clients[] = {{"track bar", track},
                 {"scroll bar", scroll},
                 {"group box", group},
                 {"group box's child", inGroup},
                 {"WinXP track bar", winXP}};
  for (const auto &c : clients) {
    // Every client, including the one that had chosen WinXP, ends up in DeepBlue with no theme.
    EXPECT_EQ(c.client->uiStyle(), S::DeepBlue) << c.what;
    EXPECT_EQ(c.client->fileTheme(), nullptr) << c.what;
  }
  // The track bar now shows DeepBlue's own 45 x 4 bar instead of the skin's 30 x 6.
  EXPECT_EQ(track->barImage().size(), QSize(45, 4)) << "DeepBlue's own bar";
  EXPECT_EQ(scroll->color(), GetBuiltInThemeColor(S::DeepBlue, tiScrollBarBackgroundColor));
  EXPECT_EQ(group->borderColor(), GetBuiltInThemeColor(S::DeepBlue, tiControlBorderColor));
  EXPECT_EQ(inGroup->pictureSize(), CheckPictureSize(S::DeepBlue, false));
}

}  // namespace
}  // namespace kwo
