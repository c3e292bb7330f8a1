// Resizing by the edges: the three steps with their re-read after the nested
// resize handling and their move thresholds, the drag flag, any button, and
// the maximized window.
#include <gtest/gtest.h>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using namespace window_tests;

enum class Edge { Left, Right, Bottom };

struct Geometry {
  float left, top, width, height;
};
Geometry Of(const window::FrmMain& m) { return {m.Left(), m.Top(), m.Width(), m.Height()}; }

// One movement of `offset` twips reported by an edge; the offsets of a few
// twips in the cases lie between whole pixels, so the handlers are run
// directly, as the runtime would with a press held.
void Step(window::FrmMain& m, Edge edge, float offset, bool pressed = true) {
  const int16_t held = pressed ? forms::vbLeftButton : 0;
  switch (edge) {
    case Edge::Left:
      if (pressed) m.pctLeft_MouseDown(forms::vbLeftButton, 0, 0, 0);
      m.pctLeft_MouseMove(held, 0, offset, 0);
      break;
    case Edge::Right:
      if (pressed) m.pctRight_MouseDown(forms::vbLeftButton, 0, 0, 0);
      m.pctRight_MouseMove(held, 0, offset, 0);
      break;
    case Edge::Bottom:
      if (pressed) m.pctBottom_MouseDown(forms::vbLeftButton, 0, 0, 0);
      m.pctBottom_MouseMove(held, 0, 0, offset);
      break;
  }
}

TEST(EdgeResize, EachStepResizesAndMovesAsItsThresholdSays) {
  struct Case {
    Edge edge;
    float size;  // the window's width (left, right) or height (bottom) before the step
    float offset;
    float sizeAfter;
    float moved;  // change of Left (left, right) or Top (bottom)
  };
  const Case cases[] = {
      {Edge::Right, 6000, -100, 5900, 0},
      {Edge::Right, 5000, -100, 4900, 0},     // 4900 - 100 = 4800 is not below 4800
      {Edge::Right, 4890, -100, 4790, -100},  // 4790 - 100 is
      {Edge::Right, 4300, -60, 4300, -60},    // raised back to the minimum: the window slides
      {Edge::Right, 4300, 100, 4400, 100},    // 4400 + 100 < 4800: grows and moves
      {Edge::Right, 4700, 100, 4800, 0},
      // The threshold is tested on the width read after it was set: read
      // before, these two would go the other way.
      {Edge::Right, 4650, 100, 4750, 0},      // 4750 + 100 is not below 4800
      {Edge::Right, 4950, -100, 4850, -100},  // 4850 - 100 is
      {Edge::Bottom, 3000, -45, 3000, -45},
      {Edge::Bottom, 3100, -60, 3040, -60},
      {Edge::Bottom, 3200, -100, 3100, 0},  // 3100 - 100 = 3000 is not below 3000
      {Edge::Bottom, 3840, 75, 3915, 0},
      {Edge::Bottom, 3000, 0, 3000, 0},
      {Edge::Left, 6975, -75, 7050, -75},
      {Edge::Left, 4300, 90, 4300, 90},  // the whole window moves right
      {Edge::Left, 4350, 90, 4300, 90},  // the right side moves right by 40
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "edge " << int(c.edge) << ", size " << c.size << ", offset " << c.offset);
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    if (c.edge == Edge::Bottom)
      m.SetHeight(c.size);
    else
      m.SetWidth(c.size);
    const Geometry before = Of(m);
    Step(m, c.edge, c.offset);
    const Geometry after = Of(m);
    if (c.edge == Edge::Bottom) {
      EXPECT_FLOAT_EQ(after.height, c.sizeAfter);
      EXPECT_FLOAT_EQ(after.top, before.top + c.moved);
      EXPECT_FLOAT_EQ(after.width, before.width);
      EXPECT_FLOAT_EQ(after.left, before.left);
    } else {
      EXPECT_FLOAT_EQ(after.width, c.sizeAfter);
      EXPECT_FLOAT_EQ(after.left, before.left + c.moved);
      EXPECT_FLOAT_EQ(after.height, before.height);
      EXPECT_FLOAT_EQ(after.top, before.top);
    }
  }
}

TEST(EdgeResize, AMovementWithoutADragChangesNothing) {
  for (const Edge edge : {Edge::Left, Edge::Right, Edge::Bottom}) {
    ProgramFixture f;
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    const Geometry before = Of(m);
    Step(m, edge, -300, false);
    const Geometry after = Of(m);
    EXPECT_FLOAT_EQ(after.left, before.left);
    EXPECT_FLOAT_EQ(after.top, before.top);
    EXPECT_FLOAT_EQ(after.width, before.width);
    EXPECT_FLOAT_EQ(after.height, before.height);
  }
}

