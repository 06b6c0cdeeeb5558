/*
 * Paints the built-in skin pictures for each look straight into QImages. LookColorsOf reads a
 * look's theme colours once into LookColors. Each Draw function then takes a picture and a
 * PictureContext, uses its colors and frames, and splits the picture into equal frames side by
 * side through frameRect. Colours come from mix, tint and ramp. Faces, arrows and glyphs are built
 * mostly from one-pixel fillRect rows and columns through RoundedShape and paintShape, and
 * antialiasing is never switched on, so key colours such as kMagenta stay exact. Title pieces and
 * title buttons all take their rows from titleRow, so they line up when set side by side.
 */
#include "skin_toolkit/themes/builtin_picture_kinds.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/color.h"
#include "skin_toolkit/themes/picture_transforms.h"

namespace kwo::pictures {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
// Background left showing where corners are cut away in the button, track bar and scroll button
// strips; no drawing here blends into it.
const QColor kMagenta(255, 0, 255);

// Frame indexes are cast straight to State (i % 3, i % 2, min(i, 2)), so this order is what makes
// frame 0 normal, 1 over and 2 pressed.
enum class State { Normal, Over, Pressed };

using ui::toQColor;

// t of the way from a to b.
QColor mix(const QColor &a, const QColor &b, double t) {
  // Each channel is rounded to the nearest int: 200 mixed 0.35 of the way toward 255 gives 200 +
  // 55 x 0.35 = 219.25, so 219. Alpha is not carried over, so the result is opaque.
  const auto at = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(at(a.red(), b.red()), at(a.green(), b.green()), at(a.blue(), b.blue()));
}

// Over is lighter and pressed darker than the normal face.
QColor tint(const QColor &c, State state) {
  switch (state) {
    case State::Over: return mix(c, kWhite, 0.35);
    case State::Pressed: return mix(c, kBlack, 0.22);
    default: return c;
  }
}

// Row y of h from top to bottom.
QColor ramp(const QColor &top, const QColor &bottom, int y, int h) {
  // Row 0 gives top and row h - 1 gives bottom exactly, since t = y / (h - 1); a height of 0 or 1
  // skips the division and returns top. Example: h = 5, y = 2 mixes halfway.
  return h <= 1 ? top : mix(top, bottom, static_cast<double>(y) / (h - 1));
}

// Every look other than MacOS and WinXP counts as dark here, which picks the lighter scroll thumb
// and the highlight-based side bar.
bool darkLook(const LookColors &c) { return c.look != TkwoUIStyle::MacOS && c.look != TkwoUIStyle::WinXP; }

// The ink of glyphs on light faces.
QColor inkOf(const LookColors &c) { return mix(c.accent, kBlack, 0.45); }

// The light and shaded ends of the vertical ramp used by buttonFace and the non-WinXP combo
// button.
QColor faceTop(const LookColors &c) { return mix(c.face, kWhite, 0.7); }
QColor faceBottom(const LookColors &c) { return mix(c.face, c.highlight, 0.22); }

// Frames are equal slices of width / frames, and a frames count below 1 counts as 1. Leftover
// columns from the division fall in no frame: width 100 with 3 frames gives 33-wide frames at 0,
// 33 and 66, leaving column 99.
QRect frameRect(const QImage &picture, int frames, int index) {
  const int fw = picture.width() / std::max(frames, 1);
  return QRect(index * fw, 0, fw, picture.height());
}

// A square of side s centred in r.
QRect centredSquare(const QRect &r, int s) {
  // Integer halving puts an odd surplus on the right and bottom: a 10-wide rect with s = 5 starts
  // the square 2 in and leaves 3 after it.
  return QRect(r.left() + (r.width() - s) / 2, r.top() + (r.height() - s) / 2, s, s);
}

// A rectangle whose chosen corners are quarter circles of the radius,
// filled row by row (no smoothing, so key colours stay clean).
struct RoundedShape {
  // Inclusive pixel rectangle; rows run from rect.top() to rect.bottom().
  QRect rect;
  // Zero or less leaves every row uncut.
  int radius = 0;
  bool left = true;   // round the left corners
  bool right = true;  // round the right corners
  // top and bottom choose which edges count toward a row's corner distance in inset; paintShape
  // also borders the whole top or bottom row only on an edge that is set.
  bool top = true;
  bool bottom = true;

