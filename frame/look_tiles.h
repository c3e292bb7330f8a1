// The three bitmaps a frame bar is composed from, in one look.
#pragma once

#include <string_view>

namespace mdlDeclarations {

struct LookTiles {
  std::string_view leftCorner;   // set as the bar's own picture
  std::string_view middle;       // copied side by side along the bar
  std::string_view rightCorner;  // copied last, at the bar's right end
};

}  // namespace mdlDeclarations
