// Whole pixels, regions and block copies: the arithmetic under every frame.
#include <gtest/gtest.h>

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
  auto span = [&](int32_t y) { return r.rows()[size_t(y - r.top())]; };
  using S = forms::Region::Span;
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

}  // namespace
