// Logical pixels shown on a screen of another density.
//
// The core lays out, sizes and hit-tests in logical pixels (96 per inch,
// 15 twips each); a host whose screen has more device pixels per logical
// one has the composite made at its density. A device pixel shows the
// logical pixel its centre falls in (nearest neighbour: a skin is pixel
// art), so at a whole factor every logical pixel becomes an exact square of
// device pixels, and at a fractional one each becomes one or two device
// pixels across, never a blend.
#pragma once

#include <cstdint>

#include "forms/color.h"
#include "forms/units.h"

namespace forms {

class Image;

class DeviceScale {
 public:
  // A factor outside the sane range (or not a number) is taken as 1.
  explicit DeviceScale(double factor = 1.0);

  double factor() const { return factor_; }
  bool identity() const { return factor_ == 1.0; }
  // The first device pixel of a logical one; for an extent's end, the end.
  int32_t toDevice(int32_t logical) const;
  // The logical pixel a device pixel shows.
  int32_t toLogical(int32_t device) const;
  // The device pixels that show the logical rectangle.
  PixelRect toDevice(const PixelRect& logical) const;

 private:
  double factor_;
};

// Fills the rectangle `area` of `target` from `source`, whose top-left lies
// at logical (x, y): each device pixel takes the source pixel of the logical
// pixel it shows, or `outside` beyond the source. Pixel (0, 0) of `target`
// is device pixel (targetX, targetY).
void CopyScaled(Image& target, const PixelRect& area, const Image& source, int32_t x, int32_t y,
                const DeviceScale& scale, Pixel outside, int32_t targetX = 0, int32_t targetY = 0);

}  // namespace forms