  // How far row y (absolute) is cut in at a rounded side.
  int inset(int y) const {
    // d is the row's distance from the nearest rounded top or bottom edge, starting from the full
    // height so that with neither set a radius up to the height cuts nothing; rows at least radius
    // away are not cut.
    const int t = y - rect.top();
    const int b = rect.bottom() - y;
    int d = rect.height();
    if (top) d = std::min(d, t);
    if (bottom) d = std::min(d, b);
    if (radius <= 0 || d >= radius) return 0;
    // The cut is the radius minus the circle's half-width at the row's middle, less another half
    // pixel, rounded up. Example radius 3: row 0 has dy = 2.5, dx = 1.66, ceil(0.84) = 1; row 1
    // has dx = 2.60, ceil(-0.10) = 0, so only the outer row loses a pixel.
    const double dy = radius - d - 0.5;
    const double dx = std::sqrt(std::max(0.0, double(radius) * radius - dy * dy));
    return std::max(0, static_cast<int>(std::ceil(radius - dx - 0.5)));
  }
  // x0 and x1 are the row's inclusive first and last pixels; when the two cuts together exceed the
  // width x1 falls below x0, and paintShape skips that row.
  int x0(int y) const { return rect.left() + (left ? inset(y) : 0); }
  int x1(int y) const { return rect.right() - (right ? inset(y) : 0); }
};

// Fills the shape with body(row) and frames it in border (when valid).
template <typename Body>
void paintShape(QPainter &p, const RoundedShape &s, Body body, const QColor &border) {
  const QRect &r = s.rect;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const int a = s.x0(y);
    const int b = s.x1(y);
    if (b < a) continue;
    // body gets the row counted from the shape's top, so a ramp runs from 0 to height - 1 wherever
    // the rect lies.
    p.fillRect(QRect(a, y, b - a + 1, 1), body(y - r.top()));
    // An invalid QColor(), as passed for the radio dot, means no border at all.
    if (!border.isValid()) continue;
    // A top or bottom row is bordered across its whole width only when that edge is set; otherwise
    // it gets side borders like any middle row.
    if ((y == r.top() && s.top) || (y == r.bottom() && s.bottom)) {
      p.fillRect(QRect(a, y, b - a + 1, 1), border);
      continue;
    }
    // Each side's border runs inward to one pixel short of where the rows above and below begin,
    // so the stair steps of a curve close without gaps. Example radius 9 on the left: rows 0, 1, 2
    // start at insets 6, 4, 3, so row 1 is bordered from 4 to max(4, 6 - 1, 3 - 1) = 5, touching
    // the top row at 6. A missing neighbour counts as this row's own edge.
    const int upA = y > r.top() ? s.x0(y - 1) : a;
    const int downA = y < r.bottom() ? s.x0(y + 1) : a;
    const int upB = y > r.top() ? s.x1(y - 1) : b;
    const int downB = y < r.bottom() ? s.x1(y + 1) : b;
    const int leftEnd = std::max({a, upA - 1, downA - 1});
    const int rightStart = std::min({b, upB + 1, downB + 1});
    if (s.left || a == r.left()) p.fillRect(QRect(a, y, leftEnd - a + 1, 1), border);
    if (s.right || b == r.right()) p.fillRect(QRect(rightStart, y, b - rightStart + 1, 1), border);
  }
}

// Rows of a triangle pointing in a direction, its tip at tip, size rows.
enum class Dir { Up, Down, Left, Right };
void fillTriangle(QPainter &p, QPoint tip, Dir dir, int size, const QColor &color) {
  // Row i lies i pixels from the tip and is 2i + 1 long, centred on the tip's line, so the base is
  // 2 x size - 1 long. Up widens downward from the tip, Down upward, Left rightward and Right
  // leftward.
  for (int i = 0; i < size; ++i) {
    switch (dir) {
      case Dir::Up: p.fillRect(QRect(tip.x() - i, tip.y() + i, 2 * i + 1, 1), color); break;
      case Dir::Down: p.fillRect(QRect(tip.x() - i, tip.y() - i, 2 * i + 1, 1), color); break;
      case Dir::Left: p.fillRect(QRect(tip.x() + i, tip.y() - i, 1, 2 * i + 1), color); break;
      case Dir::Right: p.fillRect(QRect(tip.x() - i, tip.y() - i, 1, 2 * i + 1), color); break;
    }
  }
}

// An arrow of the given direction centred in the box.
void arrowIn(QPainter &p, const QRect &box, Dir dir, const QColor &color) {
  // The triangle is a third of the box's smaller side, at least 2, and its tip sits size / 2 from
  // the centre so the shape straddles it. Example 12 x 12 box: size 4, tip 2 before the centre,
  // base 7 wide.
  const int size = std::max(2, std::min(box.width(), box.height()) / 3);
  const QPoint c = box.center();
  switch (dir) {
    case Dir::Up: fillTriangle(p, QPoint(c.x(), c.y() - size / 2), dir, size, color); break;
    case Dir::Down: fillTriangle(p, QPoint(c.x(), c.y() + size / 2), dir, size, color); break;
    case Dir::Left: fillTriangle(p, QPoint(c.x() - size / 2, c.y()), dir, size, color); break;
    case Dir::Right: fillTriangle(p, QPoint(c.x() + size / 2, c.y()), dir, size, color); break;
  }
}

void thickLine(QPainter &p, QPoint a, QPoint b, int width, const QColor &color) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawLine(a, b);
  // The pen goes back to none so later polyline or arc calls on this painter are not outlined with
  // it.
  p.setPen(Qt::NoPen);
}

void crossIn(QPainter &p, const QRect &g, const QColor &color) {
  // Two strokes, 2 pixels wide on each row, run diagonally from the top corners toward each other
  // for width - 1 rows; only the width is read, so g is taken as square.
  for (int i = 0; i < g.width() - 1; ++i) {
    p.fillRect(QRect(g.left() + i, g.top() + i, 2, 1), color);
    p.fillRect(QRect(g.right() - 1 - i, g.top() + i, 2, 1), color);
  }
}

void tickIn(QPainter &p, const QRect &g, const QColor &color) {
  // The tick runs from two fifths down the left edge to a third of the way across near the bottom,
  // then up to the top right, in a 2-pixel flat-capped pen.
  const QPoint a(g.left(), g.top() + g.height() * 2 / 5);
  const QPoint m(g.left() + g.width() / 3, g.bottom() - 1);
  const QPoint b(g.right() - 1, g.top());
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.drawPolyline(QPolygon({a, m, b}));
  p.setPen(Qt::NoPen);
}

// DrawTitleButtonStrip casts i / 3 into this, so the order sets which glyph each run of three
// frames shows.
enum class TitleGlyph { ControlBox, Help, Maximize, Restore, Minimize, Close };

