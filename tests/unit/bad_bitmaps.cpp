/*
 * Supplies a fixed table of ways to put an unusable skin bitmap at a given path, each paired with
 * the reason text and error number expected for it. Many entries take the builder's valid default
 * picture, change a few fields or cut the resulting bytes, and write it out; others write raw
 * bytes, stretch the file to a large size, or create something that is not a regular file. Nothing
 * touches the disk until a caller runs an entry's maker. The FIFO, symlink and socket makers fail
 * if the path already exists, so each needs a fresh one.
 */
#include "bad_bitmaps.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "bmp_builder.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The builder starts out valid, so the bytes are wrong only in what the change altered.
Bytes Built(const std::function<void(BmpBuilder&)>& change) {
  BmpBuilder bmp;
  change(bmp);
  return bmp.bytes();
}

}  // namespace

// Four bytes a row: the run (count, value), then the end-of-line escape 0 0; the escape 0 1 ends
// the picture. RleRows(2, 6, 1) gives 6 1 0 0 6 1 0 0 0 1. A count of 0 would read as an escape
// instead of a run.
Bytes RleRows(int rows, uint8_t count, uint8_t value) {
  Bytes out;
  for (int i = 0; i < rows; ++i) out.insert(out.end(), {count, value, 0, 0});
  out.insert(out.end(), {0, 1});
  return out;
}

namespace {

// Overwrites four bytes in little-endian order, as BMP fields are stored. The index is unchecked,
// so at + 4 must not exceed the size.
void Put32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A socket's file, which stays after the socket is closed.
void BindSocket(const fs::path& f) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less leaves room for the terminating zero, which the zero-initialised address already
  // holds.
  ASSERT_LT(f.string().size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, f.c_str(), f.string().size());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

void WriteBuilt(const fs::path& f, const std::function<void(BmpBuilder&)>& change) {
  Write(f, Built(change));
}

}  // namespace

