// What a recomposition changed. An edge step repaints the whole title bar
// and bottom bar from their tiles, yet most of their pixels come out as they
// were: only the right end, the caption and the buttons move. Presenting
// only the pixels that differ spares the host copying and sending the rest.
#pragma once

#include <cstdint>

#include "forms/dirty_rects.h"
#include "forms/image.h"

namespace forms {

// Copies `source` (its whole width x height) into `target` at (x, y), and
// adds to `changed` rectangles (in target pixels) that hold every pixel it
// changed there. Parts of the block outside `target` are dropped.
void CopyDifferences(const Image& source, Image& target, int32_t x, int32_t y, DirtyRects& changed);
// The same for the part `area` of `source`, whose top-left goes to (x, y).
void CopyDifferences(const Image& source, const PixelRect& area, Image& target, int32_t x,
                     int32_t y, DirtyRects& changed);

}  // namespace forms