void titleGlyph(QPainter &p, const QRect &g, TitleGlyph glyph, const QColor &ink) {
  // Only g's width is read; every glyph assumes a square of side s and is built from filled rects.
  const int x = g.left();
  const int y = g.top();
  const int s = g.width();
  switch (glyph) {
    // A bar near the top over a downward triangle.
    case TitleGlyph::ControlBox:
      p.fillRect(QRect(x, y + 1, s, 2), ink);
      fillTriangle(p, QPoint(x + s / 2, y + s - 2), Dir::Down, s / 2, ink);
      break;
    // Strokes in order: the top bar, its left end, the right side down to the middle, the arm back
    // to the centre, the stem and a separate dot at the bottom.
    case TitleGlyph::Help:
      p.fillRect(QRect(x + 2, y, s - 4, 2), ink);
      p.fillRect(QRect(x + 1, y + 1, 2, 2), ink);
      p.fillRect(QRect(x + s - 3, y + 1, 2, s / 2 - 1), ink);
      p.fillRect(QRect(x + s / 2, y + s / 2, s / 2 - 1, 2), ink);
      p.fillRect(QRect(x + s / 2 - 1, y + s / 2, 2, s / 2 - 2), ink);
      p.fillRect(QRect(x + s / 2 - 1, y + s - 2, 2, 2), ink);
      break;
    case TitleGlyph::Maximize:
      // A square outline whose top edge is 2 rows thick.
      p.fillRect(QRect(x, y, s, 2), ink);
      p.fillRect(QRect(x, y, 1, s), ink);
      p.fillRect(QRect(x + s - 1, y, 1, s), ink);
      p.fillRect(QRect(x, y + s - 1, s, 1), ink);
      break;
    case TitleGlyph::Restore: {
      // Two frames of side s - 3, offset by 3: the back one at the top right draws only its top,
      // right side and two short stubs, so no line of it crosses the front one at the bottom left.
      const int f = s - 3;
      p.fillRect(QRect(x + 3, y, f, 2), ink);
      p.fillRect(QRect(x + s - 1, y, 1, f), ink);
      p.fillRect(QRect(x + 3, y, 1, 3), ink);
      p.fillRect(QRect(x + s - 3, y + f - 1, 3, 1), ink);
      p.fillRect(QRect(x, y + 3, f, 2), ink);
      p.fillRect(QRect(x, y + 3, 1, f), ink);
      p.fillRect(QRect(x + f - 1, y + 3, 1, f), ink);
      p.fillRect(QRect(x, y + s - 1, f, 1), ink);
      break;
    }
    case TitleGlyph::Minimize: p.fillRect(QRect(x + 1, y + s - 3, s - 2, 2), ink); break;
    case TitleGlyph::Close: crossIn(p, g, ink); break;
  }
}

// The colour of row y of a title bar h rows high.
QColor titleRow(const LookColors &c, int y, int h) {
  // Each look splits the bar into one or two bands, each its own ramp, with band heights from
  // integer division. Example WinXP with h = 30: rows 0-9 ramp over 10 rows into the accent, rows
  // 10-29 ramp over 20 rows from the accent to 30% darker.
  switch (c.look) {
    case TkwoUIStyle::MacOS:
      // MacOS ends in a one-row dividing line; the ramp above spans h - 1 rows, so row h - 2
      // reaches its darker end.
      if (y == h - 1) return mix(c.border, c.form, 0.35);
      return ramp(mix(c.form, kWhite, 0.75), mix(c.form, kBlack, 0.1), y, h - 1);
    case TkwoUIStyle::WinXP:
      return y < h / 3 ? ramp(mix(c.accent, kWhite, 0.3), c.accent, y, h / 3)
                       : ramp(c.accent, mix(c.accent, kBlack, 0.3), y - h / 3, h - h / 3);
    case TkwoUIStyle::Protein:
      return y < h / 2 ? ramp(mix(c.highlight, kWhite, 0.35), mix(c.highlight, kWhite, 0.12), y, h / 2)
                       : ramp(c.highlight, mix(c.highlight, kBlack, 0.3), y - h / 2, h - h / 2);
    case TkwoUIStyle::BlueGlass: {
      const QColor base = mix(c.highlight, kBlack, 0.32);
      return y < h * 2 / 5 ? ramp(mix(base, kWhite, 0.4), mix(base, kWhite, 0.2), y, h * 2 / 5)
                           : ramp(base, mix(base, kBlack, 0.25), y - h * 2 / 5, h - h * 2 / 5);
    }
    default: return ramp(mix(c.accent, kWhite, 0.18), mix(c.accent, kBlack, 0.4), y, h);
  }
}

// The title's rows over the picture. A picture that lies on the title
// lower down (the buttons, by their top offset) takes the rows it covers
// there, so that it shows no edge against the bar.
void fillTitleRows(QPainter &p, const QImage &picture, const LookColors &c, int top = 0) {
  // With an offset, rows are measured on the full title bar's height, so a button 5 rows down
  // takes bar rows 5, 6 and on, and rows past the bar's end repeat its last row; without one the
  // picture is its own bar.
  const int h = top > 0 ? BuiltInImageSize(c.look, tiTitleBarClientImage).height : picture.height();
  for (int y = 0; y < picture.height(); ++y) {
    p.fillRect(QRect(0, y, picture.width(), 1), titleRow(c, std::min(y + top, h - 1), h));
  }
}

// The round top corner of WinXP and BlueGlass in the frame's colour; the
// bevel line along the outer edge.
void titleEnd(QPainter &p, const QImage &picture, const LookColors &c, bool leftEnd) {
  const int w = picture.width();
  const int h = picture.height();
  if (w < 2) return;
  // The outer column gets the bevel, following each row's colour: 30% toward white on the left
  // end, 25% toward black on the right.
  const int edge = leftEnd ? 0 : w - 1;
  for (int y = 0; y < h; ++y) {
    const QColor row = titleRow(c, y, h);
    p.fillRect(QRect(edge, y, 1, 1), leftEnd ? mix(row, kWhite, 0.3) : mix(row, kBlack, 0.25));
  }
  // The corner's radius is the look's round corner, clipped to the picture's width and height.
  const int r = std::min({c.roundCorner, w, h});
  if (r <= 0) return;
  // Only inset is read from this shape: with its top rounded, its bottom not and a height of 2h,
  // each row y below r measures its distance straight from the top. Cut pixels take the frame
  // colour, at the left or mirrored at the right.
  const RoundedShape corner{QRect(0, 0, 2 * w, 2 * h), r, true, true, true, false};
  for (int y = 0; y < r; ++y) {
    const int cut = corner.inset(y);
    if (cut > 0) p.fillRect(QRect(leftEnd ? 0 : w - cut, y, cut, 1), c.frame);
  }
}