// Built once, on the first call, and kept to the end of the program, so callers may hold the
// reference. Entries that give no number get 481.
const std::vector<BadBitmap>& BadBitmaps() {
  static const std::vector<BadBitmap> kinds = {
      {"empty file", [](const fs::path& f) { Write(f, {}); }, "not a BMP file"},
      {"not BM", [](const fs::path& f) { Write(f, Bytes(64, 'x')); }, "not a BMP file"},
      {"PNG renamed",
       [](const fs::path& f) {
         Write(f, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0});
       },
       "not a BMP file"},
      {"header cut short",
       [](const fs::path& f) {
         Bytes bytes = Built([](BmpBuilder&) {});
         // Keeps the 14-byte file header and 16 of the 40 bytes that the size field still
         // declares.
         bytes.resize(30);
         Write(f, bytes);
       },
       "header cut short"},
      {"unknown header size",
       [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.headerSize = 41; }); },
       "unknown header size"},
      {"zero width", [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.width = 0; }); },
       "width or height out of range"},
      {"negative width",
       [](const fs::path& f) {
         // Pixels are marked as given, though empty, because the builder would turn a width of -6
         // into a huge unsigned stride and fail to allocate the rows.
         WriteBuilt(f, [](BmpBuilder& b) {
           b.width = -6;
           b.pixelsGiven = true;
         });
       },
       "width or height out of range"},
      {"zero height", [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.height = 0; }); },
       "width or height out of range"},
      {"most negative height",
       [](const fs::path& f) {
         // Without pixelsGiven the builder would fill 2^31 rows of 20 bytes, 40 GiB.
         WriteBuilt(f, [](BmpBuilder& b) {
           b.height = INT32_MIN;
           b.pixelsGiven = true;
         });
       },
       "picture wider or higher than 16384 pixels"},
      {"zero planes", [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.planes = 0; }); },
       "plane count is not 1"},
      {"2 bits", [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.bitCount = 2; }); },
       "unsupported bit count"},
      {"64 bits", [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.bitCount = 64; }); },
       "unsupported bit count"},
      {"JPEG payload",
       [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.compression = 4; }); },
       "unsupported compression"},
      {"RLE8 on 24 bits",
       [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.compression = 1; }); },
       "unsupported compression"},
      {"RLE8 stored top-down",
       [](const fs::path& f) {
         // The runs themselves fit, 24 rows of 6 pixels, so only the negative height is at fault.
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 8, b.compression = 1, b.height = -24, b.pixels = RleRows(24, 6, 1),
           b.pixelsGiven = true;
         });
       },
       "run-length bitmap stored top-down"},
      {"RLE8 declaring 16000 x 16000 in 1080 bytes",
       [](const fs::path& f) {
         // Both sides stay under 16384, so it is the area, 256,000,000 pixels, that breaks a
         // bound.
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 8, b.compression = 1, b.width = 16000, b.height = 16000, b.colorsUsed = 2;
           b.pixels = Bytes(1000, 0), b.pixelsGiven = true;
         });
       },
       "picture of more than 65,536 pixels"},
      {"1 bit declaring 20000 x 20000",
       [](const fs::path& f) {
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 1, b.width = 20000, b.height = 20000, b.pixels = Bytes(64),
           b.pixelsGiven = true;
         });
       },
       "picture wider or higher than 16384 pixels"},
      {"one column past 256 x 256",
       [](const fs::path& f) {
         // 257 x 256 is 65,792 pixels, 256 over the bound, while the file stays near 198 KB and so
         // clear of the 1 MB limit.
         WriteBuilt(f, [](BmpBuilder& b) { b.width = 257, b.height = 256; });
       },
       "picture of more than 65,536 pixels"},
      {"valid 4000 x 4000 24-bit tile (48 MB)",
       [](const fs::path& f) {
         Bytes header = Built([](BmpBuilder& b) {
           b.width = 4000, b.height = 4000, b.pixels = {}, b.pixelsGiven = true;
         });
         Write(f, header);
         fs::resize_file(f, header.size() + uint64_t(4000) * 4000 * 3);  // zero pixels, sparse
       },
       "file larger than 1 MB"},
      {"palette larger than 8 bits allow",
       [](const fs::path& f) {
         // The header declares 300 colours, but the builder writes no more than 256 entries.
         WriteBuilt(f, [](BmpBuilder& b) { b.bitCount = 8, b.colorsUsed = 300; });
       },
       "palette larger than the bit count allows"},
      {"palette outside the file",
       [](const fs::path& f) {
         Bytes bytes = Built([](BmpBuilder& b) { b.bitCount = 8, b.width = 1, b.height = 1; });
         // The full palette would take 1024 bytes after the headers; 100 are left, 25 entries of
         // 256.
         bytes.resize(14 + 40 + 100);
         Write(f, bytes);
       },
       "palette outside the file"},
      {"bit masks outside the file",
       [](const fs::path& f) {
         // With no masks and no pixels the file ends at byte 54, just where the masks should
         // begin.
         Bytes bytes = Built([](BmpBuilder& b) {
           b.bitCount = 16, b.compression = 3, b.pixels = {}, b.pixelsGiven = true;
         });
         Write(f, bytes);
       },
       "bit masks outside the file"},
      {"zero bit mask",
       [](const fs::path& f) {
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 16, b.compression = 3, b.masks = {0xF800, 0x07E0, 0};
         });
       },
       "invalid bit masks"},
      {"overlapping bit masks",
       [](const fs::path& f) {
         // The first two masks share 0x0F00; each is unbroken and fits 16 bits.
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 16, b.compression = 3, b.masks = {0xFF00, 0x0FF0, 0x000F};
         });
       },
       "invalid bit masks"},
      {"bit mask wider than the pixel",
       [](const fs::path& f) {
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 16, b.compression = 3, b.masks = {0xF0000, 0x07E0, 0x1F};
         });
       },
       "invalid bit masks"},
      {"broken bit mask",
       [](const fs::path& f) {
         // 0xFF00FF has a gap between its two groups of bits; the three masks do not overlap.
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 32, b.compression = 3, b.masks = {0xFF00FF, 0xFF00, 0xF0000000};
         });
       },
       "invalid bit masks"},
      {"bfOffBits inside the header",
       [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.bitsOffsetShift = -20; }); },
       "pixel data inside the header"},
      // Qt's reader would take the pixels from after the palette, GDI from bfOffBits.
      {"bfOffBits inside the palette",
       [](const fs::path& f) {
         // The palette ends at 54 + 1024 = 1078, so the offset becomes 1070, two entries before
         // its end.
         WriteBuilt(f, [](BmpBuilder& b) { b.bitCount = 8, b.bitsOffsetShift = -8; });
       },
       "pixel data inside the palette or bit masks"},
      {"bfOffBits inside the bit masks",
       [](const fs::path& f) {
         WriteBuilt(f, [](BmpBuilder& b) {
           b.bitCount = 16, b.compression = 3, b.masks = {0xF800, 0x07E0, 0x001F};
           // The masks fill bytes 54 to 65; the offset becomes 62, where the third one starts.
           b.bitsOffsetShift = -4;
         });
       },
       "pixel data inside the palette or bit masks"},
      {"bfOffBits past the end",
       [](const fs::path& f) { WriteBuilt(f, [](BmpBuilder& b) { b.bitsOffsetShift = 100000; }); },
       "pixel data outside the file"},
      {"bfOffBits at 4 GB",
       [](const fs::path& f) {
         Bytes bytes = Built([](BmpBuilder&) {});
         // bfOffBits sits at byte 10. Adding the 480 bytes of pixels to this value in 32 bits
         // would wrap round to 464, which looks like a place inside the file.
         Put32(bytes, 10, 0xFFFFFFF0u);
         Write(f, bytes);
       },
       "pixel data outside the file"},
      {"bottom-up pixel data cut short",
       [](const fs::path& f) {
         Bytes bytes = Built([](BmpBuilder&) {});
         // The default file is 54 + 20 x 24 = 534 bytes. The byte lost is only row padding, yet
         // the file must still be refused.
         bytes.resize(bytes.size() - 1);
         Write(f, bytes);
       },
       "pixel data cut short"},
      {"top-down pixel data cut short",
       [](const fs::path& f) {
         Bytes bytes = Built([](BmpBuilder& b) { b.height = -24; });
         // Drops exactly one 20-byte row, leaving 23 of 24.
         bytes.resize(bytes.size() - 20);
         Write(f, bytes);
       },
       "pixel data cut short"},
      {"no pixel data at all",
       [](const fs::path& f) {
         // The offset, 54, equals the file size, so the data counts as outside the file and not as
         // cut short.
         WriteBuilt(f, [](BmpBuilder& b) { b.pixels = {}, b.pixelsGiven = true; });
       },
       "pixel data outside the file"},
      {"valid tile padded to a sparse 1 GiB file",
       [](const fs::path& f) {
         WriteBuilt(f, [](BmpBuilder& b) { b.height = -24; });
         // The picture at the front stays valid; the length alone is the fault, and the added
         // zeros need not occupy disk space.
         fs::resize_file(f, uint64_t(1) << 30);
       },
       "file larger than 1 MB"},
      {"FIFO with no writer", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "not a regular file", 53},
      {"symlink to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "not a regular file", 53},
      {"directory", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file", 53},
      {"socket", BindSocket, "not a regular file", 53},
  };
  return kinds;
}

}  // namespace testing_support
