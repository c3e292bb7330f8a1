// Bytes as a skin bitmap, in process: the shared byte checks, then Qt's
// reader on what they accept, as both hosts' loaders run them (the Windows
// host hands the same checked bytes to GDI). A refusal by the checks is a
// fine outcome; a crash, a sanitizer report, a leak, an unbounded
// allocation, or a broken promise of the checks is a finding:
//   - what the checks accept, Qt's reader decodes, to the checked size: a
//     file it refused would be drawn by GDI, and the hosts would disagree;
//   - the runs of accepted run-length data lie inside the picture.
// Nothing touches the file system and nothing starts per input, so it runs
// thousands of inputs a second where driving the whole program ran ~27.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "forms/runtime_error.h"
#include "hosts/files/bitmap_bytes.h"
#include "hosts/files/skin_bitmap.h"
#include "hosts/qtimage/bitmap_decoder.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hostfiles::BitmapCheck check = hostfiles::CheckBitmapBytes(data, size);
  if (check.problem != nullptr) return 0;
  const hostfiles::BitmapLayout& layout = check.layout;
  Require(layout.width > 0 && layout.height > 0 &&
              int64_t(layout.width) * layout.height <= hostfiles::kMaxBitmapPixels,
          "an accepted picture is inside the size bound");
  Require(layout.bitsOffset < size && layout.bitsSize <= size - layout.bitsOffset,
          "the pixel data lies inside the file");
  if (layout.compression == hostfiles::BitmapCompression::Rle8 ||
      layout.compression == hostfiles::BitmapCompression::Rle4) {
    hostfiles::ForEachRunLengthSpan(data, layout, [&](int32_t row, int32_t first, int32_t end) {
      Require(row >= 0 && row < layout.height && first >= 0 && first < end && end <= layout.width,
              "every run lies inside the picture");
    });
  }
  hostfiles::CheckedBitmap bitmap{std::vector<unsigned char>(data, data + size),
                                  std::move(check.layout)};
  try {
    const forms::Image image = qtimage::DecodeCheckedBitmap(bitmap, "fuzz.bmp");
    Require(image.width() == bitmap.layout.width && image.height() == bitmap.layout.height,
            "the decoded picture has the checked size");
  } catch (const forms::RuntimeError& error) {
    std::fprintf(stderr, "%s\n", error.report().c_str());
    Require(false, "Qt's reader decodes what the checks accept");
  }
  return 0;
}
