// Prints the form runtime's CreateRoundRectRgn(0, 0, x2, y2, 10, 10) as
// rectangles, for each "x2 y2" pair on standard input, in the format of the
// Windows program region_oracle (which prints GDI's answer):
//   size <x2> <y2>
//   <left> <top> <right> <bottom>     (one line per rectangle, right/bottom outside)
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "forms/region.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int x2 = 0, y2 = 0;
    if (!(fields >> x2 >> y2)) continue;
    std::printf("size %d %d\n", x2, y2);
    for (const forms::PixelRect& r : forms::CreateRoundRectRgn(0, 0, x2, y2, 10, 10).rects())
      std::printf("%d %d %d %d\n", r.x, r.y, r.right(), r.bottom());
  }
  return 0;
}
