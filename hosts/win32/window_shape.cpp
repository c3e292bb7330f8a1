#include "hosts/win32/window_shape.h"

#include <vector>

#include "hosts/win32/windows_api.h"

namespace win32host {

void ApplyWindowShape(HWND window, const forms::Region& shape) {
  if (shape.empty()) {
    SetWindowRgn(window, nullptr, TRUE);
    return;
  }
  // The runtime already holds the shape as y-x banded rectangles, the form
  // RGNDATA takes; its rasterisation of CreateRoundRectRgn equals GDI's (the
  // region oracle test holds the two against each other).
  const std::vector<forms::PixelRect> rects = shape.rects();
  std::vector<unsigned char> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  const forms::PixelRect bounds = shape.bounds();
  data->rdh.rcBound = {bounds.x, bounds.y, bounds.right(), bounds.bottom()};
  auto* out = reinterpret_cast<RECT*>(data->Buffer);
  for (const forms::PixelRect& r : rects) *out++ = {r.x, r.y, r.right(), r.bottom()};
  // A region that cannot be made leaves the window rectangular until the next shape.
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
  SetWindowRgn(window, region, TRUE);
}

}  // namespace win32host
