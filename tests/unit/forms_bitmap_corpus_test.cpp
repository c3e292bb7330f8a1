// The bitmap loader on real-world BMP variants: every good file decodes, and
// questionable or broken ones give a picture or a clean run-time error.
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/runtime_error.h"
#include "hosts/qtimage/bitmap_decoder.h"

namespace {

namespace fs = std::filesystem;

// Returns an empty list for a missing folder, where directory_iterator would throw, so callers
// must check for emptiness themselves.
std::vector<fs::path> Files(const char* folder) {
  std::vector<fs::path> out;
  const fs::path dir = fs::path(TESK_CORPUS_DIR) / folder;
  if (!fs::is_directory(dir)) return out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".bmp") out.push_back(entry.path());
  // Directory order is unspecified; sorting keeps runs and their failure output in the same order.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BitmapCorpus, LoadsEveryGoodImage) {
  const auto files = Files("g");
  // Without this a missing corpus would pass, since the loop would have nothing to check.
  ASSERT_FALSE(files.empty()) << "corpus not found at " << TESK_CORPUS_DIR;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const forms::Image image = qtimage::DecodeBmpFile(file.string());
    EXPECT_GT(image.width(), 0);
    EXPECT_GT(image.height(), 0);
  }
}

// Either outcome passes for a file, but an exception of another type escapes the handler and fails
// the test. The files exist, so the only error number accepted is the one for an invalid picture.
TEST(BitmapCorpus, QuestionableAndBadImagesDecodeOrFailCleanly) {
  for (const char* folder : {"q", "b"}) {
    const auto files = Files(folder);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.string());
      try {
        const forms::Image image = qtimage::DecodeBmpFile(file.string());
        EXPECT_EQ(image.pixels().size(), size_t(image.width()) * size_t(image.height()));
      } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), forms::RuntimeErrorCode::kInvalidPicture);
        EXPECT_EQ(error.file(), file.string());
      }
    }
  }
}

TEST(BitmapCorpus, EncodingsOfOnePictureDecodeToTheSamePixels) {
  // Palette, run-length, top-down, OS/2 and later headers all hold pal8's picture.
  auto load = [](const char* name) {
    return qtimage::DecodeBmpFile((fs::path(TESK_CORPUS_DIR) / "g" / name).string());
  };
  const forms::Image reference = load("pal8.bmp");
  for (const char* name :
       {"pal8-0.bmp", "pal8os2.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8v4.bmp", "pal8v5.bmp"})
    EXPECT_EQ(load(name), reference) << name;
  // The 16-bit and 32-bit pictures are compared within their own depth, not with pal8 or with each
  // other.
  const forms::Image rgb16 = load("rgb16.bmp");
  EXPECT_EQ(load("rgb16bfdef.bmp"), rgb16);
  EXPECT_EQ(load("rgb32bf.bmp"), load("rgb32.bmp"));
}

// A missing file must be told apart from a broken one, and the error must carry the path exactly
// as it was passed in.
TEST(BitmapLoader, NamesTheMissingFile) {
  try {
    qtimage::DecodeBmpFile("/nonexistent/skin/tl_a.bmp");
    // Reached only if decoding returns normally.
    FAIL() << "no error";
  } catch (const forms::RuntimeError& error) {
    EXPECT_EQ(error.number(), forms::RuntimeErrorCode::kFileNotFound);
    EXPECT_EQ(error.file(), "/nonexistent/skin/tl_a.bmp");
  }
}

}  // namespace
