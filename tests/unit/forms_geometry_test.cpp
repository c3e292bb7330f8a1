// Whole pixels, regions and block copies: the arithmetic under every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forms/gdi.h"
#include "forms/region.h"
#include "forms/units.h"

namespace {

TEST(WholePixels, RoundToNearestWithHalvesToEven) {
  struct Case {
    float twips;
    int32_t pixels;
  };
  for (const Case c : {Case{6975, 465},
                       {4300, 287},
                       {4290, 286},
                       {4297.5f, 286},
                       {4312.5f, 288},
                       {22.5f, 2},
                       {37.5f, 2},
                       {-22.5f, -2},
                       {0, 0}}) {
    EXPECT_EQ(forms::TwipsToWholePixels(c.twips, 15.0f), c.pixels) << c.twips;
  }
}

// Reference: GDI's CreateRoundRectRgn(0, 0, 466, 257, 10, 10) as Wine reports it.
TEST(RoundRectRegion, MatchesGdiForTheStartUpWindow) {
  const forms::Region r = forms::CreateRoundRectRgn(0, 0, 466, 257, 10, 10);
  using S = forms::Region::Span;
  auto span = [&](int32_t y) {
    const std::span<const S> row = r.row(size_t(y - r.top()));
    return std::vector<S>(row.begin(), row.end());
  };
  EXPECT_EQ(span(0), (std::vector<S>{{3, 462}}));
  EXPECT_EQ(span(1), (std::vector<S>{{2, 463}}));
  EXPECT_EQ(span(2), (std::vector<S>{{1, 464}}));
  for (int32_t y = 3; y <= 252; ++y) ASSERT_EQ(span(y), (std::vector<S>{{0, 465}})) << y;
  for (int32_t y = 253; y <= 255; ++y) EXPECT_EQ(span(y), span(255 - y)) << y;
  EXPECT_EQ(r.bounds(), (forms::PixelRect{0, 0, 465, 256}));
  EXPECT_FALSE(r.contains(465, 100));
  EXPECT_FALSE(r.contains(100, 256));
  EXPECT_FALSE(r.contains(2, 0));
  EXPECT_TRUE(r.contains(3, 0));
  // As banded rectangles: the three corner rows at each end and the middle band.
  EXPECT_EQ(r.rects().size(), 7u);
}

TEST(RoundRectRegion, CornersDoNotDependOnTheSize) {
  for (auto [w, h] : {std::pair{288, 201}, {289, 202}, {1281, 1025}, {1921, 1081}}) {
    const forms::Region r = forms::CreateRoundRectRgn(0, 0, w, h, 10, 10);
    const int32_t right = w - 1, bottom = h - 1;
    EXPECT_EQ(r.bounds(), (forms::PixelRect{0, 0, right, bottom})) << w;
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(r.contains(3 - i, i)) << w;
      EXPECT_FALSE(r.contains(2 - i, i)) << w;
      EXPECT_TRUE(r.contains(right - 4 + i, bottom - 1 - i)) << w;
      EXPECT_FALSE(r.contains(right - 3 + i, bottom - 1 - i)) << w;
    }
  }
}

TEST(RoundRectRegion, TinyEllipseGivesARectangle) {
  EXPECT_EQ(forms::CreateRoundRectRgn(0, 0, 11, 6, 1, 1), forms::Region::Rect({0, 0, 10, 5}));
}

TEST(ImageCopy, ClipsToTheDestinationAndFillsMissingSourcePixels) {
  forms::Image source(3, 2, forms::Rgb(1, 2, 3));
  forms::Image target(5, 4, forms::Rgb(9, 9, 9));
  target.copyFrom(source, 0, 0, 4, 4, 3, 1, forms::Rgb(7, 7, 7));
  EXPECT_EQ(target.at(3, 1), forms::Rgb(1, 2, 3));
  EXPECT_EQ(target.at(4, 2), forms::Rgb(1, 2, 3));
  EXPECT_EQ(target.at(4, 3), forms::Rgb(7, 7, 7));  // below the source's last row
  EXPECT_EQ(target.at(2, 1), forms::Rgb(9, 9, 9));
  EXPECT_EQ(target.at(3, 0), forms::Rgb(9, 9, 9));
  // A source block starting left of and above the source reads the outside there.
  forms::Image shifted(4, 3, forms::Rgb(9, 9, 9));
  shifted.copyFrom(source, -1, -1, 4, 3, 0, 0, forms::Rgb(7, 7, 7));
  const forms::Pixel o = forms::Rgb(7, 7, 7), s = forms::Rgb(1, 2, 3);
  EXPECT_EQ(shifted.pixels(), (std::vector<forms::Pixel>{o, o, o, o, o, s, s, s, o, s, s, s}));
  // A block placed wholly outside changes nothing.
  const forms::Image before = target;
  target.copyFrom(source, 0, 0, 3, 2, 5, 0, 0);
  target.copyFrom(source, 0, 0, 3, 2, -3, 0, 0);
  EXPECT_EQ(target, before);
}

// Resizing and resetting in kept storage: through any run of sizes, wider
// and narrower than the storage, an image equals one made afresh at each size
// with the pixels that fit copied over, and a reset equals a new image.
TEST(ImageResize, KeepsWhatFitsThroughAnyRunOfSizes) {
  const forms::Pixel fill = forms::Rgb(7, 7, 7);
  auto pattern = [](int32_t x, int32_t y) { return forms::Rgb(uint8_t(x), uint8_t(y), 200); };
  struct Size {
    int32_t width, height;
  };
  const Size sizes[] = {{5, 4}, {6, 4}, {9, 6}, {3, 7}, {3, 2},  {12, 2}, {12, 9},
                        {1, 1}, {0, 3}, {4, 0}, {8, 5}, {20, 3}, {19, 3}, {20, 4}};
  forms::Image kept(4, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) kept.set(x, y, pattern(x, y));
  for (const Size size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    forms::Image expected(size.width, size.height, fill);
    expected.copyFrom(kept, 0, 0, std::min(size.width, kept.width()),
                      std::min(size.height, kept.height()), 0, 0, fill);
    kept.resize(size.width, size.height, fill);
    ASSERT_TRUE(kept == expected);
    ASSERT_GE(kept.stride(), kept.width());
    // New pixels for the next size, so a stale row would show.
    for (int32_t y = 0; y < kept.height(); ++y)
      for (int32_t x = 0; x < kept.width(); ++x) kept.set(x, y, pattern(x + 3, y + size.width));
  }
  for (const Size size : sizes) {
    kept.reset(size.width, size.height, fill);
    ASSERT_TRUE(kept == forms::Image(size.width, size.height, fill));
  }
  // Equality looks at the pixels, not the storage.
  forms::Image narrow(3, 2, fill), wide(9, 2, fill);
  wide.resize(3, 2, fill);
  EXPECT_TRUE(narrow == wide);
  wide.set(2, 1, 0);
  EXPECT_FALSE(narrow == wide);
}

}  // namespace
