// A 32-bit pixel buffer: decoded bitmaps, persistent images, the composite.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "forms/color.h"
#include "forms/units.h"

namespace forms {

class Image {
 public:
  Image() = default;
  Image(int32_t width, int32_t height, Pixel fill = Rgb(0, 0, 0));

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }

  // Pixels from one row to the next; equal to the width for an image made at
  // its size, larger once a resize or reset has kept wider storage.
  int32_t stride() const { return stride_; }
  Pixel at(int32_t x, int32_t y) const { return pixels_[size_t(y) * size_t(stride_) + size_t(x)]; }
  void set(int32_t x, int32_t y, Pixel p) { pixels_[size_t(y) * size_t(stride_) + size_t(x)] = p; }
  Pixel* row(int32_t y) { return pixels_.data() + size_t(y) * size_t(stride_); }
  const Pixel* row(int32_t y) const { return pixels_.data() + size_t(y) * size_t(stride_); }
  // The rows back to back, each stride() pixels long (an image reshaped
  // smaller keeps storage past its last row).
  const std::vector<Pixel>& pixels() const { return pixels_; }
  std::vector<Pixel>& pixels() { return pixels_; }

  void fill(const PixelRect& area, Pixel p);
  // Copies a w x h block from (sx, sy) of source to (x, y) of this image, clipped
  // to this image. Source pixels outside the source read as `outside`.
  void copyFrom(const Image& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x,
                int32_t y, Pixel outside);
  // Grows or shrinks to the new size, keeping the pixels that still fit at the
  // top-left and filling the rest. The storage is kept: within the widest
  // size the image has had, no pixel moves.
  void resize(int32_t width, int32_t height, Pixel fill);
  // Becomes a width x height image of one colour, like Image(width, height,
  // fill) but in the storage it already has.
  void reset(int32_t width, int32_t height, Pixel fill);
  // Becomes a width x height image whose pixels are whatever its storage
  // holds: for a buffer that is about to be written whole. Storage only grows.
  void reshape(int32_t width, int32_t height);

  // The same size and the same pixels, whatever the storage.
  friend bool operator==(const Image& a, const Image& b);

 private:
  // Storage is kept when the image shrinks and grows geometrically, so an
  // image that changes size at every step of a drag (the composite, a frame
  // bar) allocates and moves its rows only now and then.
  static size_t Grown(size_t needed, size_t had) { return std::max(needed, had + had / 2); }

  int32_t width_ = 0, height_ = 0, stride_ = 0;
  std::vector<Pixel> pixels_;
};

// A loaded picture: immutable once decoded, shared by whoever shows it.
using Picture = std::shared_ptr<const Image>;

}  // namespace forms
