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
  for (int32_t dy = dst.y; dy < dst.bottom(); ++dy) {
    const int32_t srcY = sy + (dy - y);
    Pixel* out = row(dy);
    for (int32_t dx = dst.x; dx < dst.right(); ++dx) {
      const int32_t srcX = sx + (dx - x);
      const bool inside = srcX >= 0 && srcY >= 0 && srcX < source.width() && srcY < source.height();
      out[dx] = inside ? source.at(srcX, srcY) : outside;
    }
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
