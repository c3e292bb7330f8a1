// The screens change under the window (a resolution, a task bar, the
// density): a maximized window takes the new work area and gives it back, a
// normal one keeps its title bar in reach, a minimized one does either when
// it is restored; the caption buttons go on working. At start-up, too, the
// title bar lies on the work area.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using namespace window_tests;
using forms::PixelRect;
using forms::WindowState;

constexpr PixelRect kStart{407, 384, 465, 256};  // centred on 1280 x 1024

forms::ScreenMetrics Screen(int32_t w, int32_t h, PixelRect work = {}, double scale = 1.0) {
  forms::ScreenMetrics m;
  m.screen = {0, 0, w, h};
  m.workArea = work.empty() ? m.screen : work;
  m.deviceScale = scale;
  return m;
}

headless::Config OnScreen(const forms::ScreenMetrics& screen) {
  headless::Config config;
  config.screen = screen;
  return config;
}

void ClickMax(ProgramFixture& f) {
  const PixelRect r = f.frmMain().pctMax.wholePixelRect();
  f.pointer.click(r.x + 7, r.y + 8);
}

// The title bar dragged so that the window's top-left is there.
void DragTo(ProgramFixture& f, int32_t x, int32_t y) {
  const PixelRect now = f.frmMain().windowPixels();
  f.pointer.dragScreen(kTitleFree.x, kTitleFree.y, x - now.x, y - now.y);
  ASSERT_EQ(f.frmMain().windowPixels(), (PixelRect{x, y, now.width, now.height}));
}

