// The theme table: reading each kind of item per look, naming and sizing the
// built-in pictures, the frame counts of the strips, the bitmaps loaded by
// name, and the lookup of a picture by its name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin_toolkit/rules/theme_item_table.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;

// Each getter answers a mismatch with its own fallback: -1 for an integer, 0 for a colour and
// false for a bool. MacOS's menu bar colour is a real 0, so for colours a 0 alone cannot tell
// black from a mismatch.
TEST(ThemeTable, ReadsEachKindAndRefusesMismatchesAndBadStyles) {
  EXPECT_EQ(GetBuiltInThemeInt(S::MacOS, tiTitleBarButtonRightOffsetInt), -2);
  EXPECT_EQ(GetBuiltInThemeInt(S::BlueGlass, tiFormMinWidthInt), 270);
  EXPECT_EQ(GetBuiltInThemeInt(S::MacOS, tiButtonImage), -1);  // an image is no integer
  EXPECT_EQ(GetBuiltInThemeColor(S::MacOS, tiFormBorderColor), platform::RGB(127, 127, 127));
  EXPECT_EQ(GetBuiltInThemeColor(S::WinXP, tiFormBorderWidthInt), 0);  // an integer is no colour
  EXPECT_EQ(GetBuiltInThemeColor(S::MacOS, tiMenuBarColor), 0);        // black, not missing
  EXPECT_TRUE(GetBuiltInThemeBool(S::BlueGlass, tiButtonTransparentBool));
  EXPECT_FALSE(GetBuiltInThemeBool(S::DeepBlue, tiButtonTransparentBool));
  EXPECT_FALSE(GetBuiltInThemeBool(S::MacOS, tiFormBorderWidthInt));

  // kind starts as Color so the next check shows that LookupBuiltInThemeItem writes the item's
  // kind even when it returns -1, as it does for FromThemeFile, which holds no built-in values.
  ThemeItemKind kind = ThemeItemKind::Color;
  EXPECT_EQ(LookupBuiltInThemeItem(S::FromThemeFile, tiFormBorderWidthInt, kind), -1);
  EXPECT_EQ(kind, ThemeItemKind::Integer);
  // 9 is no named look, and positions 0 and 43 fall outside the table, whose last name is at 42;
  // all of them give -1 rather than failing.
  EXPECT_EQ(LookupBuiltInThemeItem(static_cast<S>(9), tiFormBorderWidthInt, kind), -1);
  EXPECT_EQ(GetBuiltInThemeInt(S::WinXP, 0), -1);
  EXPECT_EQ(GetBuiltInThemeInt(S::WinXP, 43), -1);
  EXPECT_STREQ(ThemeItemName(42), "SideChannelBarImage");
  EXPECT_STREQ(ThemeItemName(43), "");
}

// FromThemeFile has no pictures of its own, so its name is empty and its size 0 x 0, yet
// BuiltInLookOf maps it to DeepBlue while each built-in look maps to itself. Protein's scroll
// button is named MORE_SCROLLBUTTON, without its look's prefix.
TEST(ThemeTable, NamesAndSizesTheBuiltInPictures) {
  EXPECT_EQ(BuiltInImageName(S::Protein, tiScrollButtonImage), "MORE_SCROLLBUTTON");
  EXPECT_EQ(BuiltInImageName(S::MacOS, tiScrollButtonImage), "MACOS_SCROLLBUTTON");
  EXPECT_EQ(BuiltInImageName(S::WinXP, tiTitleBarLeftImage), "WINXP_TITLE_LEFT");
  EXPECT_EQ(BuiltInImageName(S::FromThemeFile, tiButtonImage), "");
  EXPECT_EQ(BuiltInImageSize(S::BlueGlass, tiButtonImage), (ImageSize{231, 27}));
  EXPECT_EQ(BuiltInImageSize(S::FromThemeFile, tiButtonImage), (ImageSize{0, 0}));
  EXPECT_EQ(BuiltInImageSize(S::MacOS, tiFormBorderColor), (ImageSize{0, 0}));
  EXPECT_EQ(BuiltInLookOf(S::FromThemeFile), S::DeepBlue);
  EXPECT_EQ(BuiltInLookOf(S::WinXP), S::WinXP);
}

