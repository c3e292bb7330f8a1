// Where a window goes to keep its title bar in reach: the least move that
// puts the held part on the work area, the size untouched.
#include <gtest/gtest.h>

#include "forms/reachable_place.h"

namespace {

using forms::PixelRect;

TEST(ReachablePlace, MovesTheLeastThatPutsTheTitleBarOnTheWorkArea) {
  constexpr PixelRect kTitle{0, 0, 465, 25};  // the title bar of a 465 x 256 window
  struct Case {
    const char* what;
    PixelRect window, workArea, placed;
  };
  const Case cases[] = {
      {"inside: stays", {407, 384, 465, 256}, {0, 0, 1280, 1024}, {407, 384, 465, 256}},
      {"the rest of the window may hang below",
       {100, 990, 465, 256},
       {0, 0, 1280, 1024},
       {100, 990, 465, 256}},
      {"title bar below the bottom",
       {100, 1010, 465, 256},
       {0, 0, 1280, 1024},
       {100, 999, 465, 256}},
      {"above the top", {100, -8, 465, 256}, {0, 0, 1280, 1024}, {100, 0, 465, 256}},
      {"past the right end", {900, 100, 465, 256}, {0, 0, 1280, 1024}, {815, 100, 465, 256}},
      {"past the left end", {-30, 100, 465, 256}, {0, 0, 1280, 1024}, {0, 100, 465, 256}},
      {"the far corner of a screen that shrank",
       {815, 768, 465, 256},
       {0, 0, 800, 600},
       {335, 575, 465, 256}},
      // A task bar at the top and one at the left: the work area's own origin.
      {"work area off the origin", {5, 10, 465, 256}, {40, 30, 1240, 994}, {40, 30, 465, 256}},
      // Wider than the work area: its left end (icon, caption) in reach.
      {"wider than the work area", {-72, -8, 465, 256}, {0, 0, 320, 240}, {0, 0, 465, 256}},
      {"wider, off to the right", {200, 50, 465, 256}, {0, 0, 320, 240}, {0, 50, 465, 256}},
      {"a work area lower than the title bar",
       {0, 40, 465, 256},
       {0, 0, 320, 20},
       {0, 0, 465, 256}},
      {"no screen at all: nothing moves", {-418, -230, 465, 256}, {}, {-418, -230, 465, 256}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(forms::PlaceWithinReach(c.window, kTitle, c.workArea), c.placed);
  }
}

TEST(ReachablePlace, TheHeldPartNeedNotStartAtTheWindowsCorner) {
  // Held by a band 10 px below the top and 100 px in: that band goes on the
  // work area, the window with it.
  EXPECT_EQ(forms::PlaceWithinReach({0, -20, 400, 300}, {100, 10, 200, 20}, {0, 0, 800, 600}),
            (PixelRect{0, -10, 400, 300}));
  EXPECT_EQ(forms::PlaceWithinReach({700, 0, 400, 300}, {100, 10, 200, 20}, {0, 0, 800, 600}),
            (PixelRect{500, 0, 400, 300}));
}

}  // namespace
