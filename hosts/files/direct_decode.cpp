#include "hosts/files/direct_decode.h"

namespace hostfiles {

std::optional<forms::Image> DecodeDirectly(const CheckedBitmap& bitmap) {
  const BitmapLayout& layout = bitmap.layout;
  if (layout.compression != BitmapCompression::None || layout.bitCount != 24) return std::nullopt;
  const int32_t width = layout.width, height = layout.height;
  // The checks made sure that every row lies inside the file.
  const size_t stride = (size_t(width) * 24 + 31) / 32 * 4;
  const unsigned char* bits = bitmap.bytes.data() + layout.bitsOffset;
  forms::Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // Rows are stored bottom first unless the header says otherwise.
    const unsigned char* in = bits + stride * size_t(layout.topDown ? y : height - 1 - y);
    forms::Pixel* out = image.row(y);
    for (int32_t x = 0; x < width; ++x, in += 3)
      out[x] = 0xFF000000u | forms::Pixel(in[2]) << 16 | forms::Pixel(in[1]) << 8 | in[0];
  }
  return image;
}

}  // namespace hostfiles
