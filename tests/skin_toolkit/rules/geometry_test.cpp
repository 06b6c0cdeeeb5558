// The rules' plain rectangles and points.
#include <gtest/gtest.h>

#include "skin_toolkit/rules/geometry.h"

namespace kwo {
namespace {

// Both overloads treat the rectangle as closed: points on the right and bottom edges (x 30, y 40)
// are inside, and only one past an edge is outside.
TEST(Geometry, PointInRectCountsAllFourEdges) {
  const Rect r{10, 20, 30, 40};
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true},  {30, 40, true},  {30, 25, true}, {15, 40, true},
                        {31, 25, false}, {15, 41, false}, {9, 25, false}, {15, 19, false}};
  for (const Case &c : cases) {
    EXPECT_EQ(IsPointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(IsPointInRect(Point{c.x, c.y}, r), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace kwo
