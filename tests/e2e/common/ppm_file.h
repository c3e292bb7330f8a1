// Writes an image as a binary PPM (P6, 8 bits a channel), the format the
// end-to-end tests read pictures in. Header-only so that the Linux reference
// helper and the cross-built Windows bitmap dump write the same bytes
// without a library that both builds would have to carry.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "forms/image.h"

namespace e2e {

// False when the file could not be written in full.
inline bool WritePpm(const forms::Image& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width() << " " << image.height() << "\n255\n";
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) {
      const forms::Pixel p = image.at(x, y);
      const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
      out.write(rgb, 3);
    }
  return bool(out);
}

}  // namespace e2e
