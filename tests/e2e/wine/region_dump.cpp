// Prints the form runtime's CreateRoundRectRgn(0, 0, x2, y2, 10, 10) as
// rectangles, for each "x2 y2" pair on standard input, in the format of the
// Windows program region_oracle (which prints GDI's answer):
//   size <x2> <y2>
//   <left> <top> <right> <bottom>     (one line per rectangle, right/bottom outside)
#include <cstdio>
#include <iostream>

#include "forms/region.h"
#include "tests/e2e/wine/size_pairs.h"

int main() {
  e2e::ForEachSizePair(std::cin, [](int x2, int y2) {
    std::printf("size %d %d\n", x2, y2);
    for (const forms::PixelRect& r : forms::CreateRoundRectRgn(0, 0, x2, y2, 10, 10).rects())
      std::printf("%d %d %d %d\n", r.x, r.y, r.right(), r.bottom());
  });
  return 0;
}
