// The checks on a skin bitmap's bytes, run before the platform's decoder:
// every kind of bad file is refused with a run-time error naming the file
// and its reason, odd but valid files decode, the size bound holds at its edge.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bad_bitmaps.h"
#include "bmp_builder.h"
#include "forms/runtime_error.h"
#include "hosts/files/bitmap_bytes.h"
#include "hosts/files/skin_bitmap.h"
#include "hosts/qtimage/bitmap_decoder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BadBitmap;
using testing_support::BadBitmaps;
using testing_support::BmpBuilder;
using testing_support::RleRows;
using Bytes = std::vector<unsigned char>;

// Gives one case an empty directory of its own. The tests that loop make a new one on each pass,
// so a file written for one case is gone before the next case runs.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tesk-bitmaps-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~Folder() { fs::remove_all(path_); }
  fs::path file(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

TEST(BitmapChecks, RefuseEveryKindOfBadBitmapWithItsReason) {
  for (const BadBitmap& c : BadBitmaps()) {
    SCOPED_TRACE(c.name);
    const Folder folder;
    const fs::path file = folder.file("tl_a.bmp");
    c.make(file);
    try {
      const forms::Image image = qtimage::DecodeBmpFile(file.string());
      // Reaching this line means that no error was thrown, so the case fails here; without it a
      // bad file that decodes would pass unnoticed.
      ADD_FAILURE() << "decoded as " << image.width() << " x " << image.height();
    } catch (const forms::RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number);
      EXPECT_EQ(error.file(), file.string());
      EXPECT_EQ(error.reason(), c.reason);
      // The report is the text as a whole, so the path has to appear in it as well as in the
      // separate file field.
      EXPECT_NE(error.report().find(file.string()), std::string::npos) << error.report();
    }
  }
}

TEST(BitmapChecks, AMissingFileIsFileNotFound) {
  const Folder folder;
  // The second path lacks its parent folder too. Both must give error 53, so a missing folder is
  // not told apart from a missing file.
  for (const fs::path& file : {folder.file("gone.bmp"), folder.file("no-folder/gone.bmp")}) {
    try {
      qtimage::DecodeBmpFile(file.string());
      ADD_FAILURE() << "no error";
    } catch (const forms::RuntimeError& error) {
      EXPECT_EQ(error.number(), forms::RuntimeErrorCode::kFileNotFound);
      EXPECT_EQ(error.report(), "Run-time error '53':\n\nFile not found: " + file.string());
    }
  }
}

// One valid bitmap: change edits a builder that starts out with its default settings, which the
// first case shows to be a 6 x 24 picture. The width and height here are those of the decoded
// image, so the height is positive even where the file stores a negative one.
struct GoodCase {
  const char* name;
  std::function<void(BmpBuilder&)> change;
  int32_t width, height;
  // Compared as 0xAARRGGBB, so opaque red is 0xFFFF0000. Opaque black is 0xFF000000 and can still
  // be told from the 0 that skips the comparison.
  forms::Pixel topLeft;  // 0: not looked at
};

