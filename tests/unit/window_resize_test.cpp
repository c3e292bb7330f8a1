// Resize handling: the strict minimum size, the nested runs, which pieces
// each kind of change repaints, the caption buttons' places by their current
// widths, and the caption centred on single-precision places.
#include <gtest/gtest.h>

#include <functional>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;

TEST(WindowResize, RaisesASizeBelowTheMinimumAndLeavesTheMinimumAlone) {
  struct Case {
    const char* what;
    float width, height;
    float expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {"one twip narrow", 4299, 3840, 4300, 3840},
      {"exactly the minimum width", 4300, 3840, 4300, 3840},
      {"one twip above the minimum width", 4301, 3840, 4301, 3840},
      {"far too narrow", 3000, 3840, 4300, 3840},
      {"one twip low", 6975, 2999, 6975, 3000},
      {"exactly the minimum height", 6975, 3000, 6975, 3000},
      {"one twip above the minimum height", 6975, 3001, 6975, 3001},
      {"far too low", 6975, 1500, 6975, 3000},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.frmMain().SetWidth(c.width);
    f.frmMain().SetHeight(c.height);
    EXPECT_FLOAT_EQ(f.frmMain().Width(), c.expectedWidth) << c.what;
    EXPECT_FLOAT_EQ(f.frmMain().Height(), c.expectedHeight) << c.what;
  }
}

TEST(WindowResize, BothSidesBelowTheMinimumTakeThreeNestedRunsEachApplyingTheShape) {
  ProgramFixture f;
  // The window first shows smaller than the minimum both ways.
  f.frmMain().SetWidth(3000);
  f.frmMain().SetHeight(2000);
  ASSERT_TRUE(f.program.start());
  EXPECT_FLOAT_EQ(f.frmMain().Width(), 4300);
  EXPECT_FLOAT_EQ(f.frmMain().Height(), 3000);
  // One shape from Load, then one from each of the three runs of the window step.
  EXPECT_EQ(f.frmMain().shapeVersion(), 4u);
  EXPECT_EQ(f.frmMain().shape().bounds(), (forms::PixelRect{0, 0, 287, 200}));
  // The strip is tiled by each run of the window step and once by its own step.
  const std::string& folder = f.runtime.App.Path;
  EXPECT_EQ(Calls(f.host, folder, {"LoadBitmap " + folder + "/skin/scrool"}).size(), 3u + 1u);
}

