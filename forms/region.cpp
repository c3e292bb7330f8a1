#include "forms/region.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace forms {

Region Region::Rect(const PixelRect& r) {
  Region region;
  if (r.empty()) return region;
  region.top_ = r.y;
  region.spans_.assign(size_t(r.height), Span{r.x, r.right()});
  region.ends_.resize(size_t(r.height));
  for (size_t i = 0; i < region.ends_.size(); ++i) region.ends_[i] = uint32_t(i + 1);
  return region;
}

bool Region::empty() const { return spans_.empty(); }

bool Region::contains(int32_t x, int32_t y) const {
  if (y < top_ || y >= top_ + int32_t(rowCount())) return false;
  for (const Span& s : row(size_t(y - top_)))
    if (x >= s.x0 && x < s.x1) return true;
  return false;
}

PixelRect Region::bounds() const {
  PixelRect box;
  for (size_t i = 0; i < rowCount(); ++i)
    for (const Span& s : row(i)) box = Unite(box, {s.x0, top_ + int32_t(i), s.x1 - s.x0, 1});
  return box;
}

bool Region::rowsEqual(size_t i, size_t j) const {
  const std::span<const Span> a = row(i), b = row(j);
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::vector<PixelRect> Region::rects() const {
  std::vector<PixelRect> out;
  size_t i = 0;
  while (i < rowCount()) {
    size_t j = i + 1;
    while (j < rowCount() && rowsEqual(j, i)) ++j;
    for (const Span& s : row(i))
      out.push_back({s.x0, top_ + int32_t(i), s.x1 - s.x0, int32_t(j - i)});
    i = j;
  }
  return out;
}

void Region::setRow(int32_t y, std::vector<Span> spans) {
  roundRect_.reset();
  // Rare (the program's shapes are made whole): the rows are taken apart,
  // the one changed, and laid back to back again.
  std::vector<std::vector<Span>> rows;
  for (size_t i = 0; i < rowCount(); ++i) rows.emplace_back(row(i).begin(), row(i).end());
  if (rows.empty()) top_ = y;
  if (y < top_) {
    rows.insert(rows.begin(), size_t(top_ - y), {});
    top_ = y;
  }
  if (y >= top_ + int32_t(rows.size())) rows.resize(size_t(y - top_ + 1));
  rows[size_t(y - top_)] = std::move(spans);
  spans_.clear();
  ends_.clear();
  for (const std::vector<Span>& r : rows) {
    spans_.insert(spans_.end(), r.begin(), r.end());
    ends_.push_back(uint32_t(spans_.size()));
  }
}

Region CreateRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return Region::Rect({x1, y1, x2 - x1, y2 - y1});
}

Region CreateRoundRectRgn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ellipseWidth,
                          int32_t ellipseHeight) {
  const Region::RoundRect asked{x1, y1, x2, y2, ellipseWidth, ellipseHeight};
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // GDI leaves the right and bottom edges out of the region.
  const int32_t left = x1, top = y1, right = x2 - 1, bottom = y2 - 1;
  const int32_t ew = std::min(right - left, std::abs(ellipseWidth));
  const int32_t eh = std::min(bottom - top, std::abs(ellipseHeight));
  if (ew < 2 || eh < 2) {
    Region square = CreateRectRgn(left, top, right, bottom);
    square.roundRect_ = asked;
    return square;
  }

  // The inset of each of the eh corner rows, found by walking one quadrant of
  // the ellipse with integer error terms (Zingl's ellipse algorithm): the rows
  // from eh / 2 downwards form the lower corners; the upper corners mirror them.
  std::vector<int32_t> inset(size_t(eh), 0);
  const int64_t a = ew - 1, b = eh - 1;
  const int64_t asq = 8 * a * a, bsq = 8 * b * b;
  int64_t dx = 4 * b * b * (1 - a);
  int64_t dy = 4 * a * a * (1 + (b % 2));
  int64_t err = dx + dy + a * a * (b % 2);
  int32_t x = 0, y = eh / 2;
  while (x <= ew / 2) {
    const int64_t e2 = 2 * err;
    if (e2 >= dx) {
      ++x;
      err += dx += bsq;
    }
    if (e2 <= dy) {
      ++y;
      err += dy += asq;
      if (y < eh) inset[size_t(y)] = x;
    }
  }
  for (int32_t i = 0; i < eh / 2; ++i) inset[size_t(i)] = inset[size_t(b - i)];

  // Every row from top to bottom - 1 is set below, each once: made at its
  // size at once (the shape is made again at every step of an edge drag).
  Region region;
  region.top_ = top;
  region.spans_.resize(size_t(bottom - top));
  region.ends_.resize(size_t(bottom - top));
  auto row = [&](int32_t rowY, int32_t in) {
    const auto i = size_t(rowY - top);
    region.spans_[i] = Region::Span{left + in, right - in};
    region.ends_[i] = uint32_t(i + 1);
  };
  for (int32_t i = 0; i < eh / 2; ++i) row(top + i, inset[size_t(i)]);
  // The middle band runs from the upper corners to the lower ones.
  const int32_t lowerStart = bottom - eh;
  for (int32_t rowY = top + eh / 2; rowY <= lowerStart + eh / 2; ++rowY)
    row(rowY, inset[size_t(eh / 2)]);
  for (int32_t i = eh / 2 + 1; i < eh; ++i) row(lowerStart + i, inset[size_t(i)]);
  region.roundRect_ = asked;
  return region;
}

}  // namespace forms
