// Composition at a device scale: logical layout, bitmaps scaled by nearest
// neighbour, text asked for at the device's size in its scaled place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "forms/device_scale.h"
#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using forms::DeviceScale;
using forms::PixelRect;
using testing_support::ProgramFixture;

TEST(DeviceScale, EveryLogicalPixelGetsWholeDevicePixelsInOrder) {
  for (const double factor : {1.0, 2.0, 3.0, 1.5, 1.25, 1.75}) {
    SCOPED_TRACE(factor);
    const DeviceScale scale(factor);
    for (int32_t l = 0; l < 200; ++l) {
      const int32_t first = scale.toDevice(l), end = scale.toDevice(l + 1);
      // One or two device pixels across at 1.5: floor or ceil of the factor.
      EXPECT_GE(end - first, int32_t(std::floor(factor)));
      EXPECT_LE(end - first, int32_t(std::ceil(factor)));
      for (int32_t d = first; d < end; ++d) EXPECT_EQ(scale.toLogical(d), l) << d;
    }
    // An extent is never narrower than the platform's rounding of it.
    EXPECT_GE(scale.toDevice(465), int32_t(std::lround(465 * factor)));
  }
  EXPECT_EQ(DeviceScale(2).toDevice(PixelRect{3, 4, 5, 6}), (PixelRect{6, 8, 10, 12}));
}

TEST(DeviceScale, AFactorOutsideTheSaneRangeIsOne) {
  for (const double factor : {0.0, -2.0, 100.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_TRUE(DeviceScale(factor).identity()) << factor;
}

// The caption and its shadow (logical pixels, with room for either font).
constexpr PixelRect kCaptionArea{170, 0, 130, 26};

struct TextRequest {
  PixelRect clip;
  int32_t x, y;
  float sizePoints;
};

struct ScaledProgram {
  explicit ScaledProgram(double factor) : f(testing_support::InstallDir(), Config(factor)) {
    f.host.draw = [this](forms::Image&, const PixelRect& clip, int32_t x, int32_t y,
                         const std::string&, const forms::Font& font, forms::Pixel) {
      texts.push_back({clip, x, y, font.sizePoints});
    };
  }
  static headless::Config Config(double factor) {
    headless::Config config;
    config.screen.deviceScale = factor;
    return config;
  }
  ProgramFixture f;
  std::vector<TextRequest> texts;
};

// Every device pixel outside the caption shows the 96-dpi pixel it stands for.
void ExpectScaledFrom(const forms::Image& device, const forms::Image& flat, double factor) {
  const DeviceScale scale(factor);
  ASSERT_EQ(device.width(), scale.toDevice(flat.width()));
  ASSERT_EQ(device.height(), scale.toDevice(flat.height()));
  int wrong = 0;
  for (int32_t y = 0; y < device.height(); ++y)
    for (int32_t x = 0; x < device.width(); ++x) {
      const int32_t lx = scale.toLogical(x), ly = scale.toLogical(y);
      if (kCaptionArea.contains(lx, ly)) continue;
      if (device.at(x, y) != flat.at(lx, ly) && ++wrong <= 5)
        ADD_FAILURE() << "device pixel " << x << "," << y << " (logical " << lx << "," << ly << ")";
    }
  EXPECT_EQ(wrong, 0);
}

TEST(DeviceScaleComposition, FrameIsThe96DpiFrameScaledAndTextAskedAtDeviceSize) {
  for (const double factor : {2.0, 1.5}) {
    SCOPED_TRACE(factor);
    const DeviceScale scale(factor);
    ProgramFixture flat;
    std::vector<TextRequest> flatTexts;
    flat.host.draw = [&](forms::Image&, const PixelRect& clip, int32_t x, int32_t y,
                         const std::string&, const forms::Font& font, forms::Pixel) {
      flatTexts.push_back({clip, x, y, font.sizePoints});
    };
    ScaledProgram scaled(factor);
    ASSERT_TRUE(flat.program.start());
    ASSERT_TRUE(scaled.f.program.start());
    // The layout stays logical: the same window, in the same place.
    EXPECT_EQ(scaled.f.frmMain().windowPixels(), flat.frmMain().windowPixels());
    ExpectScaledFrom(scaled.f.host.presented(), flat.host.presented(), factor);

    // The caption and its shadow, asked for in the same order, each at the
    // device's size in its scaled place.
    ASSERT_EQ(scaled.texts.size(), flatTexts.size());
    ASSERT_FALSE(flatTexts.empty());
    for (size_t i = 0; i < flatTexts.size(); ++i) {
      EXPECT_EQ(scaled.texts[i].clip, scale.toDevice(flatTexts[i].clip));
      EXPECT_EQ(scaled.texts[i].x, scale.toDevice(flatTexts[i].x));
      EXPECT_EQ(scaled.texts[i].y, scale.toDevice(flatTexts[i].y));
      EXPECT_FLOAT_EQ(scaled.texts[i].sizePoints, float(flatTexts[i].sizePoints * factor));
    }

    // A change presents only its part, in device pixels, and the image
    // stays the scaled 96-dpi one.
    for (ProgramFixture* program : {&flat, &scaled.f}) {
      program->host.clearCalls();
      program->pointer.moveTo(window_tests::kCloseButton.x, window_tests::kCloseButton.y);
    }
    const auto scaledPresents = scaled.f.host.callsStartingWith({"Present"});
    ASSERT_FALSE(scaledPresents.empty());
    const forms::Image& device = scaled.f.host.presented();
    const std::string whole =
        "Present 0,0 " + std::to_string(device.width()) + "x" + std::to_string(device.height());
    for (const std::string& present : scaledPresents) EXPECT_NE(present, whole);
    ExpectScaledFrom(device, flat.host.presented(), factor);
  }
}

}  // namespace
