#include "forms/dirty_rects.h"

#include <cstddef>
#include <cstdint>

namespace forms {

namespace {

// More rectangles than this cost more in bookkeeping than they save.
constexpr size_t kMostRects = 8;

int64_t Area(const PixelRect& r) { return int64_t(r.width) * int64_t(r.height); }

}  // namespace

void DirtyRects::add(const PixelRect& area) {
  if (area.empty()) return;
  PixelRect joined = area;
  // Fold in every rectangle the new one joins cheaply; a fold can make the
  // result join others, so look again until nothing changes.
  for (bool folded = true; folded;) {
    folded = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      const PixelRect box = Unite(*it, joined);
      if (Area(box) > Area(*it) + Area(joined)) continue;
      joined = box;
      rects_.erase(it);
      folded = true;
      break;
    }
  }
  rects_.push_back(joined);
  if (rects_.size() <= kMostRects) return;
  // One too many: the two whose box wastes the least become one. Uniting
  // them all would make a box of the window from a caption and a corner.
  size_t bestA = 0, bestB = 1;
  int64_t bestWaste = INT64_MAX;
  for (size_t a = 0; a < rects_.size(); ++a)
    for (size_t b = a + 1; b < rects_.size(); ++b) {
      const int64_t waste = Area(Unite(rects_[a], rects_[b])) - Area(rects_[a]) - Area(rects_[b]);
      if (waste < bestWaste) {
        bestWaste = waste;
        bestA = a;
        bestB = b;
      }
    }
  rects_[bestA] = Unite(rects_[bestA], rects_[bestB]);
  rects_.erase(rects_.begin() + std::ptrdiff_t(bestB));
}

void DirtyRects::add(const DirtyRects& other) {
  for (const PixelRect& r : other.rects_) add(r);
}

void DirtyRects::clip(const PixelRect& bounds) {
  std::vector<PixelRect> kept;
  for (const PixelRect& r : rects_) {
    const PixelRect c = Intersect(r, bounds);
    if (!c.empty()) kept.push_back(c);
  }
  rects_ = std::move(kept);
}

}  // namespace forms
