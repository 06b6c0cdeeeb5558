// The push button's face worked out before drawing: a table of states and
// the face each gives, on an 80 x 27 button whose caption measures 20 x 13
// beside a 16 x 16 glyph, 4 pixels apart.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "skin_toolkit/rules/button_face.h"

namespace kwo {
namespace {

using Mark = ButtonFocusMark;

ButtonGlyphMetrics glyphAt(ButtonLayout layout) { return {layout, 16, 16, 20, 13, 4}; }

ButtonFaceState button() {
  ButtonFaceState s;
  s.width = 80;
  s.height = 27;
  s.hasCaption = true;
  return s;
}

ButtonCaptionFace centred(Rect box, bool bold = false) { return {box, true, bold, false}; }
ButtonCaptionFace fromOrigin(Rect box) { return {box, false, false, false}; }

TEST(ButtonFace, FocusMarkPerLook) {
  for (TkwoUIStyle style : {TkwoUIStyle::MacOS, TkwoUIStyle::BlueGlass}) {
    EXPECT_EQ(ThemedButtonFocusMark(style), Mark::BoldCaption) << static_cast<int>(style);
  }
  for (TkwoUIStyle style :
       {TkwoUIStyle::FromThemeFile, TkwoUIStyle::WinXP, TkwoUIStyle::DeepBlue, TkwoUIStyle::Protein}) {
    EXPECT_EQ(ThemedButtonFocusMark(style), Mark::DottedRect) << static_cast<int>(style);
  }
}

TEST(ButtonFace, StatesWithoutAGlyph) {
  const Rect whole{0, 0, 80, 27};
  const Rect pressedBox{1, 1, 81, 28};
  const struct {
    const char *name;
    bool enabled, pressed, over, focused;
    Mark mark;
    ButtonPicture picture;
    std::optional<Rect> focusRect;
    ButtonCaptionFace caption;
  } cases[] = {
      {"normal", true, false, false, false, Mark::DottedRect, ButtonPicture::Normal, {}, centred(whole)},
      {"mouse over", true, false, true, false, Mark::DottedRect, ButtonPicture::MouseOn, {}, centred(whole)},
      {"pressed: the caption moves",
       true,
       true,
       true,
       false,
       Mark::DottedRect,
       ButtonPicture::MouseDown,
       {},
       centred(pressedBox)},
      {"focused: dotted rectangle", true, false, false, true, Mark::DottedRect, ButtonPicture::Normal,
       Rect{2, 2, 78, 25}, centred(whole)},
      {"focused: bold caption",
       true,
       false,
       false,
       true,
       Mark::BoldCaption,
       ButtonPicture::Normal,
       {},
       centred(whole, true)},
      {"bold only while focused",
       true,
       false,
       false,
       false,
       Mark::BoldCaption,
       ButtonPicture::Normal,
       {},
       centred(whole)},
      {"focused, no mark", true, false, false, true, Mark::None, ButtonPicture::Normal, {}, centred(whole)},
      {"focused and pressed",
       true,
       true,
       false,
       true,
       Mark::BoldCaption,
       ButtonPicture::MouseDown,
       {},
       centred(pressedBox, true)},
      {"disabled: engraved, never moved",
       false,
       true,
       true,
       false,
       Mark::DottedRect,
       ButtonPicture::Disabled,
       {},
       {whole, true, false, true}},
  };
  for (const auto &c : cases) {
    ButtonFaceState s = button();
    s.enabled = c.enabled;
    s.pressed = c.pressed;
    s.mouseOver = c.over;
    s.focused = c.focused;
    s.focusMark = c.mark;
    const ButtonFace face = LayOutButtonFace(s);
    EXPECT_EQ(face.picture, c.picture) << c.name;
    EXPECT_FALSE(face.glyph) << c.name;
    EXPECT_EQ(face.focusRect, c.focusRect) << c.name;
    EXPECT_EQ(face.caption, c.caption) << c.name;
  }
}

TEST(ButtonFace, GlyphOnEachSidePlacesTheCaptionFromItsOrigin) {
  const struct {
    ButtonLayout layout;
    Point glyph;
    Rect caption;  // from the caption's origin to the button's right and bottom edges
  } cases[] = {
      {ButtonLayout::blGlyphLeft, {20, 5}, {40, 7, 80, 27}},
      {ButtonLayout::blGlyphRight, {44, 5}, {20, 7, 80, 27}},
      {ButtonLayout::blGlyphTop, {32, -3}, {30, 17, 80, 27}},
      {ButtonLayout::blGlyphBottom, {32, 14}, {30, -3, 80, 27}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    ButtonFaceState s = button();
    s.glyph = glyphAt(c.layout);
    ButtonFace face = LayOutButtonFace(s);
    EXPECT_EQ(face.glyph, c.glyph);
    EXPECT_FALSE(face.disabledGlyph);
    EXPECT_EQ(face.caption, fromOrigin(c.caption));

    // Pressed, the glyph and the caption both move one pixel down and right.
    s.pressed = true;
    face = LayOutButtonFace(s);
    EXPECT_EQ(face.glyph, (Point{c.glyph.x + 1, c.glyph.y + 1}));
    EXPECT_EQ(face.caption,
              fromOrigin({c.caption.left + 1, c.caption.top + 1, c.caption.right + 1, c.caption.bottom + 1}));
  }
}

TEST(ButtonFace, GlyphBesideTheCaptionChangesHowTheFocusAndStateShow) {
  ButtonFaceState s = button();
  s.glyph = glyphAt(ButtonLayout::blGlyphLeft);
  s.focused = true;
  s.focusMark = Mark::BoldCaption;
  ButtonFace face = LayOutButtonFace(s);
  // The bold look does not reach a caption placed beside a glyph.
  EXPECT_EQ(face.caption, fromOrigin({40, 7, 80, 27}));
  EXPECT_FALSE(face.focusRect);

  s.focusMark = Mark::DottedRect;
  EXPECT_EQ(LayOutButtonFace(s).focusRect, (Rect{2, 2, 78, 25}));

  // Disabled: the glyph's disabled frame, the caption engraved.
  s.enabled = false;
  face = LayOutButtonFace(s);
  EXPECT_EQ(face.picture, ButtonPicture::Disabled);
  EXPECT_TRUE(face.disabledGlyph);
  EXPECT_EQ(face.caption, (ButtonCaptionFace{{40, 7, 80, 27}, false, false, true}));

  // A caption of white space only: the glyph still shows, no caption.
  s.enabled = true;
  s.hasCaption = false;
  face = LayOutButtonFace(s);
  EXPECT_EQ(face.glyph, (Point{20, 5}));
  EXPECT_FALSE(face.caption);
}

TEST(ButtonFace, CaptionPushedPastAnEdgeGetsAnEmptyBox) {
  // Glyph on top of a 10-pixel-high button, 20 apart: the caption starts
  // below the bottom edge.
  ButtonFaceState s = button();
  s.height = 10;
  s.glyph = ButtonGlyphMetrics{ButtonLayout::blGlyphTop, 16, 16, 20, 13, 20};
  const ButtonFace face = LayOutButtonFace(s);
  EXPECT_EQ(face.glyph, (Point{32, -19}));
  ASSERT_TRUE(face.caption);
  EXPECT_EQ(face.caption->box, (Rect{30, 17, 80, 17}));
}

TEST(ButtonFace, FocusMarginOutsideThePixelRangeIsHeldToIt) {
  ButtonFaceState s = button();
  s.focused = true;
  // Wider than half the button: an empty outline, which draws nothing.
  for (int margin : {40, 50, INT_MAX}) {
    s.focusMargin = margin;
    const ButtonFace face = LayOutButtonFace(s);
    ASSERT_TRUE(face.focusRect) << margin;
    EXPECT_TRUE(face.focusRect->empty()) << margin;
  }
  // Negative: outside the button, its size still inside int.
  s.focusMargin = INT_MIN;
  EXPECT_EQ(LayOutButtonFace(s).focusRect, (Rect{-kPixelLimit, -kPixelLimit, 80 + kPixelLimit, 27 + kPixelLimit}));
  s.focusMargin = 0;
  EXPECT_EQ(LayOutButtonFace(s).focusRect, (Rect{0, 0, 80, 27}));
}

}  // namespace
}  // namespace kwo
