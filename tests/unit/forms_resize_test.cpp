// Docking and the synchronous, nested Resize dispatch of forms.
#include <gtest/gtest.h>

#include "forms_test_form.h"

namespace {

using testing_support::RuntimeFixture;
using Log = std::vector<std::string>;

forms::PixelRect Px(const forms::PictureBox& p) { return p.wholePixelRect(); }

TEST(Docking, LaysOutTheEdgesOfTheClientArea) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  EXPECT_EQ(Px(f.form.title), (forms::PixelRect{0, 0, 465, 25}));
  EXPECT_EQ(Px(f.form.bottom), (forms::PixelRect{0, 249, 465, 7}));
  EXPECT_EQ(Px(f.form.left), (forms::PixelRect{0, 25, 2, 224}));
  EXPECT_EQ(Px(f.form.right), (forms::PixelRect{463, 25, 2, 224}));
  EXPECT_EQ(Px(f.form.strip), (forms::PixelRect{448, 25, 15, 224}));
  // Twips areas report in twips, pixel areas in pixels.
  EXPECT_FLOAT_EQ(f.form.right.Left(), 463.0f);  // the form measures in pixels
  EXPECT_FLOAT_EQ(f.form.bottom.ScaleWidth(), 6975.0f);
  EXPECT_FLOAT_EQ(f.form.strip.ScaleHeight(), 224.0f);
}

TEST(Resize, FirstDisplayReportsTheFormThenEveryDockedArea) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  EXPECT_EQ(f.form.log, (Log{"form", "strip", "right", "left", "bottom", "title"}));
  // Centred on the 1280 x 1024 screen, in whole pixels.
  EXPECT_EQ(f.form.windowPixels(), (forms::PixelRect{407, 384, 465, 256}));
  EXPECT_EQ(f.host.callsStartingWith({"ShowWindow"}).size(), 1u);
}

TEST(Resize, RaisesOnlyForAreasWhoseSizeChanged) {
  struct Case {
    const char* what;
    float width, height;
    Log expected;
  };
  const Case cases[] = {
      {"width only", 7000, 3840, {"form", "bottom", "title"}},
      {"height only", 6975, 4000, {"form", "strip", "right", "left"}},
      {"same whole pixels", 6980, 3845, {}},
  };
  for (const Case& c : cases) {
    RuntimeFixture f;
    ASSERT_TRUE(f.runtime.Start(f.form));
    f.form.log.clear();
    f.form.SetWidth(c.width);
    f.form.SetHeight(c.height);
    EXPECT_EQ(f.form.log, c.expected) << c.what;
  }
}

TEST(Resize, MovingRaisesNothing) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  f.form.log.clear();
  f.form.SetLeft(100);
  f.form.SetTop(200);
  EXPECT_TRUE(f.form.log.empty());
  EXPECT_FLOAT_EQ(f.form.Left(), 100.0f);
}

TEST(Resize, NestsInsideTheSettingThatRaisedIt) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  // A handler that keeps a minimum width, as a skinned window does.
  f.form.onResize = [&] {
    if (f.form.Width() < 4300) {
      f.form.log.push_back("raise");
      f.form.SetWidth(4300);
      f.form.log.push_back("after nested width " + std::to_string(int(f.form.Width())));
    }
  };
  f.form.log.clear();
  f.form.SetWidth(3000);
  EXPECT_EQ(f.form.log,
            (Log{"form", "raise", "form", "bottom", "title", "after nested width 4300"}));
  EXPECT_FLOAT_EQ(f.form.Width(), 4300.0f);
  EXPECT_EQ(Px(f.form.title).width, 287);
}

TEST(Resize, AnAreaShrunkAndGrownBackByANestedSettingIsReported) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  f.form.SetWidth(4300);
  f.form.onResize = [&] {
    if (f.form.Width() < 4300) f.form.SetWidth(4300);
  };
  f.form.log.clear();
  // 287 -> 267 -> 287 pixels: the same size in the end, but the bottom bar and
  // title bar lost what was drawn on their right end and must repaint.
  f.form.SetWidth(4000);
  EXPECT_EQ(f.form.log, (Log{"form", "form", "bottom", "title"}));
}

TEST(WindowState, MaximizeFillsTheWorkAreaAndRestoreReturns) {
  headless::Config config;
  config.screen.workArea = {0, 0, 1280, 994};
  headless::HeadlessHost host(config);
  forms::Runtime runtime(host);
  testing_support::DockedForm form(runtime);
  ASSERT_TRUE(runtime.Start(form));
  form.SetLeft(1500);
  form.log.clear();
  form.SetWindowState(forms::WindowState::Maximized);
  EXPECT_EQ(form.windowPixels(), (forms::PixelRect{0, 0, 1280, 994}));
  EXPECT_EQ(form.log, (Log{"form", "strip", "right", "left", "bottom", "title"}));
  form.SetWidth(5000);  // the platform holds a maximized window where it is
  EXPECT_FLOAT_EQ(form.Width(), 1280.0f * 15);
  form.SetWindowState(forms::WindowState::Normal);
  EXPECT_FLOAT_EQ(form.Left(), 1500.0f);
  EXPECT_FLOAT_EQ(form.Width(), 6975.0f);

  form.log.clear();
  form.SetWindowState(forms::WindowState::Minimized);
  EXPECT_EQ(form.log, (Log{"form"}));
  EXPECT_FLOAT_EQ(form.Width(), 6975.0f);
  form.SetWindowState(forms::WindowState::Minimized);  // no change, nothing raised
  EXPECT_EQ(form.log, (Log{"form"}));
}

}  // namespace
