// Twips and pixels.
//
// Window geometry is kept in twips (1/1440 inch) as single-precision values,
// exactly as the program sets it; what reaches the screen is whole pixels.
// The one conversion rule: a twips value becomes pixels by dividing by the
// screen's twips-per-pixel factor and rounding to the nearest integer, halves
// to even. Two settings that give the same whole pixels are the same size.
#pragma once

#include <cmath>
#include <cstdint>

namespace forms {

// Inner measure of a form or picture area: what its ScaleWidth, the places of
// its children and the X, Y of its mouse events are expressed in.
enum class ScaleMode : int16_t { Twips = 1, Pixels = 3 };

// Nearest integer, halves to even (the rounding of a Single converted to a Long).
inline int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

inline int32_t TwipsToWholePixels(float twips, float twipsPerPixel) {
  return RoundHalfEven(static_cast<double>(twips) / twipsPerPixel);
}

struct PixelRect {
  int32_t x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  int32_t right() const { return x + width; }
  int32_t bottom() const { return y + height; }
  bool contains(int32_t px, int32_t py) const {
    return px >= x && py >= y && px < right() && py < bottom();
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Inline: a frame bar's paint clips and unites a rectangle for each of its
// hundreds of blits.
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int32_t x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
  const int32_t x1 = a.right() < b.right() ? a.right() : b.right();
  const int32_t y1 = a.bottom() < b.bottom() ? a.bottom() : b.bottom();
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// An empty side is ignored.
inline PixelRect Unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int32_t x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  const int32_t x1 = a.right() > b.right() ? a.right() : b.right();
  const int32_t y1 = a.bottom() > b.bottom() ? a.bottom() : b.bottom();
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace forms
