// What the window shows after each event: the runtime composes and presents
// only what changed, in buffers kept across sizes, so after every step of any
// drag the presented image must still equal a composition of the whole window
// from scratch, and a bitmap file replaced between two steps must show at the
// next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using testing_support::SkinCopy;
using namespace window_tests;

// The presented image against the whole window composed afresh, into an
// image of its own: the presented copy is what the incremental path alone
// produced, and the reference shares nothing with it. Marking the whole
// window as well (the background colour set again) then takes the runtime's
// own path through every pixel, which must come out the same.
void ExpectShownIsWhole(ProgramFixture& f, const std::string& where) {
  const forms::Image shown = f.host.presented();
  window::FrmMain& m = f.frmMain();
  const forms::Image whole = m.composedAfresh();
  m.SetBackColor(m.BackColor());
  ASSERT_TRUE(m.composite() == whole) << where << ": the composite is not a whole composition";
  ASSERT_EQ(shown.width(), whole.width()) << where;
  ASSERT_EQ(shown.height(), whole.height()) << where;
  for (int32_t y = 0; y < whole.height(); ++y)
    for (int32_t x = 0; x < whole.width(); ++x)
      ASSERT_EQ(shown.at(x, y), whole.at(x, y))
          << where << ": first difference at " << x << ", " << y;
}

// Presses at a window pixel and moves the pointer by each screen offset in
// turn, checking the window after the press, every move and the release.
void Drag(ProgramFixture& f, Spot from, const std::vector<Spot>& moves, const std::string& name) {
  f.pointer.moveTo(from.x, from.y);
  f.pointer.press();
  ExpectShownIsWhole(f, name + ", press");
  for (size_t i = 0; i < moves.size(); ++i) {
    f.pointer.moveToScreen(f.pointer.screenX() + moves[i].x, f.pointer.screenY() + moves[i].y);
    ExpectShownIsWhole(f, name + ", move " + std::to_string(i));
    if (::testing::Test::HasFatalFailure()) return;
  }
  f.pointer.release();
  ExpectShownIsWhole(f, name + ", release");
}

// A back-and-forth run of one-pixel steps, then a few long jumps.
std::vector<Spot> Swings(int32_t dx, int32_t dy) {
  std::vector<Spot> moves;
  for (int i = 0; i < 12; ++i) moves.push_back({dx, dy});
  for (int i = 0; i < 20; ++i) moves.push_back({-dx, -dy});
  for (const int32_t jump : {300, -170, 45, -400, 260}) moves.push_back({dx * jump, dy * jump});
  return moves;
}

