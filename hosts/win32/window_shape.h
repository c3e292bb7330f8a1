// The window's shape handed to SetWindowRgn.
//
// Provides: a rounded rectangle built by GDI's CreateRoundRectRgn from the
// figures the program gave, any other region as GDI region rectangles
// (ExtCreateRegion) from the runtime's spans, and the removal of the shape.
// Lacks: nothing; tests/e2e/wine holds GDI's rounded rectangle and the
// runtime's rasterisation of it (the other hosts' shape) together.
#pragma once

#include "forms/region.h"

struct HWND__;

namespace win32host {

// Makes `shape` (window pixels) the window's visible area; an empty region
// removes the shape. The window owns the GDI region from then on.
void ApplyWindowShape(HWND__* window, const forms::Region& shape);

}  // namespace win32host