const GoodCase kOddButValid[] = {
    {"6 x 24 tile", [](BmpBuilder&) {}, 6, 24, 0},
    {"1 x 1 button",
     [](BmpBuilder& b) {
       // A 24-bit pixel is stored blue, green, red, so 00 00 FF is red. The fourth byte pads the
       // row to a multiple of 4.
       b.width = 1, b.height = 1, b.pixels = {0x00, 0x00, 0xFF, 0}, b.pixelsGiven = true;
     },
     1, 1, 0xFFFF0000u},
    {"very wide button", [](BmpBuilder& b) { b.width = 4000, b.height = 18; }, 4000, 18, 0},
    {"non-square icon", [](BmpBuilder& b) { b.width = 16, b.height = 40; }, 16, 40, 0},
    {"the widest picture", [](BmpBuilder& b) { b.bitCount = 1, b.width = 16384, b.height = 2; },
     16384, 2, 0},
    {"1-bit palette",
     [](BmpBuilder& b) {
       b.bitCount = 1, b.width = 3, b.height = 2, b.palette = {0x000000, 0x00FF00};
       // 0xE0 is 1110 0000 in binary, so the three leftmost pixels use palette entry 1, which is
       // green. Each row takes one byte of pixels and three of padding.
       b.pixels = {0xE0, 0, 0, 0, 0xE0, 0, 0, 0}, b.pixelsGiven = true;
     },
     3, 2, 0xFF00FF00u},
    {"4-bit palette of 3 colours",
     [](BmpBuilder& b) {
       // Six 4-bit pixels need 3 bytes, padded to 4 for each of the 24 rows. The byte 0x12 uses
       // entries 1 and 2, both inside a palette of 3.
       b.bitCount = 4, b.colorsUsed = 3, b.pixels = Bytes(4 * 24, 0x12), b.pixelsGiven = true;
     },
     6, 24, 0},
    {"8-bit top-down",
     [](BmpBuilder& b) {
       // A negative height means that the top row is stored first. The first row uses entry 0,
       // blue; a decoder that ignored the sign would put entry 1, red, at the top.
       b.bitCount = 8, b.width = 1, b.height = -2, b.palette = {0x0000FF, 0xFF0000};
       b.pixels = {0, 0, 0, 0, 1, 0, 0, 0}, b.pixelsGiven = true;
     },
     1, 2, 0xFF0000FFu},
    {"RLE8",
     [](BmpBuilder& b) {
       b.bitCount = 8, b.compression = 1, b.palette = {0x000000, 0x123456};
       b.pixels = RleRows(24, 6, 1), b.pixelsGiven = true;
     },
     6, 24, 0xFF123456u},
    {"RLE4",
     [](BmpBuilder& b) {
       // In RLE4 one value byte holds two palette indices that alternate along the run, so 0x11 is
       // needed to give every pixel entry 1. RLE8 above uses the plain value 1.
       b.bitCount = 4, b.compression = 2, b.palette = {0x000000, 0xABCDEF};
       b.pixels = RleRows(24, 6, 0x11), b.pixelsGiven = true;
     },
     6, 24, 0xFFABCDEFu},
    {"16-bit 555",
     [](BmpBuilder& b) {
       // The first pixel is 0x7C00 with its low byte first: the five red bits of 555 set and the
       // others clear. Two 16-bit pixels fill 4 bytes, so the row has no padding.
       b.bitCount = 16, b.width = 2, b.height = 1, b.pixels = {0x00, 0x7C, 0, 0},
       b.pixelsGiven = true;
     },
     2, 1, 0xFFFF0000u},
    {"16-bit 565 bit fields",
     [](BmpBuilder& b) {
       // The masks give green six bits. The pixel 0x07E0 sets all six of them and nothing else,
       // which is full green.
       b.bitCount = 16, b.compression = 3, b.masks = {0xF800, 0x07E0, 0x001F}, b.width = 2,
       b.height = 1;
       b.pixels = {0xE0, 0x07, 0, 0}, b.pixelsGiven = true;
     },
     2, 1, 0xFF00FF00u},
    {"32-bit bit fields",
     [](BmpBuilder& b) {
       // These masks put red in the lowest byte, the reverse of the plain 32-bit order. The bytes
       // FF 00 00 00 are therefore red, and a decoder that ignored the masks would show blue.
       b.bitCount = 32, b.compression = 3, b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
       b.width = 1, b.height = 1;
       b.pixels = {0xFF, 0, 0, 0}, b.pixelsGiven = true;
     },
     1, 1, 0xFFFF0000u},
    {"32-bit plain", [](BmpBuilder& b) { b.bitCount = 32; }, 6, 24, 0},
    {"OS/2 header and 3-byte palette",
     [](BmpBuilder& b) {
       // The 12-byte header has no field for the number of colours, so an 8-bit picture needs its
       // whole table. That is why the palette is filled up to 256 entries though only entry 0 is
       // used.
       b.headerSize = 12, b.bitCount = 8, b.width = 1, b.height = 1, b.palette = {0x00FF00};
       b.palette.resize(256), b.pixels = {0, 0, 0, 0}, b.pixelsGiven = true;
     },
     1, 1, 0xFF00FF00u},
    {"version 5 header", [](BmpBuilder& b) { b.headerSize = 124; }, 6, 24, 0},
    {"trailing bytes after the pixels",
     [](BmpBuilder& b) { b.pixels = Bytes(6 * 3 * 24 + 24 + 5000, 9), b.pixelsGiven = true; }, 6,
     24, 0},
};

