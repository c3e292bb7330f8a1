#include "forms/image.h"

#include <algorithm>
#include <cstring>

namespace forms {

namespace {

// One row of `n` pixels. The frame's tiles are 6, 7 and 15 pixels wide and
// copied hundreds of times per paint: rows that short are copied as two
// overlapping 16- or 32-byte blocks, with no call and no loop.
inline void CopyRow(Pixel* out, const Pixel* in, int32_t n) {
  if (n >= 4 && n <= 8) {
    std::memcpy(out, in, 16);
    std::memcpy(out + n - 4, in + n - 4, 16);
  } else if (n > 8 && n <= 16) {
    std::memcpy(out, in, 32);
    std::memcpy(out + n - 8, in + n - 8, 32);
  } else if (n < 4) {
    for (int32_t i = 0; i < n; ++i) out[i] = in[i];
  } else {
    std::memcpy(out, in, size_t(n) * sizeof(Pixel));
  }
}

// One row of `n` pixels of one colour. A reset fills whole frame bars
// (3840 x 25 pixels at the widest): a few pixels are set one by one, then
// the filled part is copied onto the rest in doubling blocks.
inline void FillRow(Pixel* out, int32_t n, Pixel p) {
  constexpr int32_t kSeed = 16;
  if (n <= kSeed) {
    for (int32_t i = 0; i < n; ++i) out[i] = p;
    return;
  }
  for (int32_t i = 0; i < kSeed; ++i) out[i] = p;
  for (int32_t done = kSeed; done < n;) {
    const int32_t now = std::min(done, n - done);
    std::memcpy(out + done, out, size_t(now) * sizeof(Pixel));
    done += now;
  }
}

}  // namespace

Image::Image(int32_t width, int32_t height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      pixels_(size_t(width_) * size_t(height_), fill) {}

bool operator==(const Image& a, const Image& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  for (int32_t y = 0; y < a.height_; ++y)
    if (!std::equal(a.row(y), a.row(y) + a.width_, b.row(y))) return false;
  return true;
}

void Image::fill(const PixelRect& area, Pixel p) {
  const PixelRect r = Intersect(area, bounds());
  for (int32_t y = r.y; y < r.bottom(); ++y) FillRow(row(y) + r.x, r.width, p);
}

void Image::copyFrom(const Image& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x,
                     int32_t y, Pixel outside) {
  // Clip the destination block; keep the source offsets in step with it.
  const PixelRect dst = Intersect({x, y, w, h}, bounds());
  if (dst.empty()) return;
  // The destination columns whose source column lies inside the source.
  const int32_t inStart = std::clamp(x - sx, dst.x, dst.right());
  const int32_t inEnd = std::clamp(x - sx + source.width(), inStart, dst.right());
  const int32_t inWidth = inEnd - inStart;
  const int32_t firstSrcY = sy + (dst.y - y), lastSrcY = sy + (dst.bottom() - 1 - y);
  if (inStart == dst.x && inEnd == dst.right() && firstSrcY >= 0 && lastSrcY < source.height()) {
    // The usual block, wholly inside the source: rows copied, nothing filled.
    const Pixel* in = source.row(firstSrcY) + (sx + (dst.x - x));
    Pixel* out = row(dst.y) + dst.x;
    const size_t inStride = size_t(source.stride_), outStride = size_t(stride_);
    for (int32_t n = dst.height; n > 0; --n, in += inStride, out += outStride)
      CopyRow(out, in, inWidth);
    return;
  }
  for (int32_t dy = dst.y; dy < dst.bottom(); ++dy) {
    const int32_t srcY = sy + (dy - y);
    Pixel* out = row(dy);
    if (srcY < 0 || srcY >= source.height() || inWidth == 0) {
      std::fill(out + dst.x, out + dst.right(), outside);
      continue;
    }
    std::fill(out + dst.x, out + inStart, outside);
    CopyRow(out + inStart, source.row(srcY) + (sx + (inStart - x)), inWidth);
    std::fill(out + inEnd, out + dst.right(), outside);
  }
}

void Image::resize(int32_t width, int32_t height, Pixel fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  const int32_t keptRows = std::min(height, height_);
  if (width > stride_) {
    // Wider than the storage: new rows, the kept pixels copied across.
    const int32_t stride = int32_t(Grown(size_t(width), size_t(stride_)));
    std::vector<Pixel> wider;
    wider.reserve(Grown(size_t(stride) * size_t(height), pixels_.capacity()));
    wider.resize(size_t(stride) * size_t(height), fill);
    for (int32_t y = 0; y < keptRows; ++y)
      std::copy_n(row(y), width_, wider.data() + size_t(y) * size_t(stride));
    pixels_ = std::move(wider);
    stride_ = stride;
  } else {
    const size_t n = size_t(stride_) * size_t(height);
    if (n > pixels_.capacity()) pixels_.reserve(Grown(n, pixels_.capacity()));
    pixels_.resize(n, fill);
    // Columns gained in the rows kept; the rows gained are filled below.
    if (width > width_)
      for (int32_t y = 0; y < keptRows; ++y) std::fill(row(y) + width_, row(y) + width, fill);
  }
  for (int32_t y = keptRows; y < height; ++y) FillRow(row(y), width, fill);
  width_ = width;
  height_ = height;
}

void Image::reset(int32_t width, int32_t height, Pixel fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > stride_) stride_ = width;
  const size_t n = size_t(stride_) * size_t(height);
  if (n > pixels_.capacity()) pixels_.reserve(Grown(n, pixels_.capacity()));
  pixels_.resize(n);
  width_ = width;
  height_ = height;
  for (int32_t y = 0; y < height_; ++y) FillRow(row(y), width_, fill);
}

void Image::reshape(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const size_t n = size_t(width) * size_t(height);
  if (n > pixels_.size()) {
    if (n > pixels_.capacity()) pixels_.reserve(Grown(n, pixels_.capacity()));
    pixels_.resize(n);
  }
  width_ = width;
  height_ = height;
  stride_ = width;
}

}  // namespace forms
