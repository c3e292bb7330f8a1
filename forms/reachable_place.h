// Where a window goes so that the user can still take hold of it: the part
// it is held by (its title bar) inside the work area. Used at start-up, on a
// restore and when the screens change; the size is never touched.
#pragma once

#include "forms/units.h"

namespace forms {

// The window `window` (screen pixels) moved the least that puts `held` (a
// rectangle in window pixels, the part the window is held by) inside
// `workArea`, on each axis on its own. Where `held` is larger than the work
// area on an axis, its start goes to the work area's start: the left end of
// a title bar (the icon, the caption's start) and its top stay in reach, and
// the rest can be dragged in. An empty work area (no screen at all) moves
// nothing.
PixelRect PlaceWithinReach(const PixelRect& window, const PixelRect& held,
                           const PixelRect& workArea);

}  // namespace forms
