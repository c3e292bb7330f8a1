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

// Owns one scratch directory for as long as the object lives. The tests make a new one for each
// case or test, so the fixed file names used below never meet a file left by an earlier case.
class Folder {
 public:
  Folder() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array and not a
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
    // Decoding has to end in the catch block: a normal return reaches ADD_FAILURE, and an
    // exception of another type leaves the test body and is reported by GoogleTest as a failure.
    try {
      const forms::Image image = qtimage::DecodeBmpFile(file.string());
      ADD_FAILURE() << "decoded as " << image.width() << " x " << image.height();
    } catch (const forms::RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number);
      EXPECT_EQ(error.file(), file.string());
      EXPECT_EQ(error.reason(), c.reason);
      EXPECT_NE(error.report().find(file.string()), std::string::npos) << error.report();
    }
  }
}

TEST(BitmapChecks, AMissingFileIsFileNotFound) {
  const Folder folder;
  // A file can be missing from a folder that exists or because its folder does not; both have to
  // give error 53 with the full path.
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

// One valid file, described as a change to a default BmpBuilder. The width and height are those of
// the decoded picture, so a top-down case that stores height -2 expects 2 here.
struct GoodCase {
  const char* name;
  std::function<void(BmpBuilder&)> change;
  int32_t width, height;
  // The value is laid out as 0xAARRGGBB. Zero can mean "not looked at" because the expected pixels
  // are opaque and so carry 0xFF in the top byte.
  forms::Pixel topLeft;  // 0: not looked at
};

// Each lambda sets just the fields its case needs. A case that supplies its own pixel bytes also
// sets pixelsGiven, and those bytes must include the padding that brings each row to a multiple of
// 4.
const GoodCase kOddButValid[] = {
    {"6 x 24 tile", [](BmpBuilder&) {}, 6, 24, 0},
    {"1 x 1 button",
     [](BmpBuilder& b) {
       // A 24-bit pixel is stored blue, green, red, so 00 00 FF is red; the fourth byte pads the
       // row.
       b.width = 1, b.height = 1, b.pixels = {0x00, 0x00, 0xFF, 0}, b.pixelsGiven = true;
     },
     1, 1, 0xFFFF0000u},
    {"very wide button", [](BmpBuilder& b) { b.width = 3640, b.height = 18; }, 3640, 18, 0},
    {"the largest picture", [](BmpBuilder& b) { b.width = 256, b.height = 256; }, 256, 256, 0},
    {"non-square icon", [](BmpBuilder& b) { b.width = 16, b.height = 40; }, 16, 40, 0},
    {"the widest picture", [](BmpBuilder& b) { b.bitCount = 1, b.width = 16384, b.height = 2; },
     16384, 2, 0},
    {"1-bit palette",
     [](BmpBuilder& b) {
       // 0xE0 is 1110 0000 in binary: the three leading bits are the row's three pixels, all index
       // 1, which is green.
       b.bitCount = 1, b.width = 3, b.height = 2, b.palette = {0x000000, 0x00FF00};
       b.pixels = {0xE0, 0, 0, 0, 0xE0, 0, 0, 0}, b.pixelsGiven = true;
     },
     3, 2, 0xFF00FF00u},
    {"4-bit palette of 3 colours",
     [](BmpBuilder& b) {
       // Six 4-bit pixels take 3 bytes, padded to 4, hence 4 * 24 bytes. 0x12 holds the indices 1
       // and 2, both within the three colours.
       b.bitCount = 4, b.colorsUsed = 3, b.pixels = Bytes(4 * 24, 0x12), b.pixelsGiven = true;
     },
     6, 24, 0},
    {"8-bit top-down",
     [](BmpBuilder& b) {
       // The negative height puts the top row first in the file. Row one is index 0, blue; reading
       // the rows bottom first would put index 1, red, at the top left.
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
       // In 4-bit run-length data the value byte holds two alternating indices, so 0x11 makes both
       // of them 1.
       b.bitCount = 4, b.compression = 2, b.palette = {0x000000, 0xABCDEF};
       b.pixels = RleRows(24, 6, 0x11), b.pixelsGiven = true;
     },
     6, 24, 0xFFABCDEFu},
    {"16-bit 555",
     [](BmpBuilder& b) {
       // The bytes 00 7C are the little-endian word 0x7C00, which has just the five red bits of
       // the 555 layout set.
       b.bitCount = 16, b.width = 2, b.height = 1, b.pixels = {0x00, 0x7C, 0, 0},
       b.pixelsGiven = true;
     },
     2, 1, 0xFFFF0000u},
    {"16-bit 565 bit fields",
     [](BmpBuilder& b) {
       b.bitCount = 16, b.compression = 3, b.masks = {0xF800, 0x07E0, 0x001F}, b.width = 2,
       b.height = 1;
       // E0 07 reads as 0x07E0, exactly the green mask, so the first pixel is full green.
       b.pixels = {0xE0, 0x07, 0, 0}, b.pixelsGiven = true;
     },
     2, 1, 0xFF00FF00u},
    {"32-bit bit fields",
     [](BmpBuilder& b) {
       // These masks put red in the lowest byte, the reverse of the usual order. A decoder that
       // ignored them would show the first byte, 0xFF, as blue instead of red.
       b.bitCount = 32, b.compression = 3, b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
       b.width = 1, b.height = 1;
       b.pixels = {0xFF, 0, 0, 0}, b.pixelsGiven = true;
     },
     1, 1, 0xFFFF0000u},
    {"32-bit plain", [](BmpBuilder& b) { b.bitCount = 32; }, 6, 24, 0},
    {"OS/2 header and 3-byte palette",
     [](BmpBuilder& b) {
       b.headerSize = 12, b.bitCount = 8, b.width = 1, b.height = 1, b.palette = {0x00FF00};
       // The 12-byte header has no field for a colour count, so an 8-bit file needs all 256
       // entries; the added ones are zero.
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
    // The check also runs by itself on the same bytes, so a failure here tells a refusal by the
    // check from one by the decoder.
    const hostfiles::BitmapCheck check = [&] {
      const Bytes bytes = bmp.bytes();
      return hostfiles::CheckBitmapBytes(bytes.data(), bytes.size());
    }();
    EXPECT_EQ(check.problem, nullptr) << check.problem;
    try {
      const forms::Image image = qtimage::DecodeBmpFile(file.string());
      EXPECT_EQ(image.width(), c.width);
      EXPECT_EQ(image.height(), c.height);
      // The tolerance of 7 comes from a full 5-bit channel: 31 becomes 248 when shifted left by 3
      // and 255 when scaled to the full range.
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
    // The lambda takes the decoder's place and throws at once, so no large picture is needed; its
    // std::bad_alloc has to come out as run-time error 7.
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
  // The expectations fit two limits: at most 65536 pixels, and at most 16384 on a side. 2730 x 24
  // is 65520 and passes, 2731 x 24 is 65544 and fails; 16385 x 1 has few pixels but too long a
  // side. A negative height counts by its magnitude, so 16 x -4096 is exactly 65536.
  const Size sizes[] = {{256, 256, true},    {257, 256, false}, {256, 257, false},
                        {2730, 24, true},    {2731, 24, false}, {16384, 4, true},
                        {16384, 5, false},   {16385, 1, false}, {1, 16384, true},
                        {1, 16385, false},   {1, -16384, true}, {1, -16385, false},
                        {2896, 2896, false}, {16, -4096, true}, {16, -4097, false}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    BmpBuilder bmp;
    // One bit per pixel keeps the files small: a row of 16384 pixels takes 2048 bytes.
    bmp.bitCount = 1, bmp.width = s.width, bmp.height = s.height;
    const Bytes bytes = bmp.bytes();
    const hostfiles::BitmapCheck check = hostfiles::CheckBitmapBytes(bytes.data(), bytes.size());
    EXPECT_EQ(check.problem == nullptr, s.accepted) << (check.problem ? check.problem : "accepted");
  }
}

}  // namespace

namespace {

// One rule for run-length data on every host: runs stay in their row and are
// closed by a code, deltas land inside the picture, and no code is cut in
// two. Each refused case is one where Qt's reader and GDI draw differently
// (or one of them refuses); each accepted one both draw alike. 8 x 4 pixels.
struct RunLengthCase {
  const char* name;
  bool fourBits;
  Bytes data;
  const char* problem;  // null: accepted
};

// A pair is a count and a value; a count of 0 introduces a code, an absolute run or a delta. In
// the first case 5 + 3 pixels fill the 8 columns before 0, 0 ends the row. A delta may stop at
// column 8, just past the last pixel, as 2 + 6 does, but not at 9; four rows up from the bottom
// row leaves a picture 4 high. An absolute run is padded to an even number of bytes, so 5 pixels
// take 6 bytes at 8 bits.
const RunLengthCase kRunLengthCases[] = {
    {"rows of runs, each closed",
     false,
     {5, 1, 3, 2, 0, 0, 8, 1, 0, 0, 8, 1, 0, 0, 8, 1, 0, 1},
     nullptr},
    {"absolute runs with their pads",
     false,
     {0, 3, 1, 2, 3, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 1},
     nullptr},
    {"delta inside the picture, to the right edge", false, {2, 1, 0, 2, 6, 3, 0, 0}, nullptr},
    {"no end-of-bitmap code after an end of line", false, {8, 1, 0, 0}, nullptr},
    {"anything after the top row's end of line",
     false,
     {8, 1, 0, 0, 8, 1, 0, 0, 8, 1, 0, 0, 8, 1, 0, 0, 9, 9, 9},
     nullptr},
    {"four bits: absolute runs with their pads",
     true,
     {0, 3, 0x12, 0x30, 0, 5, 1, 2, 3, 0, 0, 1},
     nullptr},
    {"absolute run of 250 pixels with 2 bytes of data",
     false,
     {0, 250, 7, 7},
     "run-length data cut short"},
    {"four bits: absolute run without its bytes", true, {0, 8, 0x12}, "run-length data cut short"},
    {"a code cut in two", false, {8, 1, 0, 0, 5}, "run-length data cut short"},
    {"a delta cut in two", false, {8, 1, 0, 0, 0, 2, 1}, "run-length data cut short"},
    {"a run no code closes", false, {8, 1, 0, 0, 8, 2}, "run-length data cut short"},
    {"an absolute run no code closes", false, {0, 3, 1, 2, 3}, "run-length data cut short"},
    {"run past the right edge", false, {9, 1, 0, 1}, "run-length data past the right edge"},
    {"run past the right edge after a delta",
     false,
     {0, 2, 4, 0, 5, 1, 0, 1},
     "run-length data past the right edge"},
    {"four bits: run past the right edge",
     true,
     {9, 0x12, 0, 1},
     "run-length data past the right edge"},
    {"absolute run past the right edge",
     false,
     {0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 1},
     "run-length data past the right edge"},
    {"delta past the right edge",
     false,
     {0, 2, 9, 0, 0, 1},
     "run-length delta outside the picture"},
    {"delta above the top row", false, {0, 2, 0, 4, 0, 1}, "run-length delta outside the picture"},
};

TEST(BitmapChecks, RunLengthDataIsWalkedAgainstTheDataAndThePicture) {
  for (const RunLengthCase& c : kRunLengthCases) {
    SCOPED_TRACE(c.name);
    BmpBuilder bmp;
    bmp.width = 8, bmp.height = 4, bmp.bitCount = c.fourBits ? 4 : 8;
    // The compression has to match the depth: 2 for 4 bits, 1 for 8. Sixteen colours cover any
    // 4-bit index and the values up to 9 that the 8-bit cases use.
    bmp.compression = c.fourBits ? 2 : 1, bmp.colorsUsed = 16;
    bmp.pixels = c.data, bmp.pixelsGiven = true;
    const Bytes bytes = bmp.bytes();
    const hostfiles::BitmapCheck check = hostfiles::CheckBitmapBytes(bytes.data(), bytes.size());
    // EXPECT_STREQ takes two null pointers as equal and null as different from any text, so one
    // line serves accepted and refused cases alike.
    EXPECT_STREQ(check.problem, c.problem);
  }
}

TEST(BitmapChecks, PixelsNoRunSetsAreBlackAndIndexZeroKeepsItsColour) {
  // GDI leaves the pixels no run sets as they were (black in a new
  // picture); Qt's reader would give them palette index 0. The bottom row:
  // two pixels of index 0, then a delta one right and one up, where one
  // pixel of index 1 ends the top row.
  const Folder folder;
  const fs::path file = folder.file("bot_a.bmp");
  BmpBuilder bmp;
  bmp.width = 4, bmp.height = 2, bmp.bitCount = 8, bmp.compression = 1;
  // Index 0 is deliberately not black; otherwise pixels set to it could not be told from pixels
  // left unset.
  bmp.palette = {0x3366CC, 0xFF0000};
  // The pair 2, 0 fills columns 0 and 1 of the bottom row; 0, 2, 1, 1 moves from column 2 to
  // column 3 and up a row; 1, 1 sets that pixel red; 0, 1 ends the bitmap.
  bmp.pixels = {2, 0, 0, 2, 1, 1, 1, 1, 0, 1}, bmp.pixelsGiven = true;
  bmp.write(file);
  const forms::Image image = qtimage::DecodeBmpFile(file.string());
  const forms::Pixel black = 0xFF000000u, index0 = 0xFF3366CCu, red = 0xFFFF0000u;
  // Listed top row first, as at(x, y) counts, although the data starts with the bottom row.
  const forms::Pixel expected[2][4] = {{black, black, black, red}, {index0, index0, black, black}};
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(image.at(x, y), expected[y][x])
          << x << ", " << y << std::hex << " " << image.at(x, y);
}

}  // namespace
