#include "tools/skin_tool/bitmap_hints.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace skintool {

namespace {

uint32_t PixelAt(const hostfiles::CheckedBitmap& bitmap, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | bitmap.bytes[at + size_t(i)];
  return value;
}

}  // namespace

std::optional<std::string> DroppedTransparency(const hostfiles::CheckedBitmap& bitmap) {
  const hostfiles::BitmapLayout& layout = bitmap.layout;
  using hostfiles::BitmapCompression;
  uint32_t mask = 0;
  if (layout.bitCount == 32 && layout.compression == BitmapCompression::None)
    mask = 0xFF000000u;  // the fourth byte, which writers of transparent pictures fill
  else if (layout.compression == BitmapCompression::BitFields)
    mask = layout.alphaMask;
  if (mask == 0) return std::nullopt;
  const int bytes = layout.bitCount / 8;
  const size_t stride = (size_t(layout.width) * layout.bitCount + 31) / 32 * 4;
  // A plain 32-bit picture whose fourth bytes are all 0 or all 255 has no
  // alpha (most writers leave it so); any other value, or a varying one, is
  // transparency. An alpha mask says so outright: whatever is not opaque is.
  const bool plain = layout.compression == BitmapCompression::None;
  std::optional<uint32_t> first;
  uint64_t notOpaque = 0;
  bool varies = false;
  for (int32_t y = 0; y < layout.height; ++y)
    for (int32_t x = 0; x < layout.width; ++x) {
      const uint32_t alpha =
          PixelAt(bitmap, layout.bitsOffset + size_t(y) * stride + size_t(x) * size_t(bytes),
                  bytes) &
          mask;
      if (!first) first = alpha;
      varies = varies || alpha != *first;
      notOpaque += alpha != mask;
    }
  const bool used = plain ? (varies || (*first != 0 && *first != mask)) : notOpaque > 0;
  if (!used) return std::nullopt;
  return "its alpha channel is dropped: " + std::to_string(notOpaque) +
         " of its pixels are not opaque, and the program draws every pixel opaque in its own "
         "colour (no transparency on either platform); paint the background into the picture";
}

std::optional<std::string> ReadDifferently(const hostfiles::BitmapLayout& layout) {
  using hostfiles::BitmapCompression;
  // Colour channels narrower or wider than 8 bits: Qt widens a channel by
  // shifting (5 bits: 31 becomes 248), GDI fills the low bits (31 becomes 255).
  std::vector<int> widths;
  if (layout.compression == BitmapCompression::BitFields)
    for (uint32_t mask : layout.masks) widths.push_back(std::popcount(mask));
  else if (layout.bitCount == 16)
    widths = {5, 5, 5};
  for (int width : widths) {
    if (width == 8) continue;
    if (width < 8) {
      const int linux = ((1 << width) - 1) << (8 - width);
      return "its " + std::to_string(width) +
             "-bit colour channels are widened to 8 bits differently: the brightest value is " +
             std::to_string(linux) + " on Linux and 255 on Windows (colours up to " +
             std::to_string(255 - linux) +
             " levels apart); save it as 24-bit for the same "
             "colours on both";
    }
    return "its " + std::to_string(width) +
           "-bit colour channels are read differently on Linux and Windows (colours can differ "
           "completely); save it as 24-bit";
  }
  if (layout.bitCount == 1 && layout.palette.size() < 2)
    return "its 1-bit palette has one colour: pixels of the other come out white on Linux and "
           "black on Windows; give the palette both colours";
  if (layout.headerSize == 12 && layout.bitCount <= 8) {
    const size_t room = (layout.bitsOffset - 14 - 12) / 3;
    if (room < (size_t(1) << layout.bitCount))
      return "its OS/2 palette is shorter than " + std::to_string(1 << layout.bitCount) +
             " colours: Linux and Windows read its colours differently; save it as a Windows "
             "BMP";
  }
  return std::nullopt;
}

}  // namespace skintool
