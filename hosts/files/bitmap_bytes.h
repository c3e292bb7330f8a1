// The checks every host runs on a skin bitmap's bytes before its platform
// decoder sees them, so that a file is accepted or refused alike on every
// host, and no decoder is handed offsets, sizes or counts that the file
// does not back.
//
// Accepted: Windows BMP with a 12-byte (OS/2 1.x), 40, 108 or 124-byte header,
// or the 64-byte OS/2 2.x header without its own compressions;
// 1, 4 and 8 bits with a palette (RLE8 and RLE4 bottom-up, their runs and
// deltas walked against the data and the picture), 16 and 32 bits
// plain or with bit fields, 24 bits. Refused: everything else (2 and 64 bits,
// JPEG, PNG, Huffman and RLE24 payloads, alpha bit fields in a 40-byte header,
// the rare 52- and 56-byte headers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostfiles {

// The largest picture a skin bitmap may be, checked before anything is
// decoded: 16384 pixels wide or high, 65,536 pixels in all (256 x 256, or a
// left corner 2,730 pixels wide at the title bar's 24 rows). The frame shows
// a block of each tile (6 x 24, 7 x 7, 15 x 15) and of each bitmap at most
// the bars' height, and every step of a drag reads and decodes its bitmaps
// again (an edge step about ten, a title-bar step the three buttons): a
// larger one is refused at its first use rather than decoded at every step.
// (Tiles of 2896 x 2896 made each edge step take 0.44 s.)
inline constexpr int64_t kMaxBitmapSide = 16384;
inline constexpr int64_t kMaxBitmapPixels = int64_t(1) << 16;
// The largest skin bitmap file read at all: room for the largest picture at
// 32 bits with its headers, and for trailing data such as a colour profile;
// it is read again at every step too.
inline constexpr size_t kMaxBitmapFileBytes = size_t(1) << 20;

enum class BitmapCompression { None, Rle8, Rle4, BitFields };

// What the checks found, for a decoder that takes its facts from here.
struct BitmapLayout {
  uint32_t headerSize = 0;  // 12 (OS/2 1.x), 40, 64 (OS/2 2.x), 108 or 124
  int32_t width = 0;
  int32_t height = 0;  // always positive; see topDown
  bool topDown = false;
  uint16_t bitCount = 0;
  BitmapCompression compression = BitmapCompression::None;
  uint32_t masks[3] = {};         // red, green, blue: for BitFields
  uint32_t alphaMask = 0;         // what a 108- or 124-byte header says of alpha (BitFields)
  std::vector<uint32_t> palette;  // 0x00RRGGBB, for 8 bits and fewer
  size_t bitsOffset = 0;          // the pixel data inside the file:
  size_t bitsSize = 0;            // exact when uncompressed; RLE runs to the end
};

struct BitmapCheck {
  const char* problem = nullptr;  // why the bytes are refused; null when accepted
  BitmapLayout layout;
};

BitmapCheck CheckBitmapBytes(const unsigned char* data, size_t size);

// The variant in a few words, for a skin's author: "24-bit", "8-bit RLE",
// "16-bit bit fields, top-down", "OS/2 8-bit".
std::string DescribeLayout(const BitmapLayout& layout);

// The pixels that the run-length data of an accepted RLE8 or RLE4 file
// sets: span(row, first, end) for each run, rows counted from the top,
// columns [first, end). A pixel no run sets is black on every host (GDI
// leaves it as it was, Qt's reader would give it palette index 0).
using RunLengthSpan = std::function<void(int32_t row, int32_t first, int32_t end)>;
void ForEachRunLengthSpan(const unsigned char* file, const BitmapLayout& layout,
                          const RunLengthSpan& span);

}  // namespace hostfiles
