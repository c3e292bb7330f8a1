// tesk-skin-tool map: the window with a skin's own tiles, every tile's place outlined
// and named. The places are read off the program's own composite: the frame
// tiles are handed to it as coded pictures (file_uses.h), so each pixel says
// which file and which of its pixels landed there.
#pragma once

#include <string>
#include <vector>

#include "forms/image.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

// One copy of a tile as the painters placed it, in window pixels.
struct TileCopy {
  std::string file;          // relative, "skin/top_a.bmp"
  forms::PixelRect shown;    // its visible part
  int32_t originX, originY;  // where its top-left pixel went (maybe covered)
};

// Every copy of every frame tile in the active look of the window at its
// start-up size, with the skin in `folder`.
std::vector<TileCopy> TileCopies(SkinPlatform& platform, const std::string& folder);

// The map drawn with the skin in `folder` (the command's DIR, or the default
// skin beside the tool); 0 written, 1 not.
int WriteMap(SkinPlatform& platform, const std::string& folder, const std::string& out, int scale);

}  // namespace skintool
