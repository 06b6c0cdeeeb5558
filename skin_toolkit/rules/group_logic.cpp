/*
 * Works out a group box's geometry: the font height in pixels, the frame line's y, where the top
 * line resumes after the caption, the area left for items, and each item's position in a grid
 * filled column by column. The area and positions are worked in 64 bits and pass through
 * clampCoordinate, so no input wraps an int.
 */
#include "skin_toolkit/rules/group_logic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/number_text.h"

namespace kwo {

int FontPixelHeight(int pointSize, int pixelHeight) {
  // A pixel height given directly wins whatever its sign; INT32_MIN has no positive int, so it
  // becomes INT32_MAX. Otherwise points convert at 96/72, so 9 points give 12 pixels.
  if (pixelHeight != 0) return pixelHeight == INT32_MIN ? INT32_MAX : std::abs(pixelHeight);
  return std::abs(platform::MulDiv(pointSize, 96, 72));
}

// Font height 13 with client top 0 gives 13 / 2 + 0 + 1 = 7.
int GroupFrameLineY(int fontHeight, int clientTop) { return fontHeight / 2 + clientTop + 1; }

int GroupFrameTopEnd(int left, int captionWidth, bool hasCaption) {
  // A caption at left 8 and 40 wide makes the line resume at 54.
  return hasCaption ? left + captionWidth + 6 : left;
}

namespace {

// Keeps a computed coordinate where a control placed there still has a
// rectangle the window system can hold.
int clampCoordinate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, -kGroupCoordinateLimit, kGroupCoordinateLimit));
}

}  // namespace

Rect GroupItemArea(const Rect &client, int fontHeight, int topMargin) {
  // Client {0, 0, 200, 100}, font 13 and margin 2 give {3, 15, 198, 98}.
  return {clampCoordinate(int64_t{client.left} + 3), clampCoordinate(int64_t{client.top} + fontHeight + topMargin),
          clampCoordinate(int64_t{client.right} - 2), clampCoordinate(int64_t{client.bottom} - 2)};
}

std::vector<Point> GroupItemPositions(int count, int columns, int width, const Rect &area) {
  std::vector<Point> positions;
  if (count <= 0) return positions;
  const int64_t cols = std::max(columns, 1);
  // Items fill each column top to bottom. For example, 7 items in 3 columns give 3 rows, so item 4
  // sits in column 1, row 1.
  const int64_t rows = (int64_t{count} + cols - 1) / cols;
  const int64_t columnWidth = (int64_t{width} - 10) / cols;
  const int64_t areaHeight = int64_t{area.bottom} - area.top;
  const int64_t rowHeight = areaHeight / rows;
  // The area's leftover pixels are split above and below the grid: height 101 over 3 rows gives
  // rows 33 high with the first one pixel down.
  const int64_t firstTop = int64_t{area.top} + (areaHeight % rows) / 2;
  positions.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    positions.push_back(
        {clampCoordinate((i / rows) * columnWidth + 8), clampCoordinate((i % rows) * rowHeight + firstTop)});
  }
  return positions;
}

}  // namespace kwo
