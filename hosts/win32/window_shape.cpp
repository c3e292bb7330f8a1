#include "hosts/win32/window_shape.h"

#include <vector>

#include "hosts/win32/windows_api.h"

namespace win32host {

namespace {

// The region as GDI region rectangles, each scaled to device pixels: the
// runtime holds it as y-x banded rectangles, the form RGNDATA takes.
HRGN RegionFromSpans(const forms::Region& shape, const forms::DeviceScale& scale) {
  const std::vector<forms::PixelRect> rects = shape.rects();
  std::vector<unsigned char> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  const forms::PixelRect bounds = scale.toDevice(shape.bounds());
  data->rdh.rcBound = {bounds.x, bounds.y, bounds.right(), bounds.bottom()};
  auto* out = reinterpret_cast<RECT*>(data->Buffer);
  for (const forms::PixelRect& logical : rects) {
    const forms::PixelRect r = scale.toDevice(logical);
    *out++ = {r.x, r.y, r.right(), r.bottom()};
  }
  return ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

}  // namespace

void ApplyWindowShape(HWND window, const forms::Region& shape, const forms::DeviceScale& scale) {
  if (shape.empty()) {
    SetWindowRgn(window, nullptr, TRUE);
    return;
  }
  // A rounded rectangle is GDI's own, made as the program names it; the
  // runtime's rasterisation of it (for hit testing and the other hosts) is
  // held equal to GDI's by the region oracle. At a device scale the 96-dpi
  // shape is scaled exactly, as the frame's pixels are.
  const auto& round = shape.roundRect();
  HRGN region = round && scale.identity()
                    ? CreateRoundRectRgn(round->x1, round->y1, round->x2, round->y2,
                                         round->ellipseWidth, round->ellipseHeight)
                    : RegionFromSpans(shape, scale);
  // A region that cannot be made leaves the window rectangular until the next shape.
  SetWindowRgn(window, region, TRUE);
}

}  // namespace win32host