// Protein's left end: soft light bands that fade out to the right.
void proteinBands(QPainter &p, const QImage &picture, const LookColors &c) {
  const int w = picture.width();
  const int h = picture.height();
  // Bands reach at most 240 columns or the picture width, start at column 4 and leave the last row
  // untouched.
  const int reach = std::min(w, 240);
  for (int y = 0; y < h - 1; ++y) {
    const QColor row = titleRow(c, y, h);
    for (int x = 4; x < reach; ++x) {
      // Diagonal bands 7 pixels wide, one in every three: a pixel is lifted where (x + y) / 7 is a
      // multiple of 3.
      if ((x + y) / 7 % 3 != 0) continue;
      // The lift falls linearly from 0.16 at x = 0 toward 0 at reach; at x = 120 with reach 240 it
      // is 0.08.
      const double fade = 0.16 * (1.0 - static_cast<double>(x) / reach);
      p.fillRect(QRect(x, y, 1, 1), mix(row, kWhite, fade));
    }
  }
}

// One of the two check pictures: a box or a round button.
void checkCell(QPainter &p, const QRect &cell, const LookColors &c, bool round, bool checked, bool enabled,
               const QColor &background) {
  p.fillRect(cell, background);
  // The box is at most 13 pixels square and centred in the cell; disabled cells blend border, face
  // and mark toward the face.
  const int s = std::min({cell.width(), cell.height(), 13});
  const QRect box = centredSquare(cell, s);
  const QColor border = enabled ? c.border : mix(c.border, c.face, 0.55);
  const QColor top = enabled ? kWhite : mix(c.face, kWhite, 0.35);
  const QColor bottom = enabled ? mix(c.face, kWhite, 0.3) : mix(c.face, kWhite, 0.12);
  const QColor mark = enabled ? inkOf(c) : mix(c.border, c.face, 0.4);
  // A radio button gets radius (s + 1) / 2, 7 for s = 13, which cuts it to a circle; MacOS check
  // boxes get 3, other looks square corners.
  RoundedShape shape{box, round ? (s + 1) / 2 : (c.look == TkwoUIStyle::MacOS ? 3 : 0)};
  paintShape(
      p, shape, [&](int y) { return ramp(top, bottom, y, s); }, border);
  if (!checked) return;
  if (round) {
    // The dot's side is s / 2 - 1 but at least 3, so 5 for a 13-pixel box, drawn with no border.
    const QRect dot = centredSquare(box, std::max(3, s / 2 - 1));
    paintShape(
        p, RoundedShape{dot, (dot.width() + 1) / 2}, [&](int) { return mark; }, QColor());
  } else {
    // The tick is inset 2 at the sides, 3 at the top and 2 at the bottom of the box.
    tickIn(p, box.adjusted(2, 3, -2, -2), mark);
  }
}

void checkStrip(QImage &picture, const PictureContext &context, bool round) {
  const LookColors &c = context.colors;
  QPainter p(&picture);
  for (int i = 0; i < context.frames; ++i) {
    // Frame 0 is checked and enabled, 1 unchecked and enabled, 2 checked and disabled, 3 unchecked
    // and disabled; any later frames keep alternating, disabled.
    const bool checked = i % 2 == 0;
    const bool enabled = i < 2;
    checkCell(p, frameRect(picture, context.frames, i), c, round, checked, enabled, c.face);
  }
}

// A face with a rounded outline in each frame, tinted by state.
void buttonFace(QPainter &p, const QRect &r, const LookColors &c, State state, int radius, const QColor &border) {
  // The state tint is applied to both ends of the ramp, so over and pressed shift the whole face.
  const QColor top = tint(faceTop(c), state);
  const QColor bottom = tint(faceBottom(c), state);
  paintShape(
      p, RoundedShape{r, radius}, [&](int y) { return ramp(top, bottom, y, r.height()); }, border);
}

// A thumb pointing down over the whole picture, its top corners cut, on
// the control's background.
void pointerDown(QImage &picture, const LookColors &c) {
  const int w = picture.width();
  const int h = picture.height();
  picture.fill(c.face);
  QPainter p(&picture);
  const QColor top = mix(c.highlight, kWhite, 0.75);
  const QColor bottom = mix(c.highlight, kWhite, 0.35);
  // tip is the point's column and shoulder the last full-width row; below it each row loses one
  // more pixel on each side. Example w = 11, h = 20: tip 5, shoulder 14, row 19 cut 5, leaving the
  // one pixel at column 5. Rows 0 and 1 lose 2 and 1 pixels for the cut top corners.
  const int tip = w / 2;
  const int shoulder = h - 1 - tip;
  for (int y = 0; y < h; ++y) {
    const int cut = y < 2 ? 2 - y : y <= shoulder ? 0 : y - shoulder;
    p.fillRect(QRect(cut, y, w - 2 * cut, 1), ramp(top, bottom, y, h));
  }
  // The outline retraces the same edges in the accent darkened by 30%.
  p.setPen(mix(c.accent, kBlack, 0.3));
  p.drawPolyline(QPolygon({QPoint(2, 0), QPoint(w - 3, 0), QPoint(w - 1, 2), QPoint(w - 1, shoulder),
                           QPoint(w - 1 - tip, h - 1), QPoint(0, shoulder), QPoint(0, 2), QPoint(2, 0)}));
}

