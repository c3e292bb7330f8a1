#include "forms/image.h"

#include <algorithm>

namespace forms {

Image::Image(int32_t width, int32_t height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), fill) {}

void Image::fill(const PixelRect& area, Pixel p) {
  const PixelRect r = Intersect(area, bounds());
  for (int32_t y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.width, p);
}

void Image::copyFrom(const Image& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x,
                     int32_t y, Pixel outside) {
  // Clip the destination block; keep the source offsets in step with it.
  const PixelRect dst = Intersect({x, y, w, h}, bounds());
  if (dst.empty()) return;
  // The destination columns whose source column lies inside the source.
  const int32_t inStart = std::clamp(x - sx, dst.x, dst.right());
  const int32_t inEnd = std::clamp(x - sx + source.width(), inStart, dst.right());
  for (int32_t dy = dst.y; dy < dst.bottom(); ++dy) {
    const int32_t srcY = sy + (dy - y);
    Pixel* out = row(dy);
    if (srcY < 0 || srcY >= source.height() || inStart == inEnd) {
      std::fill(out + dst.x, out + dst.right(), outside);
      continue;
    }
    std::fill(out + dst.x, out + inStart, outside);
    std::copy_n(source.row(srcY) + (sx + (inStart - x)), inEnd - inStart, out + inStart);
    std::fill(out + inEnd, out + dst.right(), outside);
  }
}

void Image::resize(int32_t width, int32_t height, Pixel fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  Image grown(width, height, fill);
  grown.copyFrom(*this, 0, 0, std::min(width, width_), std::min(height, height_), 0, 0, fill);
  *this = std::move(grown);
}

}  // namespace forms
