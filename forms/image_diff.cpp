#include "forms/image_diff.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace forms {

namespace {

// Rows are compared in runs of this many pixels: wide enough that memcmp
// does the work, narrow enough that a change at one end of a bar does not
// take the whole bar with it.
constexpr int32_t kChunk = 64;

// What differs within one column run, in block pixels.
struct ChunkChange {
  int32_t left = std::numeric_limits<int32_t>::max(), right = -1;  // columns, right inclusive
  int32_t top = std::numeric_limits<int32_t>::max(), bottom = -1;  // rows, bottom inclusive
  bool any() const { return bottom >= 0; }
};

}  // namespace

void CopyDifferences(const Image& source, Image& target, int32_t x, int32_t y,
                     DirtyRects& changed) {
  CopyDifferences(source, source.bounds(), target, x, y, changed);
}

void CopyDifferences(const Image& source, const PixelRect& area, Image& target, int32_t x,
                     int32_t y, DirtyRects& changed) {
  // The part of the area inside the source, then inside the target.
  const PixelRect from = Intersect(area, source.bounds());
  x += from.x - area.x;
  y += from.y - area.y;
  const PixelRect block = Intersect({x, y, from.width, from.height}, target.bounds());
  if (block.empty()) return;
  // Where the kept block starts in the source.
  const int32_t sx = from.x + (block.x - x), sy = from.y + (block.y - y);
  const int32_t chunks = (block.width + kChunk - 1) / kChunk;
  std::vector<ChunkChange> found(static_cast<size_t>(chunks));
  for (int32_t row = 0; row < block.height; ++row) {
    const Pixel* in = source.row(sy + row) + sx;
    const Pixel* had = target.row(block.y + row) + block.x;
    for (int32_t c = 0; c < chunks; ++c) {
      const int32_t begin = c * kChunk, end = std::min(begin + kChunk, block.width);
      if (std::memcmp(in + begin, had + begin, size_t(end - begin) * sizeof(Pixel)) == 0) continue;
      // The exact columns, so that a small change is presented as small as it is.
      int32_t first = begin, last = end - 1;
      while (in[first] == had[first]) ++first;
      while (in[last] == had[last]) --last;
      ChunkChange& ch = found[size_t(c)];
      ch.left = std::min(ch.left, first);
      ch.right = std::max(ch.right, last);
      ch.top = std::min(ch.top, row);
      ch.bottom = row;
    }
  }
  // Neighbouring changed runs make one rectangle; each is copied and named.
  for (int32_t c = 0; c < chunks;) {
    if (!found[size_t(c)].any()) {
      ++c;
      continue;
    }
    ChunkChange span = found[size_t(c)];
    for (++c; c < chunks && found[size_t(c)].any(); ++c) {
      const ChunkChange& next = found[size_t(c)];
      span.right = next.right;
      span.top = std::min(span.top, next.top);
      span.bottom = std::max(span.bottom, next.bottom);
    }
    const PixelRect r{span.left, span.top, span.right - span.left + 1, span.bottom - span.top + 1};
    target.copyFrom(source, sx + r.x, sy + r.y, r.width, r.height, block.x + r.x, block.y + r.y, 0);
    changed.add({block.x + r.x, block.y + r.y, r.width, r.height});
  }
}

}  // namespace forms
