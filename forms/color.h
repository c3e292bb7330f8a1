// Colours as the program writes them, &H00BBGGRR, and as images store them.
#pragma once

#include <cstdint>

namespace forms {

// A colour as the program writes it: &H00BBGGRR (blue, green, red bytes).
using Color = uint32_t;

// A pixel of an Image: 0xFFRRGGBB (the layout of a 32-bit RGB raster).
using Pixel = uint32_t;

constexpr Pixel ToPixel(Color bgr) {
  return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr Pixel Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// The system colours a picture area or label takes when it sets none of its own.
inline constexpr Color kButtonFace = 0x00F0F0F0;  // default background of a picture area
inline constexpr Color kButtonText = 0x00000000;  // default text colour of a label

}  // namespace forms
