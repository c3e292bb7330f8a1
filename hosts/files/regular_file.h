// Reading skin and sound files, which are outside input: anyone can drop a
// FIFO, a device, a directory or a huge file into the program's folders.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostfiles {

enum class FileProblem { None, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
  std::vector<unsigned char> bytes;
  FileProblem problem = FileProblem::None;
};

// Reads a whole regular file. Opening never blocks (a FIFO with no writer, a
// device); the type is checked on the opened descriptor or handle (fstat on
// POSIX; GetFileType and the handle's standard information on Windows), so a
// FIFO, device, socket or directory, also behind a symlink, is NotRegular. More
// than maxBytes is TooLarge, refused before allocating. A file that grows or
// shrinks while it is read gives at most maxBytes, or TooLarge: never more.
// On any problem the bytes are empty.
FileRead ReadRegularFile(const std::string& utf8Path, size_t maxBytes);

// A short English phrase for a problem ("not a regular file", ...).
const char* Describe(FileProblem problem);

}  // namespace hostfiles
