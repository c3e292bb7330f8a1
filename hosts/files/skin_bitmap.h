// A skin bitmap's bytes, read safely and checked, for a host's decoder: one
// open and one read of the file, then the shared byte checks. Every failure
// is the run-time error naming the file with its reason.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "forms/image.h"
#include "forms/runtime_error.h"
#include "hosts/files/bitmap_bytes.h"

namespace hostfiles {

struct CheckedBitmap {
  std::vector<unsigned char> bytes;
  BitmapLayout layout;
};

// Throws forms::RuntimeError: 53 "File not found" when nothing is there, or
// with the reason "not a regular file" for a FIFO, device, socket or
// directory; 481 "Invalid picture" with the reason for a file over
// kMaxBitmapFileBytes, an unreadable one, or bytes the checks refuse; 7 "Out
// of memory" when the bytes cannot be held.
CheckedBitmap ReadSkinBitmap(const std::string& path);

// The run-time error for a checked bitmap that the platform's decoder refused.
[[noreturn]] void FailUndecodable(const std::string& path);

// Runs a host's decoder for the file; a failed allocation in it (a huge
// picture under memory pressure) becomes run-time error 7 naming the file.
template <typename Decode>
forms::Image DecodeSkinBitmap(const std::string& path, Decode&& decode) {
  try {
    return decode();
  } catch (const std::bad_alloc&) {
    throw forms::RuntimeError(forms::RuntimeErrorCode::kOutOfMemory, "Out of memory", path);
  }
}

}  // namespace hostfiles
