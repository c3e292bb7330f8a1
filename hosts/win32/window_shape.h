// The window's shape handed to SetWindowRgn.
//
// Provides: a rounded rectangle built by GDI's CreateRoundRectRgn from the
// figures the program gave, any other region as GDI region rectangles
// (ExtCreateRegion) from the runtime's spans, and the removal of the shape.
// Lacks: nothing; tests/e2e/wine holds GDI's rounded rectangle and the
// runtime's rasterisation of it (the other hosts' shape) together.
#pragma once

#include "forms/device_scale.h"
#include "forms/region.h"

struct HWND__;

namespace win32host {

// Makes `shape` (logical window pixels) the window's visible area, each of
// its rectangles scaled to the device's pixels as the frame is; an empty
// region removes the shape. The window owns the GDI region from then on.
void ApplyWindowShape(HWND__* window, const forms::Region& shape, const forms::DeviceScale& scale);

}  // namespace win32host
