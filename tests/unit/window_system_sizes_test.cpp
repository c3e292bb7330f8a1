// Sizes and states the system sets: the window's own Resize handling runs at
// the size given, the minimum applies (and goes back to the system), a
// maximize and its undoing by the system go through the same state path as
// the program's own, and the system is told the minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using namespace window_tests;
using Calls_ = std::vector<std::string>;

constexpr forms::PixelRect kStart{407, 384, 465, 256};  // centred on 1280 x 1024

TEST(SystemSizes, TheSystemIsToldTheMinimumOnce) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  f.pointer.moveTo(kFreeSurface.x, kFreeSurface.y);
  // 4300 x 3000 twips: the least whole pixels that hold them.
  EXPECT_EQ(f.host.callsStartingWith({"SetMinimumSize"}), (Calls_{"SetMinimumSize 287x200"}));
}

TEST(SystemSizes, ASizeTheSystemGivesRunsTheWindowsHandlingAtThatSize) {
  struct Case {
    const char* what;
    int32_t width, height;  // what the system gives
    forms::PixelRect ends;  // the window, as the runtime has it and the host shows it
    Calls_ geometryAsked;   // what goes back to the host
  };
  const Case cases[] = {
      {"larger", 640, 420, {407, 384, 640, 420}, {}},
      {"smaller, above the minimum", 300, 210, {407, 384, 300, 210}, {}},
      // A window manager that ignores the size hints: the handling raises it.
      {"below the minimum", 200, 150, {407, 384, 287, 200}, {"SetGeometry 407,384 287x200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    f.host.clearCalls();
    f.runtime.PostWindowSized(c.width, c.height);
    EXPECT_EQ(m.windowPixels(), c.ends);
    EXPECT_EQ(f.host.callsStartingWith({"SetGeometry"}), c.geometryAsked);
    // The frame follows: the shape, the title bar's end and the composite.
    EXPECT_EQ(m.shape().bounds(), (forms::PixelRect{0, 0, c.ends.width, c.ends.height}));
    EXPECT_FLOAT_EQ(m.pctClose.Left(), float(c.ends.width - 15 - 4));
    EXPECT_EQ(f.host.presented().width(), c.ends.width);
    EXPECT_EQ(f.host.presented().height(), c.ends.height);
  }
}

TEST(SystemSizes, AMaximizeByTheSystemIsTheProgramsOwnStateChange) {
  headless::Config config;
  config.screen.workArea = {0, 0, 1280, 984};
  ProgramFixture f(testing_support::InstallDir(), config);
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  f.host.systemMaximizes();
  EXPECT_EQ(m.WindowState(), forms::WindowState::Maximized);
  EXPECT_EQ(m.windowPixels(), (forms::PixelRect{0, 0, 1280, 984}));
  EXPECT_FLOAT_EQ(m.pctClose.Left(), float(1280 - 15 - 4));
  // Its maximize button restores it, as after its own maximize.
  const forms::PixelRect r = m.pctMax.wholePixelRect();
  f.pointer.click(r.x + 7, r.y + 8);
  EXPECT_EQ(m.WindowState(), forms::WindowState::Normal);
  EXPECT_EQ(m.windowPixels(), kStart);
}

TEST(SystemSizes, TheSystemUndoingItsMaximizePutsTheWindowWhereItSays) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  f.host.systemMaximizes();
  f.host.clearCalls();
  f.host.systemUnmaximizes();
  EXPECT_EQ(m.WindowState(), forms::WindowState::Normal);
  // The system then gives the size and place it keeps for the window.
  f.host.systemSizes(465, 256);
  f.runtime.PostWindowMoved(407, 384);
  EXPECT_EQ(m.windowPixels(), kStart);
  EXPECT_TRUE(f.host.callsStartingWith({"SetGeometry"}).empty()) << "the window is there already";
  EXPECT_EQ(m.shape().bounds(), (forms::PixelRect{0, 0, 465, 256}));
}

// The system keeps its own maximized size (a work area with a panel the host
// does not know of): the window stays maximized at it, its frame drawn
// whole there, and the restore still returns to the size before.
TEST(SystemSizes, AMaximizedWindowSizedByTheSystemStaysMaximizedAtThatSize) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  m.SetWindowState(forms::WindowState::Maximized);
  f.runtime.flush();
  f.host.systemSizes(1280, 990);
  EXPECT_EQ(m.WindowState(), forms::WindowState::Maximized);
  EXPECT_EQ(m.clientWidthPx(), 1280);
  EXPECT_EQ(m.clientHeightPx(), 990);
  EXPECT_EQ(f.host.presented().height(), 990);
  EXPECT_FLOAT_EQ(m.pctBottom.Top(), 990 - 7);
  m.SetWindowState(forms::WindowState::Normal);
  f.runtime.flush();
  EXPECT_EQ(m.windowPixels(), kStart);
  EXPECT_EQ(f.host.geometry(), kStart);
}

TEST(SystemSizes, AMinimizedWindowKeepsItsSize) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  f.host.systemMinimizes();
  f.runtime.PostWindowSized(160, 24);  // what an iconic window may report
  EXPECT_EQ(m.WindowState(), forms::WindowState::Minimized);
  EXPECT_EQ(m.windowPixels(), kStart);
  f.host.systemRestores();
  EXPECT_EQ(m.windowPixels(), kStart);
}

}  // namespace