TEST(EdgeResize, AnyButtonDragsAnEdgeAndItsReleaseEndsTheResize) {
  struct Case {
    Spot press;
    Spot move;  // window pixels of the pointer's new place, at the time of the move
    float dLeft, dTop, dWidth, dHeight;  // twips
  };
  const Case cases[] = {
      // pctRight lies at 463: the pointer 10 pixels right of its left side.
      {kRightEdge, {473, 100}, 0, 0, 150, 0},
      // pctBottom's top is 249: 11 pixels below it.
      {kBottomBar, {100, 260}, 0, 0, 0, 165},
      // pctLeft's left side is the window's: 9 pixels left of it.
      {kLeftEdge, {-9, 100}, -135, 0, 135, 0},
  };
  for (const int16_t button : {forms::vbLeftButton, forms::vbRightButton, forms::vbMiddleButton}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "button " << button << " at " << c.press.x << ", " << c.press.y);
      ProgramFixture f;
      ASSERT_TRUE(f.program.start());
      window::FrmMain& m = f.frmMain();
      const Geometry before = Of(m);
      f.pointer.moveTo(c.press.x, c.press.y);
      f.pointer.press(button);
      ASSERT_TRUE(m.bDrag);
      f.pointer.moveTo(c.move.x, c.move.y);
      f.pointer.release(button);
      EXPECT_FALSE(m.bDrag);
      const Geometry after = Of(m);
      EXPECT_FLOAT_EQ(after.left - before.left, c.dLeft);
      EXPECT_FLOAT_EQ(after.top - before.top, c.dTop);
      EXPECT_FLOAT_EQ(after.width - before.width, c.dWidth);
      EXPECT_FLOAT_EQ(after.height - before.height, c.dHeight);
      // With the resize over, hovering over the edge changes nothing.
      f.pointer.moveTo(c.press.x, c.press.y);
      f.pointer.moveTo(c.press.x + 1, c.press.y + 1);
      EXPECT_FLOAT_EQ(m.Width(), after.width);
      EXPECT_FLOAT_EQ(m.Height(), after.height);
    }
  }
}

// The pointer's offsets reach the edges in twips of their own axis, on
// square pixels and on a screen whose pixels are 15 twips across and 12 down.
TEST(EdgeResize, APointerDragMovesEachEdgeByItsAxisTwips) {
  struct Case {
    Edge edge;
    int32_t dx, dy;  // pixels, after a first movement that takes up the press
    float across, down;
    float widthChange, heightChange, leftChange;  // twips
  };
  const Case cases[] = {
      {Edge::Left, -10, 0, 15, 15, 150, 0, -150}, {Edge::Right, 10, 0, 15, 15, 150, 0, 0},
      {Edge::Bottom, 0, 10, 15, 15, 0, 150, 0},   {Edge::Left, -10, 0, 15, 12, 150, 0, -150},
      {Edge::Right, 10, 0, 15, 12, 150, 0, 0},    {Edge::Bottom, 0, 10, 15, 12, 0, 120, 0},
      {Edge::Bottom, 0, 10, 12, 15, 0, 150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edge " << int(c.edge) << " at " << c.across << " x "
                                    << c.down << " twips per pixel");
    headless::Config config;
    config.screen.twipsPerPixelX = c.across;
    config.screen.twipsPerPixelY = c.down;
    ProgramFixture f(testing_support::InstallDir(), config);
    ASSERT_TRUE(f.program.start());
    window::FrmMain& m = f.frmMain();
    const forms::PictureBox& area = c.edge == Edge::Left    ? m.pctLeft
                                    : c.edge == Edge::Right ? m.pctRight
                                                            : m.pctBottom;
    const forms::PixelRect rect = area.wholePixelRect();
    f.pointer.moveTo(rect.x + rect.width / 2, rect.y + rect.height / 2);
    f.pointer.press();
    f.pointer.moveToScreen(f.pointer.screenX() + c.dx / 10, f.pointer.screenY() + c.dy / 10);
    const Geometry before = Of(m);
    f.pointer.moveToScreen(f.pointer.screenX() + c.dx, f.pointer.screenY() + c.dy);
    f.pointer.release();
    const Geometry after = Of(m);
    EXPECT_NEAR(after.width - before.width, c.widthChange, 0.01);
    EXPECT_NEAR(after.height - before.height, c.heightChange, 0.01);
    EXPECT_NEAR(after.left - before.left, c.leftChange, 0.01);
    EXPECT_FLOAT_EQ(after.top, before.top);
  }
}

TEST(EdgeResize, APressOnAnEdgeOfTheMaximizedWindowDoesNothing) {
  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  window::FrmMain& m = f.frmMain();
  m.SetWindowState(forms::WindowState::Maximized);  // 1280 x 1024
  for (const Spot at : {Spot{1, 500}, Spot{1279, 500}, Spot{600, 1020}}) {
    f.pointer.moveTo(at.x, at.y);
    f.pointer.press();
    EXPECT_FALSE(m.bDrag) << at.x << ", " << at.y;
    f.pointer.moveTo(at.x - 30, at.y - 30);
    f.pointer.release();
    EXPECT_EQ(m.WindowState(), forms::WindowState::Maximized);
    EXPECT_EQ(m.windowPixels(), (forms::PixelRect{0, 0, 1280, 1024}));
  }
}

// At the minimum width a step to the left first cuts the frame pieces short,
// then the nested minimum grows them back: they must be repainted whole.
TEST(EdgeResize, TheFrameIsWholeAfterAStepBelowTheMinimumWidth) {
  ProgramFixture dragged;
  ASSERT_TRUE(dragged.program.start());
  dragged.frmMain().SetWidth(4300);
  const int32_t right = dragged.frmMain().windowPixels().width - 2;
  dragged.pointer.moveTo(right, 100);
  dragged.pointer.press();
  dragged.pointer.moveTo(right - 20, 100);
  dragged.pointer.release();
  ASSERT_FLOAT_EQ(dragged.frmMain().Width(), 4300.0f);

  ProgramFixture reference;
  ASSERT_TRUE(reference.program.start());
  reference.frmMain().SetWidth(4300);
  reference.pointer.moveTo(100, 100);  // an event, so the window is presented

  const forms::Image& got = dragged.host.presented();
  const forms::Image& want = reference.host.presented();
  ASSERT_EQ(got.width(), want.width());
  for (const int32_t y : {0, 12, 23, 249, 252, 255})
    for (int32_t x = 0; x < got.width(); ++x)
      ASSERT_EQ(got.at(x, y), want.at(x, y)) << x << ", " << y;
}

}  // namespace
