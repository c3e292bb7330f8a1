// Moving the window by its title bar or caption: the drag follows the
// pointer exactly (the pixel offset converted to twips), the press table,
// the maximized window, and the end of a drag.
#include <gtest/gtest.h>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using namespace window_tests;
using Calls_ = std::vector<std::string>;

// The loads one pointer movement makes when it does not drag the window: the normal images of the
// three caption buttons, in this order. The tests compare the whole list, so a missing, extra or
// reordered load fails them.
const Calls_ kReset = {"LoadBitmap /skin/min_n.bmp", "LoadBitmap /skin/max_n.bmp",
                       "LoadBitmap /skin/close_n.bmp"};

// A point 10 pixels right of and 5 below the caption label's corner, wherever it lies now.
Spot OnCaption(const window::FrmMain& m) {
  // Read from the form at the time of the call, so a caller that changes the window's size has to
  // do that first; a spot taken earlier may no longer lie on the label.
  const forms::PixelRect label = m.lblTitle.wholePixelRect();
  return {label.x + 10, label.y + 5};
}

// A screen of so many twips per pixel across and down (they differ on a
// screen whose dots are not square).
headless::Config WithTwipsPerPixel(float across, float down) {
  headless::Config config;
  config.screen.twipsPerPixelX = across;
  config.screen.twipsPerPixelY = down;
  return config;
}

// The expected change is the pixel offset times the twips per pixel of its own axis. For the title
// bar at 15 x 12, going from (100, 5) to (104, 3) is 4 pixels right and 2 up: Left grows by 60
// twips and Top falls by 24.
TEST(TitleDrag, MovesTheWindowByThePointersOffsetInTwips) {
  struct Case {
    const char* what;
    float twipsAcross, twipsDown;  // per pixel
    Spot press, move;
    int16_t shift;
    float leftChange, topChange;  // twips
  };
  const Case cases[] = {
      {"title bar", 15, 15, {100, 5}, {104, 3}, 0, 4 * 15, -2 * 15},
      {"at 12 twips per pixel", 12, 12, {100, 5}, {104, 3}, 0, 4 * 12, -2 * 12},
      // Each offset in its own axis' twips.
      {"at 15 x 12 twips per pixel", 15, 12, {100, 5}, {104, 3}, 0, 4 * 15, -2 * 12},
      {"caption label at 15 x 12",
       15,
       12,
       kCaption,
       {kCaption.x - 7, kCaption.y + 1},
       0,
       -7 * 15,
       12},
      {"at the anchor", 15, 15, {100, 5}, {100, 5}, 0, 0, 0},
      {"caption label", 15, 15, kCaption, {kCaption.x - 7, kCaption.y + 1}, 0, -7 * 15, 15},
      {"Shift, Ctrl and Alt held", 15, 15, {100, 5}, {90, 9}, 7, -10 * 15, 4 * 15},
  };
  for (const Case& c : cases) {
    ProgramFixture f(testing_support::InstallDir(), WithTwipsPerPixel(c.twipsAcross, c.twipsDown));
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    const float left = m.Left(), top = m.Top();
    f.pointer.shift = c.shift;
    f.pointer.moveTo(c.press.x, c.press.y);
    f.pointer.press();
    ASSERT_TRUE(m.bDrag) << c.what;
    // Getting to the press point was a movement outside a drag and loaded the buttons' images;
    // those calls are dropped so that the check below sees the dragging movement alone.
    f.host.clearCalls();
    f.pointer.moveTo(c.move.x, c.move.y);
    EXPECT_FLOAT_EQ(m.Left(), left + c.leftChange) << c.what;
    EXPECT_FLOAT_EQ(m.Top(), top + c.topChange) << c.what;
    // Moving runs no resize handling and loads nothing.
    EXPECT_TRUE(f.host.callsStartingWith({"LoadBitmap"}).empty()) << c.what;
  }
}

TEST(TitleDrag, TheWindowFollowsThePointerExactlyAlongAPath) {
  const std::pair<float, float> screens[] = {{15.0f, 15.0f}, {12.0f, 12.0f}, {15.0f, 12.0f}};
  for (const auto& [across, down] : screens) {
    // A press on the label is anchored in the label's own coordinates and one on the title bar in
    // the window's; both have to give the same travel.
    for (const bool onCaption : {false, true}) {
      SCOPED_TRACE(testing::Message() << across << " x " << down << " twips per pixel");
      ProgramFixture f(testing_support::InstallDir(), WithTwipsPerPixel(across, down));
      ASSERT_TRUE(f.program.start());
      const Spot start = onCaption ? OnCaption(f.frmMain()) : kTitleFree;
      const forms::PixelRect before = f.frmMain().windowPixels();
      f.pointer.dragScreen(start.x, start.y, 137, -61, 9);
      const forms::PixelRect after = f.frmMain().windowPixels();
      // The travel is compared in whole pixels although Left and Top hold twips: 137 pixels are
      // 2055 twips at 15 per pixel and 1644 at 12, and both must come back as 137.
      EXPECT_EQ(after.x - before.x, 137);
      EXPECT_EQ(after.y - before.y, -61);
      // The place the form computes for itself and the one the host was given must agree after the
      // last step.
      EXPECT_EQ(f.host.geometry(), after);
      EXPECT_FALSE(f.frmMain().bDrag) << "the release ends the drag";
    }
  }
}