// The five looks that own pictures; FromThemeFile is left out because it has none.
constexpr S kLooks[] = {S::MacOS, S::WinXP, S::DeepBlue, S::Protein, S::BlueGlass};

// For each picture item and each look, the layout found by the picture's name must agree with the
// table's size and the item's frame count, and the width must split into whole frames, e.g.
// BlueGlass's 231-pixel button strip into 3 frames of 77.
TEST(ThemeTablePicturesTest, StripsHoldTheirFramesAndEveryLookCutsThemEvenly) {
  struct Case {
    int position;
    int frames;
  };
  // Colour, bool and integer items, position 0, positions past kThemeItemCount and negative
  // positions all report 0 frames, and the look loop is skipped for them.
  const Case cases[] = {
      {tiButtonImage, 3},
      {tiCheckBoxImage, 4},
      {tiRadioButtonImage, 4},
      {tiTitleBarButtonImage, 18},
      {tiTrackBarBarImage, 3},
      {tiScrollBarSliderImage, 3},
      {tiScrollBarButtonImage, 6},
      {tiScrollButtonImage, 4},
      {tiTabControlTabImage, 2},
      {tiTitleBarLeftImage, 1},
      {tiTitleBarClientImage, 1},
      {tiTitleBarRightImage, 1},
      {tiProgressBarImage, 1},
      {tiTrackBarSliderImage, 1},
      {tiTrackBarSliderVImage, 1},
      {tiCheckListBoxImage, 1},
      {tiTabControlBarImage, 1},
      {tiSideChannelHandleImage, 1},
      {tiSideChannelBarImage, 1},
      // No picture at all.
      {tiFormBorderColor, 0},
      {tiButtonTransparentBool, 0},
      {tiFormMinWidthInt, 0},
      {0, 0},
      {kThemeItemCount + 1, 0},
      {-5, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(BuiltInImageFrameCount(c.position), c.frames) << c.position;
    if (c.frames == 0) continue;
    for (S look : kLooks) {
      const std::string name = BuiltInImageName(look, c.position);
      const std::optional<BitmapLayout> layout = BuiltInBitmapLayout(name);
      ASSERT_TRUE(layout.has_value()) << name;
      // Size and frame count are checked separately so a failure shows which of the two disagrees.
      EXPECT_EQ(layout->size, BuiltInImageSize(look, c.position)) << name;
      EXPECT_EQ(layout->frames, c.frames) << name;
      EXPECT_FALSE(layout->mono) << name;
      EXPECT_EQ(layout->size.width % c.frames, 0) << name << " is not cut into equal frames";
    }
  }
}

// The cases must cover the set of names listed by index exactly: each case is in the set, and the
// set is no larger than the cases.
TEST(ThemeTablePicturesTest, BitmapsLoadedByNameHaveTheirSizesAndFrames) {
  struct Case {
    const char *name;
    ImageSize size;
    int frames;
    bool mono;
  };
  const Case cases[] = {
      {"MACOS_MENU_BAR", {1, 22}, 1, false},         {"MACOS_MENU_SELECT", {1, 21}, 1, false},
      {"MENU_CHECKED", {16, 16}, 1, false},          {"PANEL_BUTTON", {52, 12}, 4, false},
      {"DBNAV_BUTTON", {160, 16}, 10, false},        {"MACOS_FORM_BACKGROUND", {8, 8}, 1, false},
      {"PROTEIN_FORM_BACKGROUND", {8, 8}, 1, false}, {"MDI_CONTROL_BUTTON", {48, 16}, 3, true},
      {"MACOS_COMBOBOX_BUTTON", {16, 17}, 1, false}, {"WINXP_COMBOBOX_BUTTON", {16, 18}, 1, false},
  };
  std::set<std::string> listed;
  // Indices run from 0 to kFixedBitmapCount - 1.
  for (int i = 0; i < kFixedBitmapCount; ++i) listed.insert(FixedBitmapName(i));
  EXPECT_EQ(listed.size(), std::size(cases));
  for (const Case &c : cases) {
    EXPECT_TRUE(listed.count(c.name)) << c.name;
    const std::optional<BitmapLayout> layout = BuiltInBitmapLayout(c.name);
    ASSERT_TRUE(layout.has_value()) << c.name;
    // mono is true only for MDI_CONTROL_BUTTON, which is also the one picture the pictures test
    // expects in Format_Mono.
    EXPECT_EQ(*layout, (BitmapLayout{c.size, c.frames, c.mono})) << c.name;
  }
  // Indices on either side of the range give an empty name rather than failing.
  EXPECT_STREQ(FixedBitmapName(-1), "");
  EXPECT_STREQ(FixedBitmapName(kFixedBitmapCount), "");
  // The icon is not among the fixed bitmaps but still has a layout: 32 x 32 in one frame.
  EXPECT_EQ(BuiltInBitmapLayout(kMainIconName), (BitmapLayout{{32, 32}, 1, false}));
}

// FindBuiltInImage leads a picture's name back to a look and item. A shared picture answers with
// the first look that uses it, and a look's own prefix on a shared item, wrong case, a fixed
// bitmap and an empty name are not found.
TEST(ThemeTablePicturesTest, NamesLeadBackToTheirLookAndItem) {
  struct Case {
    const char *name;
    bool found;
    S look;
    int position;
  };
  const Case cases[] = {
      {"WINXP_TITLE_LEFT", true, S::WinXP, tiTitleBarLeftImage},
      {"BLUEGLASS_SIDECHENNEL_BAR", true, S::BlueGlass, tiSideChannelBarImage},
      {"MACOS_SCROLLBUTTON", true, S::MacOS, tiScrollButtonImage},
      // Shared by three looks; drawn in the first of them.
      {"MORE_SCROLLBUTTON", true, S::DeepBlue, tiScrollButtonImage},
      {"PROTEIN_SCROLLBUTTON", false, S::DeepBlue, 0},
      {"macos_button", false, S::DeepBlue, 0},
      {"MENU_CHECKED", false, S::DeepBlue, 0},
      {"", false, S::DeepBlue, 0},
  };
  for (const Case &c : cases) {
    // Both outputs start at values no found case expects, so a match proves both were written.
    S look = S::FromThemeFile;
    int position = -1;
    EXPECT_EQ(FindBuiltInImage(c.name, look, position), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(look, c.look) << c.name;
    EXPECT_EQ(position, c.position) << c.name;
  }
  // Lookups by name are exact: wrong case and an unused per-look name have no layout either.
  EXPECT_FALSE(BuiltInBitmapLayout("macos_button").has_value());
  EXPECT_FALSE(BuiltInBitmapLayout("PROTEIN_SCROLLBUTTON").has_value());
  EXPECT_FALSE(BuiltInBitmapLayout("").has_value());
}

TEST(ThemeTablePicturesTest, TheNameListHoldsEveryPictureOnce) {
  const std::vector<std::string> names = BuiltInBitmapNames();
  const std::set<std::string> distinct(names.begin(), names.end());
  // A duplicate in the list would leave the set smaller than the list.
  EXPECT_EQ(distinct.size(), names.size());
  // 19 items in five looks, less the two looks that share the third's
  // scroll buttons; the fixed bitmaps; the icon.
  EXPECT_EQ(names.size(), 93u + kFixedBitmapCount + 1u);
  // Each listed name resolves to a layout, so the list and BuiltInBitmapLayout agree.
  for (const std::string &name : names) EXPECT_TRUE(BuiltInBitmapLayout(name).has_value()) << name;
}

}  // namespace
}  // namespace kwo