TEST(Presentation, AfterEveryStepTheWindowShowsWhatAWholeCompositionGives) {
  struct Case {
    std::string name;
    std::function<void(ProgramFixture&)> run;
  };
  const Case cases[] = {
      {"right edge", [](ProgramFixture& f) { Drag(f, kRightEdge, Swings(1, 0), "right edge"); }},
      {"left edge", [](ProgramFixture& f) { Drag(f, kLeftEdge, Swings(-1, 0), "left edge"); }},
      {"bottom edge",
       [](ProgramFixture& f) {
         Drag(f, {100, 254}, Swings(0, 1), "bottom edge");
       }},
      {"right edge at the minimum width",
       [](ProgramFixture& f) {
         f.frmMain().SetWidth(4300);
         const int32_t right = f.frmMain().windowPixels().width - 2;
         Drag(f, {right, 100}, {{-20, 0}, {5, 0}, {-3, 0}, {40, 0}, {-60, 0}}, "at the minimum");
       }},
      {"wide, then narrow and tall",
       [](ProgramFixture& f) {
         Drag(f, kRightEdge, {{900, 0}, {1, 0}, {-1, 0}}, "wide");
         Drag(f, {100, 254}, {{0, 300}, {0, -1}, {0, 1}}, "tall");
         const int32_t right = f.frmMain().windowPixels().width - 2;
         Drag(f, {right, 100}, {{-1000, 0}, {2, 0}}, "narrow");
       }},
      {"title drag and the caption buttons",
       [](ProgramFixture& f) {
         Drag(f, kTitleFree, {{30, 5}, {-1, 0}, {1, 1}, {-60, -20}}, "title");
         for (const Spot s : {kMinButton, kMaxButton, kCloseButton, kCaption, kFreeSurface}) {
           f.pointer.moveTo(s.x, s.y);
           ExpectShownIsWhole(f, "hover " + std::to_string(s.x));
         }
       }},
      {"maximize and restore",
       [](ProgramFixture& f) {
         f.pointer.click(kMaxButton.x, kMaxButton.y);
         ExpectShownIsWhole(f, "maximized");
         f.pointer.doubleClick(kTitleFree.x, kTitleFree.y);
         ExpectShownIsWhole(f, "restored");
         Drag(f, kRightEdge, {{7, 0}, {-3, 0}}, "after restore");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);  // an event, so the window is presented
    ExpectShownIsWhole(f, c.name + ", start");
    c.run(f);
    if (HasFatalFailure()) return;
  }
}

// The same at a device scale: the areas are composed aside in device pixels,
// bitmaps scaled, and only what differs is presented.
TEST(Presentation, AtADeviceScaleEveryStepShowsWhatAWholeCompositionGives) {
  for (const double factor : {1.5, 2.0, 1.25}) {
    SCOPED_TRACE(factor);
    headless::Config config;
    config.screen.deviceScale = factor;
    ProgramFixture f(testing_support::InstallDir(), config);
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
    ExpectShownIsWhole(f, "start");
    Drag(f, kRightEdge, Swings(1, 0), "right edge");
    Drag(f, {100, 254}, {{0, 1}, {0, 1}, {0, -1}, {0, 30}, {0, -7}}, "bottom edge");
    Drag(f, kTitleFree, {{30, 5}, {-1, 0}}, "title");
    for (const Spot s : {kMinButton, kCloseButton, kFreeSurface}) {
      f.pointer.moveTo(s.x, s.y);
      ExpectShownIsWhole(f, "hover " + std::to_string(s.x));
    }
    if (HasFatalFailure()) return;
  }
}

// Every use of a bitmap reads its file: a tile replaced between two steps of
// a drag is what the next step paints, along the whole bar.
TEST(Presentation, ATileReplacedBetweenTwoStepsShowsAtTheNext) {
  struct Case {
    std::string file;
    Spot inside;  // a window pixel the tile covers, after the steps below
  };
  const Case cases[] = {
      {"skin/top_a.bmp", {100, 10}},  // clear of the caption
      {"skin/bot_a.bmp", {200, 252}},
      {"skin/scrool.bmp", {-10, 100}},  // from the right end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SkinCopy skin;
    ProgramFixture f(skin.path());
    ASSERT_TRUE(f.program.start());
    f.pointer.moveTo(kRightEdge.x, kRightEdge.y);
    f.pointer.press();
    f.pointer.moveToScreen(f.pointer.screenX() + 1, f.pointer.screenY());
    const forms::Image before = f.host.presented();

    constexpr uint32_t kMagenta = 0xFF00FF;
    skin.writeBitmap(c.file, 15, 24, kMagenta);
    f.pointer.moveToScreen(f.pointer.screenX() + 1, f.pointer.screenY());
    const forms::Image& after = f.host.presented();
    const int32_t x = c.inside.x >= 0 ? c.inside.x : after.width() + c.inside.x;
    EXPECT_NE(before.at(x, c.inside.y), forms::Rgb(0xFF, 0x00, 0xFF));
    EXPECT_EQ(after.at(x, c.inside.y), forms::Rgb(0xFF, 0x00, 0xFF));
    // And along the whole bar, not only near the edge that moved.
    const int32_t far = c.file == "skin/scrool.bmp" ? x : 40;
    const int32_t y = c.file == "skin/scrool.bmp" ? 200 : c.inside.y;
    EXPECT_EQ(after.at(far, y), forms::Rgb(0xFF, 0x00, 0xFF));
    ExpectShownIsWhole(f, c.file);
  }
}

}  // namespace