// Arrow buttons side by side: the first half point one way, the rest the
// other; each arrow's frames run through its states from normal on.
struct ArrowStrip {
  QColor background;
  // Inset of each button within its frame, on all four sides.
  int margin;
  int radius;
  QColor border;
  Dir first;
  Dir second;
  // How many states the buttons cycle through; frame i shows state i % states, so 2 gives normal
  // and over only.
  int states;
};

void arrowButtons(QImage &picture, const PictureContext &context, const ArrowStrip &s) {
  const LookColors &c = context.colors;
  picture.fill(s.background);
  QPainter p(&picture);
  for (int i = 0; i < context.frames; ++i) {
    const QRect f = frameRect(picture, context.frames, i).adjusted(s.margin, s.margin, -s.margin, -s.margin);
    buttonFace(p, f, c, static_cast<State>(i % s.states), s.radius, s.border);
    // With 6 frames and 3 states, frames 0-2 show first in normal, over and pressed, and frames
    // 3-5 show second the same way.
    arrowIn(p, f, i < context.frames / 2 ? s.first : s.second, inkOf(c));
  }
}

}  // namespace

LookColors LookColorsOf(TkwoUIStyle style) {
  // The style is first mapped to a built-in look and every colour is read for that look; a
  // negative round corner counts as 0.
  const TkwoUIStyle look = BuiltInLookOf(style);
  LookColors c;
  c.look = look;
  c.face = toQColor(GetBuiltInThemeColor(look, tiControlBackgroundColor));
  c.border = toQColor(GetBuiltInThemeColor(look, tiControlBorderColor));
  c.accent = toQColor(GetBuiltInThemeColor(look, tiMenuSelectedBorderColor));
  c.highlight = toQColor(GetBuiltInThemeColor(look, tiMenuSelectedBackgroundColor));
  c.frame = toQColor(GetBuiltInThemeColor(look, tiFormBorderColor));
  c.form = toQColor(GetBuiltInThemeColor(look, tiFormBackgroundColor));
  c.track = toQColor(GetBuiltInThemeColor(look, tiScrollBarBackgroundColor));
  c.roundCorner = std::max(0, GetBuiltInThemeInt(look, tiFormRoundCornerInt));
  return c;
}

void DrawButtonStrip(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  // MacOS and BlueGlass faces are cut round and show kMagenta behind; other looks fill behind with
  // the face colour.
  const bool rounded = c.look == TkwoUIStyle::MacOS || c.look == TkwoUIStyle::BlueGlass;
  picture.fill(rounded ? kMagenta : c.face);
  QPainter p(&picture);
  const int radius = c.look == TkwoUIStyle::MacOS       ? 9
                     : c.look == TkwoUIStyle::BlueGlass ? 6
                     : c.look == TkwoUIStyle::WinXP     ? 3
                                                        : 0;
  for (int i = 0; i < context.frames; ++i) {
    // Frames 0 and 1 are normal and over; frame 2 and any after it are pressed.
    const auto state = static_cast<State>(std::min(i, 2));
    buttonFace(p, frameRect(picture, context.frames, i), c, state, radius, c.border);
  }
}

void DrawCheckBoxStrip(QImage &picture, const PictureContext &context) { checkStrip(picture, context, false); }

void DrawRadioStrip(QImage &picture, const PictureContext &context) { checkStrip(picture, context, true); }

void DrawTitleButtonStrip(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  // Protein and BlueGlass fill behind the buttons with the bar's last row colour alone; other
  // looks copy the bar rows at the buttons' top offset so no edge shows.
  const bool keyed = c.look == TkwoUIStyle::Protein || c.look == TkwoUIStyle::BlueGlass;
  QPainter p(&picture);
  if (keyed) {
    p.fillRect(picture.rect(), titleRow(c, picture.height() - 1, picture.height()));
  } else {
    fillTitleRows(p, picture, c, std::max(0, GetBuiltInThemeInt(c.look, tiTitleBarButtonTopInt)));
  }
  const bool light = c.look == TkwoUIStyle::MacOS;
  const QColor ink = light ? inkOf(c) : kWhite;
  QColor base;
  switch (c.look) {
    case TkwoUIStyle::MacOS: base = mix(c.face, c.accent, 0.25); break;
    case TkwoUIStyle::WinXP: base = mix(c.accent, kWhite, 0.15); break;
    case TkwoUIStyle::BlueGlass: base = mix(c.highlight, kWhite, 0.1); break;
    default: base = mix(c.highlight, kWhite, 0.08); break;
  }
  const QColor border = light ? c.border : mix(base, kWhite, 0.6);
  // 99 is cut below to half the body width, which makes MacOS and BlueGlass buttons round;
  // DeepBlue gets square ones, other looks 3.
  const int radius = c.look == TkwoUIStyle::MacOS || c.look == TkwoUIStyle::BlueGlass ? 99
                     : c.look == TkwoUIStyle::DeepBlue                                ? 0
                                                                                      : 3;
  for (int i = 0; i < context.frames; ++i) {
    const QRect f = frameRect(picture, context.frames, i);
    // Frames run in threes, normal, over and pressed, for each TitleGlyph in turn, so frame 4 is
    // the Help glyph in the over state.
    const auto state = static_cast<State>(i % 3);
    const QRect body = f.adjusted(1, 1, -1, -1);
    const QColor top = tint(mix(base, kWhite, 0.3), state);
    const QColor bottom = tint(mix(base, kBlack, 0.15), state);
    paintShape(
        p, RoundedShape{body, std::min(radius, (body.width() + 1) / 2)},
        [&](int y) { return ramp(top, bottom, y, body.height()); }, border);
    // The glyph square is half the body width but at least 5: a 17-wide body gives 8.
    const int g = std::max(5, body.width() / 2);
    titleGlyph(p, centredSquare(body, g), static_cast<TitleGlyph>(i / 3), ink);
  }
}

