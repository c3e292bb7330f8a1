// The window's shape: the runtime's region handed to SetWindowRgn.
//
// Provides: any region the runtime makes, as GDI region rectangles
// (ExtCreateRegion), and the removal of the shape.
// Lacks: nothing; the rounded rectangle itself is the runtime's, rasterised
// as GDI's CreateRoundRectRgn does (tests/e2e/wine holds the two together).
#pragma once

#include "forms/region.h"

struct HWND__;

namespace win32host {

// Makes `shape` (window pixels) the window's visible area; an empty region
// removes the shape. The window owns the GDI region from then on.
void ApplyWindowShape(HWND__* window, const forms::Region& shape);

}  // namespace win32host
