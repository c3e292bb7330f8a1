// A drag handed to the system where the system places the window (a Wayland
// compositor): offered once, on the first movement out of the press's
// double-click box; taken, the press ends without a release; refused (the
// program places its window itself), the program's handlers go on.
#include <gtest/gtest.h>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using namespace window_tests;
using Calls_ = std::vector<std::string>;

headless::Config SystemTakesDrags(bool takes) {
  headless::Config config;
  config.systemTakesDrags = takes;
  return config;
}

Calls_ Offers(const headless::HeadlessHost& host) {
  return host.callsStartingWith({"SystemMove", "SystemResize"});
}

TEST(SystemDrag, TheFirstMovementOutOfTheClickBoxOffersTheDragOnce) {
  struct Case {
    const char* what;
    Spot press;
    int16_t button;
    int32_t dx, dy;  // the direction of the drag, one pixel a movement
    const char* offer;
  };
  const Case cases[] = {
      {"title bar", kTitleFree, forms::vbLeftButton, 1, 1, "SystemMove"},
      {"caption", kCaption, forms::vbLeftButton, -1, 0, "SystemMove"},
      {"left edge", kLeftEdge, forms::vbLeftButton, -1, 0, "SystemResize l"},
      {"right edge, right button", kRightEdge, forms::vbRightButton, 1, 0, "SystemResize r"},
      {"bottom bar", kBottomBar, forms::vbLeftButton, 0, 1, "SystemResize b"},
  };
  for (const bool takes : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (takes ? ", taken" : ", refused"));
      ProgramFixture f(testing_support::InstallDir(), SystemTakesDrags(takes));
      ASSERT_TRUE(f.program.start());
      window::FrmMain& m = f.frmMain();
      f.pointer.moveTo(c.press.x, c.press.y);
      f.pointer.press(c.button);
      f.host.clearCalls();
      // The double-click box is 4 pixels: two pixels off the press is still a click.
      const int32_t sx = f.pointer.screenX(), sy = f.pointer.screenY();
      for (int i = 1; i <= 2; ++i) f.pointer.moveToScreen(sx + i * c.dx, sy + i * c.dy);
      EXPECT_TRUE(Offers(f.host).empty());
      f.pointer.moveToScreen(sx + 3 * c.dx, sy + 3 * c.dy);
      EXPECT_EQ(Offers(f.host), Calls_{std::string(c.offer) + (takes ? " taken" : " refused")});
      EXPECT_EQ(m.bDrag, !takes) << "taken, the press is over";
      const forms::PixelRect handedOver = m.windowPixels();
      for (int i = 4; i <= 10; ++i) f.pointer.moveToScreen(sx + i * c.dx, sy + i * c.dy);
      EXPECT_EQ(Offers(f.host).size(), 1u) << "offered once a press";
      if (takes) {
        EXPECT_EQ(m.windowPixels(), handedOver) << "the system moves it, not the program";
      } else {
        EXPECT_NE(m.windowPixels(), handedOver) << "the program's handlers go on";
      }
    }
  }
}

TEST(SystemDrag, AMaximizedWindowOffersNoDrag) {
  ProgramFixture f(testing_support::InstallDir(), SystemTakesDrags(true));
  ASSERT_TRUE(f.program.start());
  f.frmMain().SetWindowState(forms::WindowState::Maximized);
  f.runtime.flush();
  f.pointer.dragScreen(kTitleFree.x, kTitleFree.y, 40, 20, 4);
  EXPECT_TRUE(Offers(f.host).empty());
}

// A click or double-click that wobbles within the double-click box is still
// one: the title bar's double-click maximizes, and nothing is handed over.
TEST(SystemDrag, AWobblingDoubleClickStillMaximizes) {
  ProgramFixture f(testing_support::InstallDir(), SystemTakesDrags(true));
  ASSERT_TRUE(f.program.start());
  f.pointer.moveTo(kTitleFree.x, kTitleFree.y);
  for (int click = 0; click < 2; ++click) {
    f.pointer.press();
    f.pointer.moveTo(kTitleFree.x + 2, kTitleFree.y - 1);
    f.pointer.release();
    f.pointer.moveTo(kTitleFree.x, kTitleFree.y);
  }
  EXPECT_EQ(f.frmMain().WindowState(), forms::WindowState::Maximized);
  EXPECT_TRUE(Offers(f.host).empty());
}

// The system's drag ends with a release the window never gets: nothing
// waits for it. The pointer is free again at once, the buttons light up
// under it and click, and the press that went before is no half of a
// double-click.
TEST(SystemDrag, AfterTheSystemsDragThePointerIsFreeWithoutARelease) {
  ProgramFixture f(testing_support::InstallDir(), SystemTakesDrags(true));
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  f.pointer.moveTo(kTitleFree.x, kTitleFree.y);
  f.pointer.press();
  f.pointer.moveTo(kTitleFree.x + 30, kTitleFree.y);
  ASSERT_EQ(Offers(f.host), Calls_{"SystemMove taken"});
  // The system moved the window under the pointer and kept the release; the
  // platform still reports the button held with the next movements.
  f.pointer.moveTo(kTitleFree.x, kTitleFree.y);
  f.host.clearCalls();
  f.pointer.moveTo(kMaxButton.x, kMaxButton.y);
  EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"LoadBitmap"}),
            (Calls_{"LoadBitmap /skin/min_n.bmp", "LoadBitmap /skin/close_n.bmp",
                    "LoadBitmap /skin/max_o.bmp"}));
  f.pointer.releaseElsewhere(forms::vbLeftButton);
  f.pointer.moveTo(kTitleFree.x, kTitleFree.y);
  f.pointer.click(kTitleFree.x, kTitleFree.y);
  EXPECT_EQ(m.WindowState(), forms::WindowState::Normal) << "no double-click with the drag's press";
  f.pointer.click(kMaxButton.x, kMaxButton.y);
  EXPECT_EQ(m.WindowState(), forms::WindowState::Maximized);
}

}  // namespace
