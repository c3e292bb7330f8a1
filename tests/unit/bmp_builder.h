// Builds BMP files byte by byte for the tests, valid by default, with every
// field open to a test that breaks one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

struct BmpBuilder {
  uint32_t headerSize = 40;
  int32_t width = 6;
  int32_t height = 24;  // negative: stored top-down
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> masks;        // written after a 40-byte header when given
  std::vector<uint32_t> palette;      // 0x00RRGGBB; by default a grey ramp for 8 bits and fewer
  std::vector<unsigned char> pixels;  // by default a pattern filling every row
  bool pixelsGiven = false;
  int64_t bitsOffsetShift = 0;  // moves bfOffBits from where the pixels are

  static uint64_t Stride(int32_t w, uint16_t bits) { return (uint64_t(w) * bits + 31) / 32 * 4; }

  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> out;
    auto put16 = [&](uint32_t v) {
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
      put16(v & 0xFFFF);
      put16(v >> 16);
    };
    std::vector<uint32_t> colors = palette;
    if (colors.empty() && bitCount <= 8) {
      const uint32_t n = colorsUsed != 0 ? colorsUsed : 1u << bitCount;
      for (uint32_t i = 0; i < n && i < 256; ++i) colors.push_back((i * 0x010101u) & 0xFFFFFFu);
    }
    const uint32_t entry = headerSize == 12 ? 3 : 4;
    const uint32_t bitsAt =
        14 + headerSize + uint32_t(masks.size()) * 4 + uint32_t(colors.size()) * entry;
    std::vector<unsigned char> data = pixels;
    if (!pixelsGiven) {
      const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
      data.resize(size_t(Stride(width, bitCount) * rows));
      for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 1);
    }
    out.push_back('B');
    out.push_back('M');
    put32(bitsAt + uint32_t(data.size()));
    put32(0);
    put32(uint32_t(int64_t(bitsAt) + bitsOffsetShift));
    put32(headerSize);
    if (headerSize == 12) {
      put16(uint32_t(width));
      put16(uint32_t(height));
      put16(planes);
      put16(bitCount);
    } else {
      put32(uint32_t(width));
      put32(uint32_t(height));
      put16(planes);
      put16(bitCount);
      put32(compression);
      put32(uint32_t(data.size()));
      put32(2835);
      put32(2835);
      put32(colorsUsed != 0 || palette.empty() ? colorsUsed : uint32_t(palette.size()));
      put32(0);
      while (out.size() < 14 + headerSize) out.push_back(0);
    }
    for (uint32_t mask : masks) put32(mask);
    for (uint32_t c : colors) {
      out.push_back(uint8_t(c));
      out.push_back(uint8_t(c >> 8));
      out.push_back(uint8_t(c >> 16));
      if (entry == 4) out.push_back(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
  }

  void write(const std::filesystem::path& path) const {
    const std::vector<unsigned char> data = bytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  }
};

}  // namespace testing_support
