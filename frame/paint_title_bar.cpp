#include <string_view>

#include "forms/gdi.h"
#include "frame/look_tiles.h"
#include "frame/mdl_declarations.h"

namespace mdlDeclarations {

namespace {

constexpr LookTiles kActiveTitle{"\\skin\\tl_a.bmp", "\\skin\\top_a.bmp", "\\skin\\tr_a.bmp"};
constexpr LookTiles kPassiveTitle{"\\skin\\tl_p.bmp", "\\skin\\top_p.bmp", "\\skin\\tr_p.bmp"};

// The block copied from the tile buffer; it is also the left corner's visible width.
constexpr int32_t kBlockWidth = 6;
constexpr int32_t kBlockHeight = 24;

}  // namespace

void PaintTitleBar(const FrameParts& parts, bool Active) {
  const LookTiles& tiles = Active ? kActiveTitle : kPassiveTitle;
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
