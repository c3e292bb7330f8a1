/*
 * Writes an image as an uncompressed 24-bit PNG without an image library. WritePng turns the
 * pixels into filter-prefixed rows, wraps these in a zlib stream and puts that between the header
 * and end chunks. Chunk frames each part and adds its checksum; the whole file is built in memory
 * before it is opened.
 */
#include "tools/skin_tool/png_writer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace skintool {

namespace {

// Returns the running value without the final inversion, so a further call could continue from it;
// Chunk does the inversion.
uint32_t Crc(const unsigned char* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// PNG numbers are big-endian: 13 becomes 00 00 00 0D.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& body) {
  Put32(out, uint32_t(body.size()));
  // The checksum covers the type and the body but not the length, so it starts here, after the
  // length is written.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

bool WritePng(const forms::Image& image, const std::string& utf8Path) {
  std::vector<unsigned char> raw;
  raw.reserve(size_t(image.height()) * (size_t(image.width()) * 3 + 1));
  for (int32_t y = 0; y < image.height(); ++y) {
    raw.push_back(0);  // no filter
    for (int32_t x = 0; x < image.width(); ++x) {
      const forms::Pixel p = image.at(x, y);
      raw.push_back(static_cast<unsigned char>(p >> 16));
      raw.push_back(static_cast<unsigned char>(p >> 8));
      raw.push_back(static_cast<unsigned char>(p));
    }
  }
  // zlib stream of stored blocks, with the Adler-32 of the raw bytes.
  std::vector<unsigned char> z{0x78, 0x01};
  // The `at == 0` test gives even empty data one block, as the stream needs a final one.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block has a 16-bit length, so 150000 bytes are split into 65535, 65535 and 18930.
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<unsigned char>(n));
    z.push_back(static_cast<unsigned char>(n >> 8));
    // The length is followed by its complement, both low byte first, unlike PNG's own numbers.
    z.push_back(static_cast<unsigned char>(~n));
    z.push_back(static_cast<unsigned char>(~n >> 8));
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    at += n;
    if (last) break;
  }
  // The remainder after each byte keeps both sums below 65521, so they fit the two halves of one
  // 32-bit number. Bytes 0 and 16 give a = 17 and b = 18, stored as 00 12 00 11.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, b << 16 | a);

  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  Put32(header, uint32_t(image.width()));
  Put32(header, uint32_t(image.height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});

  // As char8_t the name is read as UTF-8, whatever the system's narrow encoding is.
  const std::u8string name(reinterpret_cast<const char8_t*>(utf8Path.data()), utf8Path.size());
  std::ofstream out(std::filesystem::path(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(out);
}

}  // namespace skintool