TEST(TitleDrag, APressStartsADragMinimizesOrDoesNothingByItsButton) {
  struct Case {
    const char* what;
    Spot at;
    int16_t button;
    bool drag;
    // In pixels of whatever was pressed, the window or the label. 0, 0 means that the press stored
    // no anchor, since each case starts on a new program.
    float anchorX, anchorY;
    forms::WindowState state;
  };
  // kCaption (230, 12) lies at (46, 9) of the label placed at (184, 3).
  const Case cases[] = {
      {"left on the title bar",
       {100, 5},
       forms::vbLeftButton,
       true,
       100,
       5,
       forms::WindowState::Normal},
      {"left on the caption", kCaption, forms::vbLeftButton, true, 46, 9,
       forms::WindowState::Normal},
      {"right", {100, 5}, forms::vbRightButton, false, 0, 0, forms::WindowState::Normal},
      {"middle", {100, 5}, forms::vbMiddleButton, false, 0, 0, forms::WindowState::Minimized},
      {"middle on the caption", kCaption, forms::vbMiddleButton, false, 0, 0,
       forms::WindowState::Minimized},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    // The caption's expected anchor rests on this start-up place: 230 - 184 = 46. With the label
    // elsewhere the test stops here instead of failing later on a puzzling anchor.
    ASSERT_EQ(m.lblTitle.wholePixelRect().x, 184);
    const float left = m.Left(), top = m.Top();
    f.pointer.moveTo(c.at.x, c.at.y);
    f.pointer.press(c.button);
    EXPECT_EQ(m.bDrag, c.drag) << c.what;
    EXPECT_FLOAT_EQ(m.sngAnchorX, c.anchorX) << c.what;
    EXPECT_FLOAT_EQ(m.sngAnchorY, c.anchorY) << c.what;
    EXPECT_EQ(m.WindowState(), c.state) << c.what;
    // A press alone does not move the window, and minimizing leaves Left and Top as they were.
    EXPECT_FLOAT_EQ(m.Left(), left) << c.what;
    EXPECT_FLOAT_EQ(m.Top(), top) << c.what;
  }
}

TEST(TitleDrag, AMiddlePressDuringADragMinimizesAndKeepsTheDragState) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  f.pointer.moveTo(100, 5);
  f.pointer.press(forms::vbLeftButton);
  f.pointer.moveTo(120, 8);  // the window follows: the pointer stays at (100, 5) of the title bar
  f.pointer.press(forms::vbMiddleButton);
  EXPECT_EQ(m.WindowState(), forms::WindowState::Minimized);
  // Minimizing does not end the drag: the flag and the anchor outlive it.
  EXPECT_TRUE(m.bDrag);
  EXPECT_FLOAT_EQ(m.sngAnchorX, 100);
  EXPECT_FLOAT_EQ(m.sngAnchorY, 5);
}

TEST(TitleDrag, ReleasingAnyButtonEndsTheDrag) {
  for (const int16_t other : {forms::vbRightButton, forms::vbMiddleButton}) {
    for (const Spot on : {kTitleFree, kCaption}) {
      ProgramFixture f;
      ASSERT_TRUE(f.program.start());
      window::FrmMain& m = f.frmMain();
      f.pointer.moveTo(on.x, on.y);
      f.pointer.press(forms::vbLeftButton);
      f.pointer.press(other);
      // The middle button minimized it; the user restores it from the task bar.
      if (m.WindowState() == forms::WindowState::Minimized) f.runtime.PostWindowRestored();
      // The drag is not tied to the button that started it: releasing the right or middle one
      // clears the flag with the left still down.
      f.pointer.release(other);
      EXPECT_FALSE(m.bDrag) << other;
      // The left button is still held; movements now only reset the buttons.
      const float left = m.Left();
      f.host.clearCalls();
      f.pointer.moveTo(on.x + 10, on.y);
      EXPECT_FLOAT_EQ(m.Left(), left);
      EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"LoadBitmap"}), kReset);
    }
  }
}

TEST(TitleDrag, OutsideADragOrWhileMaximizedMovementsResetTheButtons) {
  struct Case {
    const char* what;
    bool maximized;
    bool pressFirst;
  };
  const Case cases[] = {
      {"no drag", false, false},
      {"maximized, after a left press", true, true},
  };
  for (const Case& c : cases) {
    for (const bool onCaption : {false, true}) {
      ProgramFixture f;
      ASSERT_TRUE(f.program.start());
      window::FrmMain& m = f.frmMain();
      if (c.maximized) m.SetWindowState(forms::WindowState::Maximized);
      const Spot on = onCaption ? OnCaption(m) : kTitleFree;
      f.pointer.moveTo(on.x, on.y);
      if (c.pressFirst) {
        f.pointer.press();
        ASSERT_TRUE(m.bDrag) << "a press on a maximized title bar still starts a drag";
        // A caption press is anchored relative to the label, so OnCaption's inset of 10 comes back
        // wherever the label lies; on the title bar the anchor is the window x itself.
        ASSERT_FLOAT_EQ(m.sngAnchorX, onCaption ? 10.0f : float(on.x));
      }
      const float left = m.Left(), top = m.Top();
      f.host.clearCalls();
      f.pointer.moveTo(on.x + 20, on.y + 3);
      // In the maximized case bDrag is set by now, yet the movement takes the same reset path as
      // with no drag: the flag alone does not make the window follow.
      EXPECT_EQ(Calls(f.host, f.runtime.App.Path, {"LoadBitmap"}), kReset) << c.what;
      EXPECT_FLOAT_EQ(m.Left(), left) << c.what;
      EXPECT_FLOAT_EQ(m.Top(), top) << c.what;
    }
  }
}

}  // namespace