TEST(BitmapChecks, OddButValidBitmapsDecode) {
  for (const GoodCase& c : kOddButValid) {
    SCOPED_TRACE(c.name);
    const Folder folder;
    const fs::path file = folder.file("top_a.bmp");
    BmpBuilder bmp;
    c.change(bmp);
    bmp.write(file);
    // The byte checks are also run on their own, so that a failure tells a refusal by the checks
    // from an error in the decoder behind them.
    const hostfiles::BitmapCheck check = [&] {
      const Bytes bytes = bmp.bytes();
      return hostfiles::CheckBitmapBytes(bytes.data(), bytes.size());
    }();
    EXPECT_EQ(check.problem, nullptr) << check.problem;
    try {
      const forms::Image image = qtimage::DecodeBmpFile(file.string());
      EXPECT_EQ(image.width(), c.width);
      EXPECT_EQ(image.height(), c.height);
      // A full 5-bit channel, 31, becomes 248 when it is shifted left by 3 and 255 when its high
      // bits are repeated below. That difference of 7 is the tolerance; a full 6-bit channel gives
      // 252 or 255.
      if (c.topLeft != 0) {
        // 5- and 6-bit channels widen to 8 bits by each decoder's own rule.
        for (int shift : {0, 8, 16, 24})
          EXPECT_NEAR(int(image.at(0, 0) >> shift & 0xFF), int(c.topLeft >> shift & 0xFF), 7)
              << std::hex << image.at(0, 0) << " for " << c.topLeft;
      }
    } catch (const forms::RuntimeError& error) {
      ADD_FAILURE() << error.report();
    }
  }
}

TEST(BitmapChecks, MemoryRunningOutWhileDecodingIsOutOfMemoryNamingTheFile) {
  // What every host's decoder runs in: a huge picture under memory pressure.
  try {
    // The callback takes the decoder's place and fails at once, so the test needs no huge picture
    // to reach the path for std::bad_alloc.
    hostfiles::DecodeSkinBitmap("/opt/tesk-skin/skin/top_a.bmp",
                                []() -> forms::Image { throw std::bad_alloc(); });
    ADD_FAILURE() << "no error";
  } catch (const forms::RuntimeError& error) {
    EXPECT_EQ(error.report(),
              "Run-time error '7':\n\nOut of memory: /opt/tesk-skin/skin/top_a.bmp");
  }
}

TEST(BitmapChecks, TheSizeBoundHoldsBeforeAnythingIsDecoded) {
  struct Size {
    int32_t width, height;
    bool accepted;
  };
  // Two bounds meet here. The area may reach 4096 x 2048 = 16384 x 512 = 8,388,608 pixels, so 4097
  // x 2048 is refused. A side may reach 16384, so 1 x 16385 is refused in spite of its tiny area.
  // A negative height counts by its magnitude.
  const Size sizes[] = {{4096, 2048, true}, {4097, 2048, false}, {2048, 4097, false},
                        {3840, 2160, true}, {16384, 512, true},  {16384, 513, false},
                        {16385, 1, false},  {1, 16384, true},    {1, 16385, false},
                        {1, -16384, true},  {1, -16385, false}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    BmpBuilder bmp;
    // At 1 bit per pixel the largest accepted picture needs only 1 MiB of pixel data, which keeps
    // the test cheap.
    bmp.bitCount = 1, bmp.width = s.width, bmp.height = s.height;
    const Bytes bytes = bmp.bytes();
    const hostfiles::BitmapCheck check = hostfiles::CheckBitmapBytes(bytes.data(), bytes.size());
    EXPECT_EQ(check.problem == nullptr, s.accepted) << (check.problem ? check.problem : "accepted");
  }
}

}  // namespace
