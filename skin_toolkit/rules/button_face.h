#pragma once
// The push button's face as one value, worked out from the button's state
// and size before anything is drawn: the picture of its state, where the
// glyph goes and which of its frames shows, the focus rectangle, and where
// and how the caption is written.
#include <optional>

#include "skin_toolkit/rules/button_logic.h"
#include "skin_toolkit/rules/geometry.h"

namespace kwo {

// How a focused button shows the focus.
enum class ButtonFocusMark { None, DottedRect, BoldCaption };

// The themed button's mark in a look: MacOS and BlueGlass write the caption
// bold, the other looks draw the dotted rectangle.
ButtonFocusMark ThemedButtonFocusMark(TkwoUIStyle style);

// A glyph beside the caption, and the sizes its placement reads.
struct ButtonGlyphMetrics {
  ButtonLayout layout = ButtonLayout::blGlyphLeft;
  int glyphWidth = 0;  // the whole glyph picture, both frames when it holds two
  int glyphHeight = 0;
  int textWidth = 0;  // the caption in the button's font
  int textHeight = 0;
  int spacing = 0;
};

struct ButtonFaceState {
  bool enabled = true;
  bool pressed = false;
  bool mouseOver = false;
  // Has the focus and shows it (TabStop is on).
  bool focused = false;
  ButtonFocusMark focusMark = ButtonFocusMark::DottedRect;
  int focusMargin = 2;
  int width = 0;
  int height = 0;
  // The caption holds more than white space.
  bool hasCaption = false;
  std::optional<ButtonGlyphMetrics> glyph;
};

struct ButtonCaptionFace {
  // Where the text goes, already moved one pixel down and right while an
  // enabled button is pressed.
  Rect box;
  // Centred in the box on one line; otherwise from the box's top-left.
  bool centred = true;
  bool bold = false;
  // Disabled: grey over white one pixel down and right.
  bool engraved = false;
  bool operator==(const ButtonCaptionFace &) const = default;
};

struct ButtonFace {
  ButtonPicture picture = ButtonPicture::Normal;
  // Top-left of the glyph; none without a glyph.
  std::optional<Point> glyph;
  // The glyph's disabled frame shows.
  bool disabledGlyph = false;
  // The dotted focus rectangle's outline; none when no rectangle is drawn.
  std::optional<Rect> focusRect;
  // None for a caption of white space only.
  std::optional<ButtonCaptionFace> caption;
  bool operator==(const ButtonFace &) const = default;
};

// Without a glyph the caption is centred over the whole button, bold when
// the focus shows that way; with one the glyph and caption are placed by
// PlaceGlyphAndCaption and the caption is never bold. The focus rectangle
// lies focusMargin (held to the pixel range) inside each edge.
ButtonFace LayOutButtonFace(const ButtonFaceState &state);

}  // namespace kwo
