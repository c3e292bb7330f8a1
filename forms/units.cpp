/*
 * Clips and joins pixel rectangles by their edges, with right and bottom exclusive.
 */
#include "forms/units.h"

#include <algorithm>

namespace forms {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int32_t x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  // Rectangles that merely touch give the empty one: spans 0 to 10 and 10 to 20 make x0 = x1 = 10.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int32_t x1 = std::max(a.right(), b.right()), y1 = std::max(a.bottom(), b.bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace forms
