/*
 * Turns a path into bytes and a layout that belong together, or into a run-time error carrying
 * that path. The file is read under a size limit, a read problem is sorted into "not found" or
 * "invalid picture", and only bytes that pass the check are handed on.
 */
#include "hosts/files/skin_bitmap.h"

#include "hosts/files/regular_file.h"

namespace hostfiles {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* reason) {
  throw forms::RuntimeError(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path,
                            reason);
}

}  // namespace

CheckedBitmap ReadSkinBitmap(const std::string& path) {
  FileRead read;
  try {
    read = ReadRegularFile(path, kMaxBitmapFileBytes);
  } catch (const std::bad_alloc&) {
    // Covers the read alone; a decoder's failed allocation is turned into the same error by
    // DecodeSkinBitmap.
    throw forms::RuntimeError(forms::RuntimeErrorCode::kOutOfMemory, "Out of memory", path);
  }
  switch (read.problem) {
    case FileProblem::None:
      break;
    case FileProblem::Missing:
      throw forms::RuntimeError(forms::RuntimeErrorCode::kFileNotFound, "File not found", path);
    // No file to read is there, as the hosts have always said for a
    // directory; a FIFO or a device is alike.
    case FileProblem::NotRegular:
      throw forms::RuntimeError(forms::RuntimeErrorCode::kFileNotFound, "File not found", path,
                                Describe(read.problem));
    case FileProblem::TooLarge:
      // The text spells out the limit, so it has to change together with kMaxBitmapFileBytes.
      Fail(path, "file larger than 1 MB");
    default:
      Fail(path, Describe(read.problem));
  }
  // An empty regular file gets this far with no problem set, so size 0 is judged here too.
  BitmapCheck check = CheckBitmapBytes(read.bytes.data(), read.bytes.size());
  if (check.problem != nullptr) Fail(path, check.problem);
  return {std::move(read.bytes), std::move(check.layout)};
}

void FailUndecodable(const std::string& path) { Fail(path, "the decoder refused it"); }

}  // namespace hostfiles
