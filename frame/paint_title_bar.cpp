#include <string_view>

#include "forms/gdi.h"
#include "frame/frame_tiles.h"
#include "frame/mdl_declarations.h"

namespace mdlDeclarations {

namespace {

// The block copied from the tile buffer; it is also the left corner's visible width.
constexpr int32_t kBlockWidth = kTitleBarTiles.blockWidth;
constexpr int32_t kBlockHeight = kTitleBarTiles.blockHeight;

}  // namespace

void PaintTitleBar(const FrameParts& parts, bool Active) {
  const LookTiles& tiles = Active ? kTitleBarTiles.active : kTitleBarTiles.passive;
  forms::Runtime& runtime = parts.pctTitle.runtime();

  // Setting the picture wipes the earlier composition: no trace of the other look stays.
  parts.pctTitle.SetPicture(LoadAppPicture(runtime, tiles.leftCorner));

  parts.pctCont.SetPicture(LoadAppPicture(runtime, tiles.middle));
  const int32_t W = forms::RoundHalfEven(parts.pctTitle.ScaleWidth());
  const int32_t lastTileX = W - kBlockWidth;  // the bound is read once, before the first tile
  for (int32_t x = kBlockWidth; x <= lastTileX; x += kBlockWidth)
    forms::BitBlt(parts.pctTitle.hDC(), x, 0, kBlockWidth, kBlockHeight, parts.pctCont.hDC(), 0, 0,
                  forms::SRCCOPY);

  // Drawn last, so it covers the last middle tile where they overlap.
  parts.pctCont.SetPicture(LoadAppPicture(runtime, tiles.rightCorner));
  forms::BitBlt(parts.pctTitle.hDC(), W - kBlockWidth, 0, kBlockWidth, kBlockHeight,
                parts.pctCont.hDC(), 0, 0, forms::SRCCOPY);
}

}  // namespace mdlDeclarations
