// What changed in a window, as a few rectangles rather than one bounding box:
// an edge step changes the title bar along the top, the bottom bar along the
// bottom and a few columns at the right, and the box around them is the
// whole window.
#pragma once

#include <vector>

#include "forms/units.h"

namespace forms {

class DirtyRects {
 public:
  // Adds an area; empty ones are ignored. Two areas become one when their
  // bounding box wastes little (it is no bigger than the two together).
  void add(const PixelRect& area);
  void add(const DirtyRects& other);
  // Keeps only what lies inside `bounds`.
  void clip(const PixelRect& bounds);
  bool empty() const { return rects_.empty(); }
  void clear() { rects_.clear(); }
  // Disjoint or not: an area may be named twice, never left out.
  const std::vector<PixelRect>& rects() const { return rects_; }

 private:
  std::vector<PixelRect> rects_;
};

}  // namespace forms