TEST(WindowResize, EachKindOfChangeRepaintsItsPieces) {
  struct Case {
    const char* what;
    std::function<void(window::FrmMain&)> change;
    size_t titlePaints, bottomPaints, stripPaints;
  };
  const Case cases[] = {
      // The window step and the title bar step both paint the title bar.
      {"width only", [](window::FrmMain& m) { m.SetWidth(7500); }, 2, 1, 1},
      {"height only", [](window::FrmMain& m) { m.SetHeight(4500); }, 1, 0, 2},
      {"maximize", [](window::FrmMain& m) { m.SetWindowState(forms::WindowState::Maximized); }, 2,
       1, 2},
      {"minimize", [](window::FrmMain& m) { m.SetWindowState(forms::WindowState::Minimized); }, 1,
       0, 1},
      {"same whole pixels", [](window::FrmMain& m) { m.SetWidth(6980); }, 0, 0, 0},
      {"moving", [](window::FrmMain& m) { m.SetLeft(m.Left() + 150); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.host.clearCalls();
    c.change(f.frmMain());
    const std::string& folder = f.runtime.App.Path;
    EXPECT_EQ(Calls(f.host, folder, {"LoadBitmap " + folder + "/skin/tl_a"}).size(), c.titlePaints)
        << c.what;
    EXPECT_EQ(Calls(f.host, folder, {"LoadBitmap " + folder + "/skin/bl_a"}).size(), c.bottomPaints)
        << c.what;
    EXPECT_EQ(Calls(f.host, folder, {"LoadBitmap " + folder + "/skin/scrool"}).size(),
              c.stripPaints)
        << c.what;
  }
}

TEST(WindowResize, MinimizingKeepsTheSizeAndRestoringShapesTheWindowAgain) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  const uint64_t shapes = m.shapeVersion();
  m.SetWindowState(forms::WindowState::Minimized);
  EXPECT_FLOAT_EQ(m.Width(), 6975);
  EXPECT_FLOAT_EQ(m.Height(), 3840);
  EXPECT_EQ(m.shapeVersion(), shapes + 1) << "the shape is applied also while minimized";

  // Restored from outside the program (the task bar).
  f.runtime.PostWindowRestored();
  EXPECT_EQ(m.WindowState(), forms::WindowState::Normal);
  EXPECT_EQ(m.shapeVersion(), shapes + 2);
  EXPECT_EQ(m.shape().bounds(), (forms::PixelRect{0, 0, 465, 256}));
}

TEST(WindowResize, MaximizeAndRestoreMoveTheButtonsWithTheTitleBarsEnd) {
  headless::Config config;
  config.screen.workArea = {0, 0, 1280, 984};  // the screen less a 40-pixel task bar
  ProgramFixture f(testing_support::InstallDir(), config);
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  const float left = m.Left(), top = m.Top();
  struct Places {
    float close, max, min;
  };
  auto places = [&] { return Places{m.pctClose.Left(), m.pctMax.Left(), m.pctMin.Left()}; };

  m.SetWindowState(forms::WindowState::Maximized);
  f.runtime.flush();
  EXPECT_EQ(f.host.geometry(), (forms::PixelRect{0, 0, 1280, 984}));
  const Places maximized = places();
  EXPECT_FLOAT_EQ(maximized.close, 1280 - 15 - 4);
  EXPECT_FLOAT_EQ(maximized.max, 1280 - 15 - 15 - 8);
  EXPECT_FLOAT_EQ(maximized.min, 1280 - 15 - 15 - 15 - 10);
  EXPECT_EQ(m.shape().bounds(), (forms::PixelRect{0, 0, 1280, 984}));

  m.SetWindowState(forms::WindowState::Normal);
  f.runtime.flush();
  EXPECT_EQ(f.host.geometry(), (forms::PixelRect{407, 384, 465, 256}));
  const Places restored = places();
  EXPECT_FLOAT_EQ(restored.close, 446);
  EXPECT_FLOAT_EQ(restored.max, 427);
  EXPECT_FLOAT_EQ(restored.min, 410);
  EXPECT_FLOAT_EQ(m.Left(), left);
  EXPECT_FLOAT_EQ(m.Top(), top);
  EXPECT_FLOAT_EQ(m.Width(), 6975);
  EXPECT_FLOAT_EQ(m.Height(), 3840);
}

TEST(WindowResize, PlacesTheButtonsByTheWidthsTheyShowAtTheTime) {
  SkinCopy skin;
  skin.writeBitmap("skin/close_n.bmp", 20, 17, 0x808080);  // a wider close button
  skin.writeBitmap("skin/max_o.bmp", 25, 17, 0x808080);    // and a wider over image
  ProgramFixture f(skin.path());
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  EXPECT_FLOAT_EQ(m.pctClose.ScaleWidth(), 20);
  EXPECT_FLOAT_EQ(m.pctClose.Left(), 465 - 20 - 4);
  EXPECT_FLOAT_EQ(m.pctMax.Left(), 465 - 20 - 15 - 8);
  EXPECT_FLOAT_EQ(m.pctMin.Left(), 465 - 20 - 15 - 15 - 10);

  // A change of image alone moves nothing...
  f.pointer.moveTo(m.pctMax.wholePixelRect().x + 2, 12);
  ASSERT_FLOAT_EQ(m.pctMax.ScaleWidth(), 25);
  EXPECT_FLOAT_EQ(m.pctMax.Left(), 465 - 20 - 15 - 8);
  // ...until the next change of the title bar's width, 500 pixels here.
  m.SetWidth(7500);
  EXPECT_FLOAT_EQ(m.pctClose.Left(), 500 - 20 - 4);
  EXPECT_FLOAT_EQ(m.pctMax.Left(), 500 - 20 - 25 - 8);
  EXPECT_FLOAT_EQ(m.pctMin.Left(), 500 - 20 - 25 - 15 - 10);
}

TEST(WindowResize, CentresTheCaptionAndItsShadowOnSinglePrecisionPlaces) {
  struct Case {
    int32_t textWidth, textHeight;
    float left, top;
  };
  const Case cases[] = {
      {101, 19, 182, 3},     // (465 - 101) / 2
      {100, 19, 182.5f, 3},  // a half pixel stays a half pixel
      {100, 20, 182.5f, 2.5f},
      {465, 25, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.textWidth << " x " << c.textHeight);
    ProgramFixture f;
    f.host.measure = [&](const std::string&, const forms::Font&) {
      return forms::TextExtent{c.textWidth, c.textHeight};
    };
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    EXPECT_FLOAT_EQ(m.lblTitle.Left(), c.left);
    EXPECT_FLOAT_EQ(m.lblTitle.Top(), c.top);
    EXPECT_FLOAT_EQ(m.lblTitleS.Left(), c.left + 2);
    EXPECT_FLOAT_EQ(m.lblTitleS.Top(), c.top + 2);
  }
}

TEST(WindowResize, AHeightChangeLeavesTheTitleBarsLayoutAlone) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  // A caption that now measures differently shows where a title-bar step would put it.
  f.host.measure = [](const std::string&, const forms::Font&) { return forms::TextExtent{51, 19}; };
  m.lblTitle.SetCaption(m.lblTitle.Caption());
  m.SetHeight(4500);
  EXPECT_FLOAT_EQ(m.lblTitle.Left(), 183.5f);
  m.SetWidth(7500);
  EXPECT_FLOAT_EQ(m.lblTitle.Left(), (500 - 51) / 2.0f);
}

}  // namespace
