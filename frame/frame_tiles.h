// The tiles each frame piece is composed from and the block its painter
// copies of each: the painters draw by these, and the skin tool checks a
// skin's files against them, so the two cannot disagree.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/look_tiles.h"

namespace mdlDeclarations {

struct BarTiles {
  LookTiles active, passive;
  // The block copied of the middle tile and of the right corner. The middle
  // run starts at x = blockWidth, so that many left columns of the left
  // corner stay visible.
  int32_t blockWidth, blockHeight;
};

// 6 x 24 blocks: the tiles cover rows 0 to 23 of the 25-pixel bar.
inline constexpr BarTiles kTitleBarTiles{
    {"\\skin\\tl_a.bmp", "\\skin\\top_a.bmp", "\\skin\\tr_a.bmp"},
    {"\\skin\\tl_p.bmp", "\\skin\\top_p.bmp", "\\skin\\tr_p.bmp"},
    6,
    24};

inline constexpr BarTiles kBottomBarTiles{
    {"\\skin\\bl_a.bmp", "\\skin\\bot_a.bmp", "\\skin\\br_a.bmp"},
    {"\\skin\\bl_p.bmp", "\\skin\\bot_p.bmp", "\\skin\\br_p.bmp"},
    7,
    7};

// The right-hand strip has one look and no corners: one square block, repeated downwards.
inline constexpr std::string_view kScrollStripTile = "\\skin\\scrool.bmp";
inline constexpr int32_t kScrollStripBlock = 15;

}  // namespace mdlDeclarations
