#include "forms/reachable_place.h"

#include <algorithm>

namespace forms {

namespace {

// Where a segment of `length` starting at `at` goes to lie in [start, end).
int32_t Within(int32_t at, int32_t length, int32_t start, int32_t end) {
  if (length >= end - start) return start;
  return std::clamp(at, start, end - length);
}

}  // namespace

PixelRect PlaceWithinReach(const PixelRect& window, const PixelRect& held,
                           const PixelRect& workArea) {
  if (workArea.empty()) return window;
  PixelRect placed = window;
  // A held part of no size is held by its one pixel.
  const int32_t heldWidth = std::max(held.width, 1), heldHeight = std::max(held.height, 1);
  placed.x = Within(window.x + held.x, heldWidth, workArea.x, workArea.right()) - held.x;
  placed.y = Within(window.y + held.y, heldHeight, workArea.y, workArea.bottom()) - held.y;
  return placed;
}

}  // namespace forms
