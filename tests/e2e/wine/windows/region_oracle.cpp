// Prints GDI's own CreateRoundRectRgn(0, 0, x2, y2, 10, 10) as rectangles,
// for each "x2 y2" pair on standard input (lines starting with '#' skipped).
// Run under Wine, its answer is what the form runtime's rasterisation must
// equal pixel for pixel; region_dump prints the runtime's side in the same
// format:
//   size <x2> <y2>
//   <left> <top> <right> <bottom>     (one line per rectangle, right/bottom outside)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "tests/e2e/wine/size_pairs.h"

namespace {

void PrintRoundRect(int x2, int y2) {
  HRGN region = CreateRoundRectRgn(0, 0, x2, y2, 10, 10);
  std::printf("size %d %d\n", x2, y2);
  if (region == nullptr) return;
  const DWORD bytes = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(bytes);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (bytes != 0 && GetRegionData(region, bytes, data) == bytes) {
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
      std::printf("%ld %ld %ld %ld\n", rects[i].left, rects[i].top, rects[i].right,
                  rects[i].bottom);
  }
  DeleteObject(region);
}

}  // namespace

int main() {
  e2e::ForEachSizePair(std::cin, PrintRoundRect);
  return 0;
}
