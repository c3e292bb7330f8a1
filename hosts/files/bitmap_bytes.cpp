#include "hosts/files/bitmap_bytes.h"

#include <bit>

namespace hostfiles {

namespace {

constexpr uint64_t kFileHeader = 14;

class Bytes {
 public:
  Bytes(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  uint64_t size() const { return size_; }
  // Subtracts instead of adding at + count, which could wrap for a huge count. In a 100-byte file,
  // has(90, 11) compares 11 with 10 and fails.
  bool has(uint64_t at, uint64_t count) const { return at <= size_ && count <= size_ - at; }
  uint16_t u16(uint64_t at) const { return uint16_t(data_[at] | data_[at + 1] << 8); }
  // Low byte first, whatever the machine's own order. Each byte is widened to unsigned before its
  // shift; as an int, a top byte of 0x80 or more would not fit after the shift by 24.
  uint32_t u32(uint64_t at) const {
    return uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 | uint32_t(data_[at + 2]) << 16 |
           uint32_t(data_[at + 3]) << 24;
  }
  int32_t i32(uint64_t at) const { return static_cast<int32_t>(u32(at)); }
  uint8_t u8(uint64_t at) const { return data_[at]; }

 private:
  const unsigned char* data_;
  size_t size_;
};

// The layout goes back in its default state, so nothing parsed before the refusal reaches the
// caller.
BitmapCheck Refuse(const char* problem) {
  BitmapCheck check;
  check.problem = problem;
  return check;
}

// A colour mask is one run of set bits inside the pixel.
bool ValidMask(uint32_t mask, uint16_t bitCount) {
  if (mask == 0) return false;
  // The 32-bit case is left out because shifting a 32-bit value by 32 is undefined.
  if (bitCount < 32 && (mask >> bitCount) != 0) return false;
  // Shifts the run down to bit 0, where adding 1 must clear it. 0x7E0 becomes 0x3F, and 0x3F &
  // 0x40 is 0: valid. 0x5 stays 0x5, and 5 & 6 is 4: a gap. Zero has to be gone by now, since it
  // would shift by 32.
  const uint32_t low = mask >> std::countr_zero(mask);
  return (low & (low + 1)) == 0;
}

// Run-length data, walked as the decoders walk it, from the bottom row up.
// The platforms' decoders part ways wherever the data leaves the picture or
// runs out inside a code: Qt refuses an absolute run whose pixels are not
// all there and wraps a run past the right edge into the row below, where
// GDI draws what is there and clips; Qt clamps a delta out of the picture
// to its last column or row and draws on, where GDI stops; a code cut in
// two leaves Qt a pixel it never read; GDI shows a row's runs only once a
// code after them (end of line, end of bitmap, delta) closes the row, Qt
// as soon as they are read. Such data is refused here, so that both
// decoders only ever get runs that each stays inside its row and is closed,
// and deltas that land inside the picture, which they draw alike. The data
// may end without the end-of-bitmap code after a closing code (both stop
// there, the rest of the picture left unset), and whatever follows that
// code or the top row's end of line is never read. `span`, when given,
// learns each run's pixels.
const char* WalkRunLengthData(const unsigned char* data, size_t size, int64_t width, int64_t height,
                              bool fourBits, const RunLengthSpan* span) {
  int64_t x = 0, y = 0;
  size_t at = 0;
  bool open = false;  // runs read since the last closing code
  auto run = [&](int64_t count) {
    if (span != nullptr) (*span)(int32_t(height - 1 - y), int32_t(x), int32_t(x + count));
    x += count;
    open = true;
  };
  while (at < size) {
    if (size - at < 2) return "run-length data cut short";
    const unsigned count = data[at], code = data[at + 1];
    at += 2;
    if (count != 0) {  // `count` pixels of one value (two alternating, for four bits)
      if (x + count > width) return "run-length data past the right edge";
      run(count);
      continue;
    }
    if (code < 3) open = false;
    switch (code) {
      case 0:  // end of line
        x = 0;
        if (++y == height) return nullptr;
        break;
      case 1:  // end of bitmap
        return nullptr;
      case 2:  // delta: right and up
        if (size - at < 2) return "run-length data cut short";
        x += data[at];
        y += data[at + 1];
        at += 2;
        if (x > width || y >= height) return "run-length delta outside the picture";
        break;
      default: {  // an absolute run of `code` pixels, padded to a word
        const size_t bytes = fourBits ? (code + 1) / 2 : code;
        if (size - at < bytes) return "run-length data cut short";
        if (x + code > width) return "run-length data past the right edge";
        run(code);
        at += bytes + (bytes & 1);  // a pad missing at the very end is the end
      }
    }
  }
  return open ? "run-length data cut short" : nullptr;
}

}  // namespace

BitmapCheck CheckBitmapBytes(const unsigned char* data, size_t size) {
  const Bytes file(data, size);
  if (!file.has(0, kFileHeader + 4) || file.u8(0) != 'B' || file.u8(1) != 'M')
    return Refuse("not a BMP file");
  const uint64_t bitsOffset = file.u32(10);
  const uint64_t headerSize = file.u32(14);
  const bool core = headerSize == 12;
  const bool os2v2 = headerSize == 64;
  // Not the 52- and 56-byte headers: Qt's reader refuses them.
  if (!core && headerSize != 40 && !os2v2 && headerSize != 108 && headerSize != 124)
    return Refuse("unknown header size");
  if (!file.has(kFileHeader, headerSize)) return Refuse("header cut short");

  BitmapCheck check;
  BitmapLayout& layout = check.layout;
  layout.headerSize = uint32_t(headerSize);
  int64_t width, height;
  uint16_t planes;
  uint32_t compression = 0, colorsUsed = 0;
  if (core) {
    width = file.u16(18);
    height = file.u16(20);
    planes = file.u16(22);
    layout.bitCount = file.u16(24);
  } else {
    width = file.i32(18);
    height = file.i32(22);
    planes = file.u16(26);
    layout.bitCount = file.u16(28);
    compression = file.u32(30);
    colorsUsed = file.u32(46);
  }
  if (planes != 1) return Refuse("plane count is not 1");
  if (width <= 0 || height == 0) return Refuse("width or height out of range");
  layout.topDown = height < 0;
  if (height < 0) height = -height;
  if (width > kMaxBitmapSide || height > kMaxBitmapSide)
    return Refuse("picture wider or higher than 16384 pixels");
  if (width * height > kMaxBitmapPixels) return Refuse("picture of more than 65,536 pixels");
  layout.width = int32_t(width);
  layout.height = int32_t(height);

  const uint16_t bits = layout.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Refuse("unsupported bit count");
  // OS/2 2.x reuses 3 and 4 for Huffman and RLE24 payloads.
  if (compression == 0) {
    layout.compression = BitmapCompression::None;
  } else if (compression == 1 && bits == 8) {
    layout.compression = BitmapCompression::Rle8;
  } else if (compression == 2 && bits == 4) {
    layout.compression = BitmapCompression::Rle4;
  } else if (compression == 3 && !os2v2 && (bits == 16 || bits == 32)) {
    layout.compression = BitmapCompression::BitFields;
  } else {
    return Refuse("unsupported compression");
  }
  const bool rle = layout.compression == BitmapCompression::Rle8 ||
                   layout.compression == BitmapCompression::Rle4;
  if (rle && layout.topDown) return Refuse("run-length bitmap stored top-down");

  uint64_t tables = kFileHeader + headerSize;
  if (layout.compression == BitmapCompression::BitFields) {
    // A 40-byte header is followed by the three masks; later headers hold them.
    const uint64_t at = headerSize == 40 ? tables : kFileHeader + 40;
    if (!file.has(at, 12)) return Refuse("bit masks outside the file");
    if (headerSize == 40) tables += 12;
    for (int i = 0; i < 3; ++i) layout.masks[i] = file.u32(at + 4 * uint64_t(i));
    for (uint32_t mask : layout.masks)
      if (!ValidMask(mask, bits)) return Refuse("invalid bit masks");
    if ((layout.masks[0] & layout.masks[1]) != 0 || (layout.masks[0] & layout.masks[2]) != 0 ||
        (layout.masks[1] & layout.masks[2]) != 0)
      return Refuse("invalid bit masks");
    if (headerSize >= 108) layout.alphaMask = file.u32(kFileHeader + 52);
  }

  // Qt's reader takes the pixel data from bfOffBits only when that lies past
  // the tables it has read, and from right after them otherwise; GDI takes
  // it from bfOffBits. Pixel data over the tables is refused below.
  uint64_t tablesEnd = tables;
  if (bits <= 8) {
    const uint64_t full = uint64_t(1) << bits;
    if (colorsUsed > full) return Refuse("palette larger than the bit count allows");
    const uint64_t entries = colorsUsed != 0 ? colorsUsed : full;
    const uint64_t entrySize = core ? 3 : 4;
    if (!file.has(tables, entries * entrySize)) return Refuse("palette outside the file");
    layout.palette.reserve(size_t(entries));
    for (uint64_t i = 0; i < entries; ++i) {
      const uint64_t at = tables + i * entrySize;
      layout.palette.push_back(uint32_t(file.u8(at + 2)) << 16 | uint32_t(file.u8(at + 1)) << 8 |
                               file.u8(at));
    }
    tablesEnd = tables + entries * entrySize;
  }

  if (bitsOffset < kFileHeader + headerSize) return Refuse("pixel data inside the header");
  if (bitsOffset < tablesEnd) return Refuse("pixel data inside the palette or bit masks");
  if (bitsOffset >= file.size()) return Refuse("pixel data outside the file");
  layout.bitsOffset = size_t(bitsOffset);
  if (rle) {
    layout.bitsSize = size_t(file.size() - bitsOffset);
    if (const char* problem =
            WalkRunLengthData(data + bitsOffset, layout.bitsSize, width, height,
                              layout.compression == BitmapCompression::Rle4, nullptr))
      return Refuse(problem);
  } else {
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    const uint64_t needed = stride * uint64_t(height);
    if (!file.has(bitsOffset, needed)) return Refuse("pixel data cut short");
    layout.bitsSize = size_t(needed);
  }
  return check;
}

std::string DescribeLayout(const BitmapLayout& layout) {
  std::string text = (layout.headerSize == 12 || layout.headerSize == 64) ? "OS/2 " : "";
  text += std::to_string(layout.bitCount) + "-bit";
  switch (layout.compression) {
    case BitmapCompression::None:
      break;
    case BitmapCompression::Rle8:
    case BitmapCompression::Rle4:
      text += " RLE";
      break;
    case BitmapCompression::BitFields:
      text += " bit fields";
      break;
  }
  if (layout.topDown) text += ", top-down";
  return text;
}

void ForEachRunLengthSpan(const unsigned char* file, const BitmapLayout& layout,
                          const RunLengthSpan& span) {
  WalkRunLengthData(file + layout.bitsOffset, layout.bitsSize, layout.width, layout.height,
                    layout.compression == BitmapCompression::Rle4, &span);
}

}  // namespace hostfiles
