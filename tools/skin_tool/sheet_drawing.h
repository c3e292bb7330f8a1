// Drawing on the tool's sheets: labels in the platform's font, outlines,
// windows cut to their shape, and the nearest-neighbour enlargement.
#pragma once

#include <string>

#include "forms/image.h"
#include "forms/region.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

inline constexpr forms::Pixel kSheetBackground = 0xFFFFFFFFu;
inline constexpr forms::Pixel kLabelColour = 0xFF000000u;

// The labels' font: the caption's face at a small size.
forms::Font LabelFont();

// Draws text with its top-left at (x, y), clipped to `clip`.
void DrawLabel(SkinPlatform& platform, forms::Image& sheet, const forms::PixelRect& clip,
               const std::string& text);

// Copies `area` of `window` to (x, y) of the sheet; pixels outside `shape`
// (when it is not empty) keep the sheet's colour, as the desktop would show.
void PasteWindow(forms::Image& sheet, int32_t x, int32_t y, const forms::Image& window,
                 const forms::PixelRect& area, const forms::Region& shape);

void DrawOutline(forms::Image& image, const forms::PixelRect& r, forms::Pixel colour);

// Every pixel becomes a scale x scale block.
forms::Image Enlarge(const forms::Image& image, int scale);

}  // namespace skintool
