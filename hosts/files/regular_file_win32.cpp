#include <string>

#include "hosts/files/regular_file.h"
#include "hosts/win32/windows_api.h"

namespace hostfiles {

namespace {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// ERROR_NO_SUCH_DEVICE, which mingw-w64's headers lack.
constexpr DWORD kErrorNoSuchDevice = 433;

FileRead Problem(FileProblem problem) {
  FileRead result;
  result.problem = problem;
  return result;
}

}  // namespace

FileRead ReadRegularFile(const std::string& utf8Path, size_t maxBytes) {
  const std::wstring path = Widen(utf8Path);
  // Sharing read, write and delete: the program never stands in the way of
  // someone replacing a skin file (a rename over it needs FILE_SHARE_DELETE).
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory open, so that it is told
  // apart from a missing file by the type checks below.
  const Handle file(CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME)
      return Problem(FileProblem::Missing);
    // Something is there that is no file to open: under Wine a socket (or a
    // device without a driver), as POSIX's ENXIO and ENODEV say.
    if (error == kErrorNoSuchDevice) return Problem(FileProblem::NotRegular);
    return Problem(FileProblem::Unreadable);
  }

  // A pipe, console or other device is not a disk file; a directory is one
  // on disk, told by its standard information. (Not GetFileInformationByHandle:
  // under Wine it also asks for the volume, ~0.4 ms a call.)
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return Problem(FileProblem::NotRegular);
  FILE_STANDARD_INFO info{};
  if (!GetFileInformationByHandleEx(file.get(), FileStandardInfo, &info, sizeof info))
    return Problem(FileProblem::Unreadable);
  if (info.Directory) return Problem(FileProblem::NotRegular);
  if (info.EndOfFile.QuadPart < 0) return Problem(FileProblem::Unreadable);
  const auto size = static_cast<unsigned long long>(info.EndOfFile.QuadPart);
  if (size > maxBytes) return Problem(FileProblem::TooLarge);

  // Read to the end of file, whatever the size said: the file may have been
  // cut or extended since. The first read asks for one byte more than the
  // size: a short answer is the end of a regular file, so an unchanged file
  // takes one read; a longer one is a grown file, read on to the bound.
  FileRead result;
  result.bytes.resize(static_cast<size_t>(size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled > maxBytes) return Problem(FileProblem::TooLarge);
      const size_t grown = filled + (filled < 4096 ? 4096 : filled / 2);
      result.bytes.resize(grown > maxBytes ? maxBytes + 1 : grown);
    }
    const size_t room = result.bytes.size() - filled;
    const DWORD want = room > 0x40000000u ? 0x40000000u : static_cast<DWORD>(room);
    DWORD got = 0;
    if (!ReadFile(file.get(), result.bytes.data() + filled, want, &got, nullptr))
      return Problem(FileProblem::Unreadable);
    if (got == 0) break;
    filled += got;
    if (filled > maxBytes) return Problem(FileProblem::TooLarge);
    if (got < want && filled >= size) break;
  }
  result.bytes.resize(filled);
  return result;
}

}  // namespace hostfiles