void DrawTitleLeft(QImage &picture, const PictureContext &context) {
  QPainter p(&picture);
  fillTitleRows(p, picture, context.colors);
  // The Protein bands come before titleEnd so the bevel and the round corner are drawn over them.
  if (context.colors.look == TkwoUIStyle::Protein) proteinBands(p, picture, context.colors);
  titleEnd(p, picture, context.colors, true);
}

void DrawTitleClient(QImage &picture, const PictureContext &context) {
  QPainter p(&picture);
  fillTitleRows(p, picture, context.colors);
}

void DrawTitleRight(QImage &picture, const PictureContext &context) {
  QPainter p(&picture);
  fillTitleRows(p, picture, context.colors);
  titleEnd(p, picture, context.colors, false);
}

void DrawProgressBar(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int w = picture.width();
  const int h = picture.height();
  QPainter p(&picture);
  const QColor top = mix(c.highlight, kWhite, 0.45);
  const QColor bottom = mix(c.accent, kBlack, 0.15);
  for (int y = 0; y < h; ++y) p.fillRect(QRect(0, y, w, 1), ramp(top, bottom, y, h));
  if (c.look == TkwoUIStyle::MacOS) {
    // A slanted light stripe that runs on from tile to tile.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The stripe wraps at the width, so each tile's right edge meets the next tile's left;
        // with w = 12 the pixels where (x + y) % 12 is below 4 are lifted.
        if ((x + y) % w < w / 3) p.fillRect(QRect(x, y, 1, 1), mix(ramp(top, bottom, y, h), kWhite, 0.3));
      }
    }
  } else if (c.look == TkwoUIStyle::WinXP && w > 1) {
    // Only done when the picture is wider than one column, so a block never becomes all gap.
    p.fillRect(QRect(w - 1, 0, 1, h), c.face);  // the gap between blocks
  }
}

void DrawTrackBarBar(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  picture.fill(kMagenta);
  QPainter p(&picture);
  const int h = picture.height();
  const QColor top = mix(c.track, kBlack, 0.2);
  const QColor bottom = mix(c.track, kWhite, 0.5);
  // A radius of half the height, at least 2, rounds both ends fully; the cut corners show
  // kMagenta.
  paintShape(
      p, RoundedShape{picture.rect(), std::max(2, (h + 1) / 2)}, [&](int y) { return ramp(top, bottom, y, h); },
      c.border);
}

void DrawTrackBarSlider(QImage &picture, const PictureContext &context) { pointerDown(picture, context.colors); }

void DrawTrackBarSliderV(QImage &picture, const PictureContext &context) {
  // The standing thumb turned left: its cut top corners become the left
  // ones, so the bottom-left pixel stays background here too.
  QImage standing(picture.height(), picture.width(), QImage::Format_RGB32);
  pointerDown(standing, context.colors);
  QPainter p(&picture);
  p.drawImage(0, 0, RotateBitmapLeft(standing));
}

void DrawScrollBarButtons(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int radius = c.look == TkwoUIStyle::MacOS || c.look == TkwoUIStyle::BlueGlass ? 4 : 1;
  // Track-coloured background with no margin; Up arrows first, then Down, each in normal, over and
  // pressed.
  arrowButtons(picture, context, {c.track, 0, radius, mix(c.border, c.track, 0.3), Dir::Up, Dir::Down, 3});
}

void DrawScrollBarThumb(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  picture.fill(c.track);
  QPainter p(&picture);
  const int h = picture.height();
  const QColor top = mix(c.highlight, kWhite, darkLook(c) ? 0.55 : 0.45);
  const QColor bottom = mix(c.highlight, kWhite, darkLook(c) ? 0.25 : 0.15);
  const int radius = c.look == TkwoUIStyle::MacOS || c.look == TkwoUIStyle::BlueGlass ? 7 : 2;
  paintShape(
      p, RoundedShape{picture.rect().adjusted(0, 1, 0, -1), radius}, [&](int y) { return ramp(top, bottom, y, h - 2); },
      mix(c.accent, kBlack, 0.2));
}

void DrawScrollButtons(QImage &picture, const PictureContext &context) {
  // Magenta background with a 1-pixel margin per button; Right arrows come first, then Left, in
  // normal and over only.
  arrowButtons(picture, context, {kMagenta, 1, 4, context.colors.border, Dir::Right, Dir::Left, 2});
}

void DrawTab(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  picture.fill(c.face);
  QPainter p(&picture);
  const int h = picture.height();
  const int radius = c.look == TkwoUIStyle::DeepBlue ? 2 : 3;
  for (int i = 0; i < context.frames; ++i) {
    const bool active = i == 0;
    // Frame 0 is the active tab at full height; the others start 2 rows lower.
    const QRect f = frameRect(picture, context.frames, i).adjusted(0, active ? 0 : 2, 0, 0);
    const QColor top = active ? kWhite : mix(c.face, kWhite, 0.2);
    const QColor bottom = active ? mix(c.face, kWhite, 0.6) : mix(c.face, kBlack, 0.08);
    // Bottom corners stay square and the bottom row gets only side borders, so each tab stays open
    // downward.
    RoundedShape shape{f, radius, true, true, true, false};
    paintShape(
        p, shape, [&](int y) { return ramp(top, bottom, y, f.height()); }, c.border);
    if (active) {
      // The active tab's last row takes its own bottom colour between the side borders, so it runs
      // into the page; outside MacOS its top row becomes a highlight strip. Inactive tabs get a
      // border row at the bottom instead.
      p.fillRect(QRect(f.left() + 1, h - 1, f.width() - 2, 1), bottom);
      if (c.look != TkwoUIStyle::MacOS) p.fillRect(QRect(f.left() + 1, 0, f.width() - 2, 1), c.highlight);
    } else {
      p.fillRect(QRect(f.left(), h - 1, f.width(), 1), c.border);
    }
  }
}

