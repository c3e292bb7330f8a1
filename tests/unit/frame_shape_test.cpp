// The window's rounded shape: GDI's pixels for the layout size, and the
// region's size for the sizes where its rounding matters.
#include <gtest/gtest.h>

#include "frame/mdl_declarations.h"
#include "test_support.h"

namespace {

using testing_support::ProgramFixture;

// The pixels GDI keeps for CreateRoundRectRgn(0, 0, 466, 257, 10, 10): rows 0,
// 1, 2 span 3..461, 2..462, 1..463; rows 3..252 span 0..464; rows 253..255
// mirror rows 2..0.
bool InReferenceShape(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x > 464 || y > 255) return false;
  const int32_t fromEdge = y <= 2 ? y : y >= 253 ? 255 - y : 3;
  const int32_t inset = 3 - fromEdge;
  return x >= inset && x <= 464 - inset;
}

TEST(ApplyRoundRegion, GivesTheLayoutSizeGdisRoundedCorners) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  const forms::Region& shape = f.frmMain().shape();
  for (int32_t y = -2; y < 260; ++y)
    for (int32_t x = -2; x < 470; ++x)
      ASSERT_EQ(shape.contains(x, y), InReferenceShape(x, y)) << "at " << x << ", " << y;
  // The host got the same shape, and what it shows outside it is transparent.
  EXPECT_EQ(f.host.shape(), shape);
  EXPECT_EQ(f.host.visible().at(0, 0), 0u);
  EXPECT_EQ(f.host.visible().at(2, 0), 0u);
  EXPECT_NE(f.host.visible().at(3, 0), 0u);
  EXPECT_EQ(f.host.visible().at(464, 255), 0u);
}

TEST(ApplyRoundRegion, SizesTheShapeFromTheSingleWidthPlusOneRoundedHalfToEven) {
  // x2 = Width / 15 + 1 rounded, halves to even; the shape then covers
  // x2 - 1 columns (GDI leaves the right and bottom edges out).
  struct Case {
    float width, height;
    int32_t shapeWidth, shapeHeight;
    float across = 15, down = 15;  // twips per pixel
  };
  const Case cases[] = {
      {4300, 3000, 287, 200},     // the minimum size: 287.67 -> 288, 201
      {4327.5f, 3000, 289, 200},  // 289.5 -> 290 (not truncated to 289)
      {4342.5f, 3000, 289, 200},  // 290.5 -> 290 (not rounded up to 291)
      {7500, 4507.5f, 500, 301},  // 301.5 + 1 -> 302
      // Pixels 15 twips across and 12 down: each side by its own factor.
      {4300, 3000, 287, 250, 15, 12},  // 287.67 -> 288; 250 + 1
      {7500, 4506, 500, 375, 15, 12},  // 375.5 + 1 = 376.5 -> 376 (half to even)
      {6975, 3840, 581, 256, 12, 15},  // 581.25 + 1 -> 582; 256 + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.across << " x "
                                    << c.down << " twips per pixel");
    headless::Config config;
    config.screen.twipsPerPixelX = c.across;
    config.screen.twipsPerPixelY = c.down;
    ProgramFixture f(testing_support::InstallDir(), config);
    ASSERT_TRUE(f.program.start());
    f.frmMain().SetWidth(c.width);
    f.frmMain().SetHeight(c.height);
    ASSERT_FLOAT_EQ(f.frmMain().Width(), c.width);
    ASSERT_FLOAT_EQ(f.frmMain().Height(), c.height);
    EXPECT_EQ(f.frmMain().shape().bounds(), (forms::PixelRect{0, 0, c.shapeWidth, c.shapeHeight}));
  }
}

TEST(ApplyRoundRegion, EveryCallHandsTheWindowANewRegion) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  const uint64_t before = f.frmMain().shapeVersion();
  mdlDeclarations::ApplyRoundRegion(f.frmMain().frameParts());
  mdlDeclarations::ApplyRoundRegion(f.frmMain().frameParts());
  EXPECT_EQ(f.frmMain().shapeVersion(), before + 2);
}

}  // namespace
