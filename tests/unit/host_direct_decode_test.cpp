// The direct decoding of uncompressed 24-bit bitmaps gives Qt's picture,
// pixel for pixel: on every such file of the BMP Suite and on rows of every
// padding, stored bottom first or top first, under each header.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hosts/files/direct_decode.h"
#include "hosts/files/skin_bitmap.h"
#include "hosts/qtimage/bitmap_decoder.h"

namespace {

namespace fs = std::filesystem;

void Put(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A 24-bit BMP of `width` x `height` whose every pixel differs, with an info
// header of `headerSize` bytes (12: OS/2 1.x, 40, 124: version 5).
std::vector<unsigned char> Rgb24File(int width, int height, bool topDown, uint32_t headerSize) {
  const uint32_t stride = (uint32_t(width) * 24 + 31) / 32 * 4;
  const uint32_t offset = 14 + headerSize;
  std::vector<unsigned char> out{'B', 'M'};
  Put(out, offset + stride * uint32_t(height), 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  Put(out, headerSize, 4);
  if (headerSize == 12) {
    Put(out, uint32_t(width), 2);
    Put(out, uint32_t(height), 2);  // OS/2 1.x stores no top-down rows
    Put(out, 1, 2);
    Put(out, 24, 2);
  } else {
    Put(out, uint32_t(width), 4);
    Put(out, uint32_t(topDown ? -height : height), 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    while (out.size() < offset) out.push_back(0);  // BI_RGB, no palette, no masks
  }
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      out.push_back(uint8_t(17 * x + 3 * row));  // blue
      out.push_back(uint8_t(90 + 29 * row));     // green
      out.push_back(uint8_t(200 - 31 * x));      // red
    }
    for (uint32_t pad = uint32_t(width) * 3; pad < stride; ++pad) out.push_back(0xEE);
  }
  return out;
}

// Both decoders on one file; whether the direct one took it.
bool ExpectSamePicture(const fs::path& file) {
  const hostfiles::CheckedBitmap bitmap = hostfiles::ReadSkinBitmap(file.string());
  const std::optional<forms::Image> direct = hostfiles::DecodeDirectly(bitmap);
  if (!direct) return false;
  EXPECT_EQ(*direct, qtimage::DecodeWithQt(file.string(), bitmap));
  return true;
}

TEST(DirectDecode, GivesQtsPictureForEveryPaddingOrderAndHeader) {
  const fs::path folder = fs::temp_directory_path() / ("tesk-direct-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (const uint32_t header : {12u, 40u, 124u}) {
    for (const bool topDown : {false, true}) {
      if (header == 12 && topDown) continue;
      for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE("header " + std::to_string(header) + (topDown ? ", top down" : "") +
                     ", width " + std::to_string(width));
        const fs::path file = folder / "tile.bmp";
        const std::vector<unsigned char> bytes = Rgb24File(width, 3, topDown, header);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        EXPECT_TRUE(ExpectSamePicture(file));
      }
    }
  }
  fs::remove_all(folder);
}

TEST(DirectDecode, GivesQtsPictureForTheCorpusFilesItTakes) {
  int taken = 0;
  for (const char* sub : {"g", "q"}) {
    const fs::path dir = fs::path(TESK_CORPUS_DIR) / sub;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".bmp") continue;
      SCOPED_TRACE(entry.path().string());
      try {
        taken += ExpectSamePicture(entry.path()) ? 1 : 0;
      } catch (const forms::RuntimeError&) {
        // refused by the checks: neither decoder sees it
      }
    }
  }
  // rgb24.bmp, rgb24pal.bmp and the 24-bit files with colour profiles at least.
  EXPECT_GE(taken, 3);
}

}  // namespace