void DrawTabLine(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int h = picture.height();
  QPainter p(&picture);
  for (int y = 0; y < h; ++y) {
    // Pictures 2 rows high or less are all line; taller ones have a light body above a one-row
    // line.
    const bool line = h <= 2 || y == h - 1;
    p.fillRect(QRect(0, y, picture.width(), 1), line ? c.border : mix(c.face, kWhite, 0.6));
  }
}

void DrawSideHandle(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int w = picture.width();
  const int h = picture.height();
  QPainter p(&picture);
  const QColor left = mix(c.face, kWhite, 0.6);
  const QColor right = mix(c.face, c.highlight, 0.25);
  for (int x = 0; x < w; ++x) p.fillRect(QRect(x, 0, 1, h), ramp(left, right, x, w));
  p.fillRect(QRect(0, 0, 1, h), c.border);
  p.fillRect(QRect(w - 1, 0, 1, h), c.border);
  const QColor ink = inkOf(c);
  const int cx = w / 2;
  // Seven grip dots at a 3-row pitch, from 9 rows above the middle to 9 below.
  for (int y = h / 2 - 9; y <= h / 2 + 9; y += 3) p.fillRect(QRect(cx - 1, y, 2, 2), mix(ink, kWhite, 0.35));
  // Two left-pointing arrows near the ends, tips at rows 8 and h - 9, w / 2 - 1 columns long but
  // at least 2.
  fillTriangle(p, QPoint(cx - 2, 8), Dir::Left, std::max(2, w / 2 - 1), ink);
  fillTriangle(p, QPoint(cx - 2, h - 9), Dir::Left, std::max(2, w / 2 - 1), ink);
}

void DrawSideBar(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int h = picture.height();
  QPainter p(&picture);
  QColor top;
  QColor bottom;
  if (darkLook(c)) {
    top = mix(c.highlight, kWhite, 0.2);
    bottom = mix(c.highlight, kBlack, 0.3);
  } else {
    top = mix(c.face, kWhite, 0.8);
    bottom = mix(c.face, c.highlight, 0.25);
  }
  for (int y = 0; y < h; ++y) p.fillRect(QRect(0, y, picture.width(), 1), ramp(top, bottom, y, h));
}

void DrawMenuBar(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int h = picture.height();
  QPainter p(&picture);
  for (int y = 0; y < h; ++y) {
    // The last row is a dividing line; the ramp above spans h - 1 rows.
    const QColor row =
        y == h - 1 ? mix(c.border, c.form, 0.4) : ramp(mix(c.form, kWhite, 0.8), mix(c.form, kBlack, 0.04), y, h - 1);
    p.fillRect(QRect(0, y, picture.width(), 1), row);
  }
}

void DrawMenuSelect(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  const int h = picture.height();
  QPainter p(&picture);
  for (int y = 0; y < h; ++y) {
    p.fillRect(QRect(0, y, picture.width(), 1), ramp(mix(c.accent, kWhite, 0.2), mix(c.accent, kBlack, 0.25), y, h));
  }
}

void DrawCheckMark(QImage &picture, const PictureContext &) {
  picture.fill(kWhite);
  QPainter p(&picture);
  const int s = std::min(picture.width(), picture.height());
  // The tick sits a quarter in, s / 2 + 1 wide and s / 2 high: s = 16 gives QRect(4, 4, 9, 8).
  tickIn(p, QRect(s / 4, s / 4, s / 2 + 1, s / 2), kBlack);
}

void DrawPanelButton(QImage &picture, const PictureContext &context) {
  // Fixed greys that do not follow the look; odd frames show the over state.
  const QColor base(196, 200, 208);
  const QColor edge(72, 76, 84);
  QPainter p(&picture);
  for (int i = 0; i < context.frames; ++i) {
    const QRect f = frameRect(picture, context.frames, i);
    const State state = i % 2 == 1 ? State::Over : State::Normal;
    const QColor top = tint(mix(base, kWhite, 0.5), state);
    const QColor bottom = tint(base, state);
    paintShape(
        p, RoundedShape{f, 0}, [&](int y) { return ramp(top, bottom, y, f.height()); }, edge);
    // Up while unfolded (pressing folds), down while folded.
    arrowIn(p, f.adjusted(1, 1, -1, -1), i < 2 ? Dir::Up : Dir::Down, edge);
  }
}

