// Reads the sizes the region oracle's two sides rasterise: one "x2 y2" pair a
// line, blank lines and lines starting with '#' skipped. Both sides (the
// Windows region_oracle and the Linux region_dump) read the same file this
// way, so they answer for the same sizes.
#pragma once

#include <istream>
#include <sstream>
#include <string>

namespace e2e {

template <typename Visit>
void ForEachSizePair(std::istream& in, Visit visit) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int x2 = 0, y2 = 0;
    if (fields >> x2 >> y2) visit(x2, y2);
  }
}

}  // namespace e2e
