// What changed in a window, as a few rectangles: none of the added area may
// be lost, and a handful of small changes far apart must not become a box
// of the whole window (an edge step changes a caption in the middle and the
// corner and buttons at the right end).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "forms/dirty_rects.h"

namespace {

int64_t Area(const forms::PixelRect& r) { return int64_t(r.width) * r.height; }

TEST(DirtyRects, KeepsEveryAddedPixelAndStaysSmallWhenChangesLieFarApart) {
  struct Case {
    const char* name;
    std::vector<forms::PixelRect> added;
    int64_t mostArea;  // what the rectangles may hold at most, overlaps counted twice
  };
  std::vector<forms::PixelRect> scattered;
  for (int32_t i = 0; i < 14; ++i) scattered.push_back({i * 270, (i * 37) % 240, 9, 9});
  std::vector<forms::PixelRect> rightEnd;  // an edge step at 3840 px
  for (const forms::PixelRect r : {forms::PixelRect{3823, 25, 17, 224},
                                   {3825, 9, 9, 7},
                                   {3789, 9, 26, 7},
                                   {1872, 7, 99, 13},
                                   {3836, 0, 6, 24},
                                   {3836, 249, 6, 7},
                                   {3840, 0, 2, 256},
                                   {3807, 9, 8, 7},
                                   {3790, 14, 8, 2},
                                   {1870, 9, 99, 13}})
    rightEnd.push_back(r);
  const Case cases[] = {
      // Their bounding box holds some 950000 pixels.
      {"fourteen squares across a wide window", scattered, 100000},
      {"the parts of an edge step", rightEnd, 20000},
      {"one inside another", {{10, 10, 100, 100}, {20, 20, 5, 5}}, 100 * 100},
      {"two that touch", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::DirtyRects dirty;
    for (const forms::PixelRect& r : c.added) dirty.add(r);
    int64_t held = 0;
    for (const forms::PixelRect& r : dirty.rects()) held += Area(r);
    EXPECT_LE(held, c.mostArea);
    EXPECT_LE(dirty.rects().size(), 8u);
    for (const forms::PixelRect& a : c.added)
      for (int32_t y = a.y; y < a.bottom(); ++y)
        for (int32_t x = a.x; x < a.right(); ++x) {
          bool covered = false;
          for (const forms::PixelRect& r : dirty.rects()) covered = covered || r.contains(x, y);
          ASSERT_TRUE(covered) << "lost " << x << ", " << y;
        }
  }
}

}  // namespace
