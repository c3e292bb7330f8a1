// Finding what a recomposition changed: the copy must be whole, every
// changed pixel must be named, and a change at one end of a bar must not
// name the other end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/image_diff.h"

namespace {

const forms::Pixel kOld = forms::Rgb(10, 20, 30), kNew = forms::Rgb(200, 0, 0);

bool Named(const std::vector<forms::PixelRect>& rects, int32_t x, int32_t y) {
  for (const forms::PixelRect& r : rects)
    if (r.contains(x, y)) return true;
  return false;
}

TEST(CopyDifferences, CopiesTheBlockAndNamesOnlyWhatChanged) {
  struct Spot {
    int32_t x, y;
  };
  struct Case {
    std::string name;
    int32_t x, y, width, height;  // where the block goes in the 300 x 12 target
    std::vector<Spot> changed;    // block pixels that differ from the target
    std::vector<Spot> unnamed;    // target pixels no rectangle may hold
    size_t rects;                 // how many rectangles
  };
  const Case cases[] = {
      {"nothing differs", 0, 0, 300, 12, {}, {{0, 0}, {150, 6}, {299, 11}}, 0},
      {"one pixel", 0, 0, 300, 12, {{130, 3}}, {{129, 3}, {131, 3}, {130, 2}, {130, 4}}, 1},
      {"both ends of a bar", 0, 0, 300, 12, {{2, 5}, {290, 7}}, {{64, 5}, {150, 6}, {250, 7}}, 2},
      {"across a run boundary", 0, 0, 300, 12, {{60, 1}, {70, 1}}, {{59, 1}, {71, 1}}, 1},
      {"first and last column, first and last row",
       0,
       0,
       300,
       12,
       {{0, 0}, {299, 11}},
       {{100, 6}, {200, 6}},
       2},
      // Changes in neighbouring runs make one rectangle, of the rows they span.
      {"block placed inside", 40, 4, 100, 5, {{10, 1}, {90, 3}}, {{80, 8}, {39, 5}, {49, 5}}, 1},
      {"block hanging off the left and bottom", -20, 8, 120, 10, {{25, 2}, {119, 9}}, {{99, 8}}, 1},
      {"block hanging off the right", 250, 0, 80, 12, {{30, 4}, {60, 4}, {79, 4}}, {{290, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::Image target(300, 12, kOld);
    // The block holds what the target holds there, but for the changed pixels.
    forms::Image block(c.width, c.height, kOld);
    for (const Spot s : c.changed) block.set(s.x, s.y, kNew);
    forms::Image expected = target;
    expected.copyFrom(block, 0, 0, c.width, c.height, c.x, c.y, 0);

    forms::DirtyRects named;
    forms::CopyDifferences(block, target, c.x, c.y, named);

    EXPECT_TRUE(target == expected);
    for (const forms::PixelRect& r : named.rects())
      EXPECT_EQ(forms::Intersect(r, target.bounds()), r) << "a rectangle outside the target";
    for (const Spot s : c.changed) {
      const int32_t tx = c.x + s.x, ty = c.y + s.y;
      if (!target.bounds().contains(tx, ty)) {
        EXPECT_FALSE(Named(named.rects(), tx, ty));
        continue;
      }
      EXPECT_TRUE(Named(named.rects(), tx, ty)) << "changed pixel " << tx << ", " << ty;
    }
    for (const Spot s : c.unnamed)
      EXPECT_FALSE(Named(named.rects(), s.x, s.y)) << "unchanged pixel " << s.x << ", " << s.y;
    EXPECT_EQ(named.rects().size(), c.rects);
  }
}

// A block taller and wider than any the target had keeps its rows apart:
// the source's stride is not the target's.
TEST(CopyDifferences, ReadsASourceWithWiderStorage) {
  forms::Image block(500, 4, kOld);
  block.reshape(30, 3);  // storage of 500 x 4, rows 30 wide now
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 30; ++x) block.set(x, y, x == 7 && y == 2 ? kNew : kOld);
  forms::Image target(40, 5, kOld);
  forms::DirtyRects named;
  forms::CopyDifferences(block, target, 5, 1, named);
  ASSERT_EQ(named.rects().size(), 1u);
  EXPECT_EQ(named.rects()[0], (forms::PixelRect{12, 3, 1, 1}));
  EXPECT_EQ(target.at(12, 3), kNew);
  EXPECT_EQ(target.at(12, 2), kOld);
}

}  // namespace
