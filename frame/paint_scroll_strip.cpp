#include "forms/gdi.h"
#include "frame/frame_tiles.h"
#include "frame/mdl_declarations.h"

namespace mdlDeclarations {

namespace {
constexpr int32_t kTileSide = kScrollStripBlock;
}

void PaintScrollStrip(const FrameParts& parts) {
  parts.pctCont.SetPicture(LoadAppPicture(parts.pctScrool.runtime(), kScrollStripTile));
  const int32_t H = forms::RoundHalfEven(parts.pctScrool.ScaleHeight());
  // The strip's own image is not reset: the tiles go over what it shows. A
  // tile starting exactly at H lies wholly outside and changes nothing.
  for (int32_t y = 0; y <= H; y += kTileSide)
    forms::BitBlt(parts.pctScrool.hDC(), 0, y, kTileSide, kTileSide, parts.pctCont.hDC(), 0, 0,
                  forms::SRCCOPY);
}

}  // namespace mdlDeclarations
