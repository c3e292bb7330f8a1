// Every kind of bad skin bitmap the tests try, each with the reason its
// run-time error gives (481, or 53 where no regular file is there): broken headers, offsets and
// sizes that the file does not back, pictures over the size bound, and files that are not regular
// files at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace testing_support {

struct BadBitmap {
  const char* name;
  std::function<void(const std::filesystem::path& file)> make;  // writes the file
  const char* reason;
  int number = 481;  // the run-time error: 481 Invalid picture, or 53 File not found
};

const std::vector<BadBitmap>& BadBitmaps();

// Run-length rows: per row a single run of count pixels of value, then end
// of line; end of picture after the last.
std::vector<unsigned char> RleRows(int rows, uint8_t count, uint8_t value);

}  // namespace testing_support
