// What lies at a skin file's place, looked at without opening it (a FIFO
// would block a reader), and the first bytes of a regular file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skintool {

struct FileProbe {
  enum class Kind { Missing, Regular, Directory, Fifo, Other };
  Kind kind = Kind::Missing;
  uint64_t size = 0;
  bool readable = false;            // a regular file that opened for reading
  std::vector<unsigned char> head;  // its first bytes (up to the asked count)
};

FileProbe ProbeFile(const std::string& utf8Path, size_t headBytes);

// "missing", "a directory", "a FIFO", ... for the verdicts.
std::string KindText(FileProbe::Kind kind);

}  // namespace skintool