TEST(Screens, AtStartUpTheTitleBarLiesOnTheWorkArea) {
  struct Case {
    const char* what;
    forms::ScreenMetrics screen;
    PixelRect window;
  };
  const Case cases[] = {
      {"a screen that holds it: centred", Screen(1280, 1024), kStart},
      // Centred it would stand at -72,-8, icon and buttons off the screen.
      {"a screen smaller than the window", Screen(320, 240), {0, 0, 465, 256}},
      {"a panel over the top of a small screen",
       Screen(600, 300, {0, 24, 600, 276}),
       {67, 24, 465, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f(testing_support::InstallDir(), OnScreen(c.screen));
    ASSERT_TRUE(f.program.start());
    EXPECT_EQ(f.frmMain().windowPixels(), c.window);
    EXPECT_EQ(f.host.geometry(), c.window);
    EXPECT_EQ(f.frmMain().WindowState(), WindowState::Normal);
  }
}

TEST(Screens, AScreenChangeFollowsTheWindowsState) {
  struct Case {
    const char* what;
    std::function<void(ProgramFixture&)> before;  // on the 1280 x 1024 screen
    std::vector<forms::ScreenMetrics> changes;    // the screens then
    std::function<void(ProgramFixture&)> after;   // and what is done after them
    WindowState state;
    PixelRect window;
  };
  auto none = [](ProgramFixture&) {};
  auto farCorner = [](ProgramFixture& f) { DragTo(f, 815, 768); };
  const Case cases[] = {
      {"normal, in reach of the smaller screen: stays",
       none,
       {Screen(1024, 768)},
       none,
       WindowState::Normal,
       kStart},
      {"normal at the far corner of a screen that shrinks",
       farCorner,
       {Screen(800, 600)},
       none,
       WindowState::Normal,
       {335, 575, 465, 256}},
      {"and the screen comes back: it stays where it was brought",
       farCorner,
       {Screen(800, 600), Screen(1280, 1024)},
       none,
       WindowState::Normal,
       {335, 575, 465, 256}},
      {"a task bar comes over the title bar",
       none,
       {Screen(1280, 1024, {0, 400, 1280, 624})},
       none,
       WindowState::Normal,
       {407, 400, 465, 256}},
      {"maximized, the screen shrinks: the new work area",
       ClickMax,
       {Screen(800, 600)},
       none,
       WindowState::Maximized,
       {0, 0, 800, 600}},
      {"and back",
       ClickMax,
       {Screen(800, 600), Screen(1280, 1024, {0, 0, 1280, 994})},
       none,
       WindowState::Maximized,
       {0, 0, 1280, 994}},
      {"maximized on the smaller screen, then restored by its button: in reach",
       ClickMax,
       {Screen(800, 600)},
       ClickMax,
       WindowState::Normal,
       {335, 384, 465, 256}},
      {"maximized through the screen's round trip, then restored: where it was",
       ClickMax,
       {Screen(800, 600), Screen(1280, 1024)},
       ClickMax,
       WindowState::Normal,
       kStart},
      {"restored, its button maximizes onto the new work area again",
       ClickMax,
       {Screen(800, 600)},
       [](ProgramFixture& f) {
         ClickMax(f);
         ClickMax(f);
       },
       WindowState::Maximized,
       {0, 0, 800, 600}},
      {"minimized at the far corner, restored after the screen shrank",
       [](ProgramFixture& f) {
         DragTo(f, 815, 768);
         f.host.systemMinimizes();
       },
       {Screen(800, 600)},
       [](ProgramFixture& f) { f.host.systemRestores(); },
       WindowState::Normal,
       {335, 575, 465, 256}},
      {"minimized from maximized, restored after the screen shrank",
       [](ProgramFixture& f) {
         ClickMax(f);
         f.host.systemMinimizes();
       },
       {Screen(800, 600)},
       [](ProgramFixture& f) { f.host.systemRestores(); },
       WindowState::Maximized,
       {0, 0, 800, 600}},
      // The last screen went away for a moment (no work area): nothing to follow.
      {"no screen at all, then a small one",
       farCorner,
       {Screen(0, 0), Screen(800, 600)},
       none,
       WindowState::Normal,
       {335, 575, 465, 256}},
      {"no screen at all while maximized",
       ClickMax,
       {Screen(0, 0)},
       none,
       WindowState::Maximized,
       {0, 0, 1280, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    c.before(f);
    if (HasFatalFailure()) return;
    for (const forms::ScreenMetrics& screen : c.changes) f.host.systemChangesScreens(screen);
    c.after(f);
    EXPECT_EQ(m.WindowState(), c.state);
    EXPECT_EQ(m.windowPixels(), c.window);
    EXPECT_EQ(f.host.geometry(), c.window) << "the real window is where the runtime has it";
    // The frame is the window's size: the shape, the buttons at the right end,
    // the composite.
    EXPECT_EQ(m.shape().bounds(), (PixelRect{0, 0, c.window.width, c.window.height}));
    EXPECT_FLOAT_EQ(m.pctClose.Left(), float(c.window.width - 15 - 4));
    EXPECT_EQ(f.host.presented().width(), c.window.width);
    EXPECT_EQ(f.host.presented().height(), c.window.height);
  }
}

TEST(Screens, AWindowAlreadyInReachIsNeitherMovedNorRedrawn) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.frmMain().SetLeft(6100.5f);  // a place between whole pixels, kept exactly
  f.host.clearCalls();
  f.host.systemChangesScreens(Screen(1024, 768));
  EXPECT_FLOAT_EQ(f.frmMain().Left(), 6100.5f);
  EXPECT_EQ(f.host.calls(), std::vector<std::string>{});
}

TEST(Screens, ANewDensityShowsWhatAStartAtThatDensityShows) {
  for (const double factor : {1.5, 2.0}) {
    SCOPED_TRACE(factor);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    f.host.clearCalls();
    f.host.systemChangesScreens(Screen(1280, 1024, {}, factor));

    ProgramFixture fresh(testing_support::InstallDir(), OnScreen(Screen(1280, 1024, {}, factor)));
    ASSERT_TRUE(fresh.program.start());
    // The logical geometry stays; the host is given it and the shape again
    // (they are other device pixels now), and the whole frame.
    EXPECT_EQ(f.frmMain().windowPixels(), kStart);
    EXPECT_EQ(f.host.callsStartingWith({"SetGeometry", "SetShape"}),
              (std::vector<std::string>{"SetGeometry 407,384 465x256",
                                        "SetShape 0,0 465x256 roundrect 0,0,466,257,10,10"}));
    EXPECT_EQ(
        f.host.callsStartingWith({"Present"}),
        std::vector<std::string>{"Present 0,0 " + std::to_string(fresh.host.presented().width()) +
                                 "x" + std::to_string(fresh.host.presented().height())});
    EXPECT_TRUE(f.host.presented() == fresh.host.presented())
        << "not the frame a start at " << factor << " shows";
    // Hit testing stays logical: the close button where the layout has it.
    f.pointer.click(kCloseButton.x, kCloseButton.y);
    EXPECT_TRUE(f.host.programEnded());
  }
}

}  // namespace
