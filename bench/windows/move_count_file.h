// How the Windows bench programs tell burst_driver how many moves they
// handled. Under Wine, SIGUSR1 is Wine's own (bench/move_count.h cannot work),
// so the count is a 64-bit counter in a file that the driver names in
// TESK_MOVE_COUNT_FILE and the program maps: Wine maps a view of a file opened
// for writing as a shared mapping of the Unix file, so the driver reads the
// count with pread(2) at any time while a move costs one increment in memory.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "hosts/win32/windows_api.h"

namespace bench {

class MoveCountFile {
 public:
  // Maps the file TESK_MOVE_COUNT_FILE names, if any. A Unix path (the
  // driver's) is opened on Wine's Z: drive, the Unix root.
  MoveCountFile() {
    wchar_t name[1024];
    const DWORD length = GetEnvironmentVariableW(L"TESK_MOVE_COUNT_FILE", name, 1024);
    if (length == 0 || length >= 1024) return;
    std::wstring path = name;
    if (path[0] == L'/') path = L"Z:" + path;
    file_ =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return;
    mapping_ = CreateFileMappingW(file_, nullptr, PAGE_READWRITE, 0, sizeof(uint64_t), nullptr);
    if (mapping_ == nullptr) return;
    view_ = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(uint64_t));
    if (view_ != nullptr) counter_ = static_cast<std::atomic<uint64_t>*>(view_);
  }
  ~MoveCountFile() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  MoveCountFile(const MoveCountFile&) = delete;
  MoveCountFile& operator=(const MoveCountFile&) = delete;

  void count() {
    if (counter_ != nullptr) counter_->fetch_add(1, std::memory_order_relaxed);
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
  std::atomic<uint64_t>* counter_ = nullptr;
};

}  // namespace bench
