/*
 * Works out a push button's whole face from its state. The picture comes from PickButtonPicture,
 * and a glyph's place and the caption origin come from PlaceGlyphAndCaption. The focus rectangle
 * and the caption box are then derived from the button's width and height. The glyph step runs
 * first because the caption box depends on whether a glyph was placed.
 */
#include "skin_toolkit/rules/button_face.h"

#include <algorithm>

namespace kwo {

ButtonFocusMark ThemedButtonFocusMark(TkwoUIStyle style) {
  return style == TkwoUIStyle::MacOS || style == TkwoUIStyle::BlueGlass ? ButtonFocusMark::BoldCaption
                                                                        : ButtonFocusMark::DottedRect;
}

ButtonFace LayOutButtonFace(const ButtonFaceState &state) {
  ButtonFace face;
  face.picture = PickButtonPicture(state.enabled, state.pressed, state.mouseOver);

  std::optional<Point> captionOrigin;
  if (state.glyph) {
    const ButtonGlyphMetrics &g = *state.glyph;
    const GlyphPlacement placed = PlaceGlyphAndCaption(g.layout, state.width, state.height, g.textWidth, g.textHeight,
                                                       g.glyphWidth, g.glyphHeight, g.spacing, state.pressed);
    face.glyph = placed.glyph;
    // Only enabled picks the glyph's frame; pressed moves the glyph but leaves its frame as it is.
    face.disabledGlyph = !state.enabled;
    captionOrigin = placed.caption;
  }

  if (state.focused && state.focusMark == ButtonFocusMark::DottedRect) {
    // A margin of 2 on an 80 x 24 button gives the outline {2, 2, 78, 22}.
    const int m = ClampPixels(state.focusMargin);
    face.focusRect = Rect{m, m, state.width - m, state.height - m};
  }

  if (state.hasCaption) {
    ButtonCaptionFace caption;
    if (captionOrigin) {
      const Point at = *captionOrigin;
      // The box runs from the origin to the button's right and bottom edges and never turns inside
      // out: origin (30, 5) in 80 x 24 gives {30, 5, 80, 24}, and an origin past an edge gives
      // zero extent on that side.
      caption.box = {at.x, at.y, at.x + std::max(state.width - at.x, 0), at.y + std::max(state.height - at.y, 0)};
      caption.centred = false;
    } else {
      caption.box = {0, 0, state.width, state.height};
      caption.bold = state.focused && state.focusMark == ButtonFocusMark::BoldCaption;
    }
    caption.engraved = !state.enabled;
    // A disabled button that is pressed keeps its box; only an enabled one shifts with its (1, 1)
    // glyph move.
    if (state.enabled && state.pressed) {
      caption.box = {caption.box.left + 1, caption.box.top + 1, caption.box.right + 1, caption.box.bottom + 1};
    }
    face.caption = caption;
  }
  return face;
}

}  // namespace kwo
