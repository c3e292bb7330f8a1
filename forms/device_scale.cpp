#include "forms/device_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "forms/image.h"

namespace forms {

namespace {
constexpr double kSmallestFactor = 0.25, kLargestFactor = 8.0;
// Keeps products and quotients that are whole in exact arithmetic whole
// (a factor such as 1.1 has no exact binary form).
constexpr double kSlack = 1e-9;
}  // namespace

DeviceScale::DeviceScale(double factor)
    : factor_(factor >= kSmallestFactor && factor <= kLargestFactor ? factor : 1.0) {}

// Device pixel d shows logical pixel floor(d / f); the first device pixel of
// logical pixel l is then the least d with d >= l * f. A window of w logical
// pixels is ceil(w * f) device pixels wide, never less than the platform's
// own rounding of w * f, so no device pixel of the window is left unpainted.
int32_t DeviceScale::toDevice(int32_t logical) const {
  if (identity()) return logical;
  return int32_t(std::ceil(double(logical) * factor_ - kSlack));
}

int32_t DeviceScale::toLogical(int32_t device) const {
  if (identity()) return device;
  return int32_t(std::floor(double(device) / factor_ + kSlack));
}

PixelRect DeviceScale::toDevice(const PixelRect& logical) const {
  if (logical.empty()) return {};
  const int32_t x = toDevice(logical.x), y = toDevice(logical.y);
  return {x, y, toDevice(logical.right()) - x, toDevice(logical.bottom()) - y};
}

void CopyScaled(Image& target, const PixelRect& area, const Image& source, int32_t x, int32_t y,
                const DeviceScale& scale, Pixel outside, int32_t targetX, int32_t targetY) {
  const PixelRect dst = Intersect(area, target.bounds());
  if (dst.empty()) return;
  // The source column of every destination column, worked out once.
  std::vector<int32_t> columns(size_t(dst.width));
  for (int32_t i = 0; i < dst.width; ++i)
    columns[size_t(i)] = scale.toLogical(targetX + dst.x + i) - x;
  for (int32_t dy = dst.y; dy < dst.bottom(); ++dy) {
    const int32_t sy = scale.toLogical(targetY + dy) - y;
    Pixel* out = target.row(dy) + dst.x;
    if (sy < 0 || sy >= source.height()) {
      std::fill_n(out, dst.width, outside);
      continue;
    }
    const Pixel* in = source.row(sy);
    for (int32_t i = 0; i < dst.width; ++i) {
      const int32_t sx = columns[size_t(i)];
      out[i] = sx >= 0 && sx < source.width() ? in[sx] : outside;
    }
  }
}

}  // namespace forms