void DrawNavigatorGlyphs(QImage &picture, const PictureContext &context) {
  const QColor ink(16, 32, 96);
  const QColor accent(168, 24, 24);
  picture.fill(QColor(232, 232, 232));
  QPainter p(&picture);
  for (int i = 0; i < context.frames; ++i) {
    const QRect f = frameRect(picture, context.frames, i);
    // Each glyph's square is 6 pixels smaller than the frame's smaller side, centred; triangles
    // are s / 2 + 1 rows long.
    const QRect g = centredSquare(f, std::min(f.width(), f.height()) - 6);
    const int x = g.left();
    const int y = g.top();
    const int s = g.width();
    const int half = s / 2 + 1;
    // The frame index picks the glyph, and index 9 and above all draw refresh.
    switch (i) {
      case 0:  // first
        p.fillRect(QRect(x, y, 2, s), ink);
        fillTriangle(p, QPoint(x + 3, y + s / 2), Dir::Left, half, ink);
        break;
      case 1: fillTriangle(p, QPoint(x + 2, y + s / 2), Dir::Left, half, ink); break;       // prior
      case 2: fillTriangle(p, QPoint(x + s - 3, y + s / 2), Dir::Right, half, ink); break;  // next
      case 3:                                                                               // last
        fillTriangle(p, QPoint(x + s - 4, y + s / 2), Dir::Right, half, ink);
        p.fillRect(QRect(x + s - 2, y, 2, s), ink);
        break;
      case 4:  // insert
        p.fillRect(QRect(x, y + s / 2 - 1, s, 2), ink);
        p.fillRect(QRect(x + s / 2 - 1, y, 2, s), ink);
        break;
      case 5: p.fillRect(QRect(x, y + s / 2 - 1, s, 2), ink); break;  // delete
      case 6:                                                         // edit: a pencil
        thickLine(p, QPoint(x + 2, y + s - 3), QPoint(x + s - 2, y + 1), 3, ink);
        p.fillRect(QRect(x, y + s - 2, 2, 2), accent);
        break;
      case 7: tickIn(p, g, ink); break;      // post
      case 8: crossIn(p, g, accent); break;  // cancel
      default:                               // refresh: a round arrow
        p.setPen(QPen(ink, 2));
        // Qt angles are in sixteenths of a degree: the arc starts at 12 o'clock and sweeps 270
        // degrees counterclockwise to 3 o'clock, leaving the top right open, and a right-pointing
        // head sits at the top.
        p.drawArc(g.adjusted(1, 1, -1, -1), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        fillTriangle(p, QPoint(x + s / 2 + 2, y + 1), Dir::Right, 3, ink);
        break;
    }
  }
}

void DrawFormPattern(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  picture.fill(c.form);
  QPainter p(&picture);
  const int w = picture.width();
  if (c.look == TkwoUIStyle::Protein) {
    // A faint diagonal weave.
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < w; ++x) {
        if ((x + y) % 4 == 0) p.fillRect(QRect(x, y, 1, 1), mix(c.form, c.highlight, 0.05));
      }
    }
  } else {
    // A dotted pinstripe along the top row of each tile.
    for (int x = 0; x < w; x += 2) p.fillRect(QRect(x, 0, 1, 1), mix(c.form, kWhite, 0.35));
  }
}

void DrawMdiButtons(QImage &picture, const PictureContext &context) {
  picture.fill(kWhite);
  QPainter p(&picture);
  for (int i = 0; i < context.frames; ++i) {
    const QRect f = frameRect(picture, context.frames, i);
    const QRect g = centredSquare(f, std::min(f.width(), f.height()) - 6);
    // Black on white: frame 0 minimize, 1 restore, 2 and any later frame close.
    const TitleGlyph glyph = i == 0 ? TitleGlyph::Minimize : i == 1 ? TitleGlyph::Restore : TitleGlyph::Close;
    titleGlyph(p, g, glyph, kBlack);
  }
}

void DrawComboButton(QImage &picture, const PictureContext &context) {
  const LookColors &c = context.colors;
  picture.fill(c.face);
  QPainter p(&picture);
  const bool xp = c.look == TkwoUIStyle::WinXP;
  const QColor top = xp ? mix(c.highlight, kWhite, 0.5) : faceTop(c);
  const QColor bottom = xp ? c.highlight : faceBottom(c);
  const QRect r = picture.rect();
  paintShape(
      p, RoundedShape{r, xp ? 2 : 3}, [&](int y) { return ramp(top, bottom, y, r.height()); },
      xp ? mix(c.accent, kWhite, 0.3) : c.border);
  // Moving only the box's top down by a row nudges the arrow's centre down.
  arrowIn(p, r.adjusted(0, 1, 0, 0), Dir::Down, inkOf(c));
}

void DrawMainIcon(QImage &picture, const PictureContext &) {
  const int s = std::min(picture.width(), picture.height());
  picture.fill(QColor(36, 40, 52));
  QPainter p(&picture);
  const std::array<QColor, 4> lamps{QColor(232, 48, 40), QColor(56, 200, 72), QColor(48, 112, 232),
                                    QColor(240, 184, 40)};
  // Example s = 32: 5 cells, margin 3, pitch 26 / 5 = 5, lamps 4 wide, first at (32 - 25 + 1) / 2
  // = 4, so the last lamp ends at 27; the same offset serves both axes.
  const int cells = s >= 24 ? 5 : 3;
  const int margin = s >= 24 ? 3 : 2;
  const int pitch = (s - 2 * margin) / cells;
  const int lamp = std::max(1, pitch - 1);
  const int x0 = (s - pitch * cells + 1) / 2;
  for (int row = 0; row < cells; ++row) {
    for (int col = 0; col < cells; ++col) {
      // The colour index steps by 1 down a column and by 2 along a row, so no lamp matches its
      // right or lower neighbour.
      const QColor &base = lamps[static_cast<size_t>((row + 2 * col) % 4)];
      p.fillRect(QRect(x0 + col * pitch, x0 + row * pitch, lamp, lamp), base);
      if (lamp >= 3) p.fillRect(QRect(x0 + col * pitch, x0 + row * pitch, 1, 1), mix(base, kWhite, 0.6));
    }
  }
  // The wall's frame.
  p.fillRect(QRect(0, 0, s, 1), QColor(120, 128, 148));
  p.fillRect(QRect(0, 0, 1, s), QColor(120, 128, 148));
  // Bottom and right are drawn last, so they take three corners and only the top-left pixel stays
  // light.
  p.fillRect(QRect(0, s - 1, s, 1), QColor(16, 18, 24));
  p.fillRect(QRect(s - 1, 0, 1, s), QColor(16, 18, 24));
}

}  // namespace kwo::pictures
