#include <string_view>

#include "forms/gdi.h"
#include "frame/frame_tiles.h"
#include "frame/mdl_declarations.h"

namespace mdlDeclarations {

namespace {

// 7 x 7 blocks; also the left corner's visible width.
constexpr int32_t kBlockSide = kBottomBarTiles.blockWidth;

}  // namespace

void PaintBottomBar(const FrameParts& parts, bool Active) {
  const LookTiles& tiles = Active ? kBottomBarTiles.active : kBottomBarTiles.passive;
  forms::Runtime& runtime = parts.pctBottom.runtime();

  parts.pctBottom.SetPicture(LoadAppPicture(runtime, tiles.leftCorner));

  // The bar's outer Width, in the main window's measure (pixels); the bar has no border.
  const int32_t W = forms::RoundHalfEven(parts.pctBottom.Width());
  parts.pctCont.SetPicture(LoadAppPicture(runtime, tiles.middle));
  // The run goes on to the bar's right edge; the tile that straddles it is clipped.
  for (int32_t x = kBlockSide; x < W; x += kBlockSide)
    forms::BitBlt(parts.pctBottom.hDC(), x, 0, kBlockSide, kBlockSide, parts.pctCont.hDC(), 0, 0,
                  forms::SRCCOPY);

  parts.pctCont.SetPicture(LoadAppPicture(runtime, tiles.rightCorner));
  forms::BitBlt(parts.pctBottom.hDC(), W - kBlockSide, 0, kBlockSide, kBlockSide,
                parts.pctCont.hDC(), 0, 0, forms::SRCCOPY);
}

}  // namespace mdlDeclarations
