// Window shapes as rows of pixel spans, and the GDI region calls that make them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "forms/units.h"

namespace forms {

// A set of pixels, kept row by row as sorted, disjoint half-open spans.
class Region {
 public:
  struct Span {
    int32_t x0, x1;  // [x0, x1)
    friend bool operator==(const Span&, const Span&) = default;
  };

  // How a region was made when it is GDI's rounded rectangle: a platform
  // with GDI builds its own from these figures, the others take the spans.
  struct RoundRect {
    int32_t x1, y1, x2, y2, ellipseWidth, ellipseHeight;
    friend bool operator==(const RoundRect&, const RoundRect&) = default;
  };

  Region() = default;
  static Region Rect(const PixelRect& r);

  bool empty() const;
  bool contains(int32_t x, int32_t y) const;
  // First row held; row(i) is the row top() + i.
  int32_t top() const { return top_; }
  size_t rowCount() const { return ends_.size(); }
  std::span<const Span> row(size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {spans_.data() + begin, ends_[i] - begin};
  }
  PixelRect bounds() const;
  // The region as y-x banded rectangles, rows with equal spans merged
  // (the form a window system takes a shape in).
  std::vector<PixelRect> rects() const;

  // The figures it was made from, when CreateRoundRectRgn made it and no
  // row was set since.
  const std::optional<RoundRect>& roundRect() const { return roundRect_; }

  void setRow(int32_t y, std::vector<Span> spans);

  // Two regions are equal when they hold the same pixels, however made.
  friend bool operator==(const Region& a, const Region& b) {
    return a.top_ == b.top_ && a.ends_ == b.ends_ && a.spans_ == b.spans_;
  }

 private:
  friend Region CreateRoundRectRgn(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
  bool rowsEqual(size_t i, size_t j) const;

  int32_t top_ = 0;
  // Every row's spans back to back, and where each row ends in them: one
  // allocation for the whole shape, which an edge drag makes at every step
  // (a window of 256 rows took 256 allocations as a vector per row).
  std::vector<Span> spans_;
  std::vector<uint32_t> ends_;
  std::optional<RoundRect> roundRect_;
};

// GDI's rounded rectangle: the rectangle (x1, y1)-(x2, y2) with x2 and y2
// outside it, corners rounded by an ellipse of the given width and height,
// rasterised pixel for pixel as GDI does.
Region CreateRoundRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipseWidth,
                          int32_t ellipseHeight);
Region CreateRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace forms
