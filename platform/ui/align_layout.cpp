/*
 * Places aligned items inside a client rectangle in the order Top, Bottom, Left, Right, Client.
 * Each placed item shrinks the free area, so later groups get what is left. Items aligned None or
 * not visible keep their given bounds. The result runs parallel to items.
 */
#include "platform/ui/align_layout.h"

#include <algorithm>

namespace ui {

std::vector<Bounds> AlignLayout(const Bounds &client, const std::vector<AlignedItem> &items) {
  std::vector<Bounds> result;
  result.reserve(items.size());
  // Starting from each item's own bounds is what leaves None and hidden items unchanged.
  for (const AlignedItem &item : items) result.push_back(item.bounds);

  int left = client.left;
  int top = client.top;
  // A negative client width or height counts as zero.
  int right = client.left + std::max(client.width, 0);
  int bottom = client.top + std::max(client.height, 0);

  auto place = [&](Align align) {
    std::vector<size_t> order;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].align == align && items[i].visible) order.push_back(i);
    }
    auto key = [&](size_t i) {
      const Bounds &b = items[i].bounds;
      switch (align) {
        case Align::Top: return b.top;
        // Bottom items are sorted by descending bottom edge, so the lowest is placed first against
        // the bottom.
        case Align::Bottom: return -(b.top + b.height);
        case Align::Left: return b.left;
        case Align::Right: return -(b.left + b.width);
        // Client and None share key 0, so the stable sort keeps them in list order.
        default: return 0;
      }
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t i : order) {
      Bounds &b = result[i];
      const int w = std::max(right - left, 0);
      const int h = std::max(bottom - top, 0);
      int bw = b.width;
      int bh = b.height;
      if (align == Align::Top || align == Align::Bottom || align == Align::Client) bw = w;
      if (align == Align::Left || align == Align::Right || align == Align::Client) bh = h;
      // constrain may change the size the group imposed, for example the full width given to a Top
      // item.
      if (items[i].constrain) items[i].constrain(bw, bh);
      switch (align) {
        case Align::Top:
          b = {left, top, bw, bh};
          top += bh;
          break;
        case Align::Bottom:
          b = {left, bottom - bh, bw, bh};
          bottom -= bh;
          break;
        case Align::Left:
          b = {left, top, bw, bh};
          left += bw;
          break;
        case Align::Right:
          b = {right - bw, top, bw, bh};
          right -= bw;
          break;
        // Client does not shrink the free area, so several Client items overlap the same
        // remainder.
        case Align::Client: b = {left, top, bw, bh}; break;
        case Align::None: break;
      }
    }
  };
  for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(a);
  return result;
}

}  // namespace ui
