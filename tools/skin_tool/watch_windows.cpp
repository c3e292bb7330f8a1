// FolderWatch on Windows: the system's change notifications on the program
// folder (folders coming and going) and on its skin\ and wav\ (files
// written, renamed, added or removed), and Ctrl+C through the console's
// control handler, all waited on at once.
#include <string>
#include <vector>

#include "hosts/win32/utf.h"
#include "tools/skin_tool/watch.h"
// Last: <windows.h> makes macros of names the runtime's headers use.
#include "hosts/win32/windows_api.h"

namespace skintool {

namespace {

HANDLE stopEvent = nullptr;

BOOL WINAPI OnControl(DWORD kind) {
  if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT && kind != CTRL_CLOSE_EVENT) return FALSE;
  SetEvent(stopEvent);
  return TRUE;
}

class ChangeWatch : public FolderWatch {
 public:
  explicit ChangeWatch(std::wstring folder) : folder_(std::move(folder)) {
    top_ = FindFirstChangeNotificationW(folder_.c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    watchParts();
  }
  ~ChangeWatch() override {
    for (HANDLE h : parts_) FindCloseChangeNotification(h);
    if (top_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(top_);
    SetConsoleCtrlHandler(OnControl, FALSE);
  }

  Event wait(int quietMs) override {
    std::vector<HANDLE> handles{stopEvent};
    if (top_ != INVALID_HANDLE_VALUE) handles.push_back(top_);
    handles.insert(handles.end(), parts_.begin(), parts_.end());
    const DWORD got = WaitForMultipleObjects(DWORD(handles.size()), handles.data(), FALSE,
                                             quietMs < 0 ? INFINITE : DWORD(quietMs));
    if (got == WAIT_TIMEOUT || got == WAIT_FAILED) return Event::Quiet;
    const size_t which = got - WAIT_OBJECT_0;
    if (which == 0) return Event::Ended;
    FindNextChangeNotification(handles[which]);
    if (handles[which] == top_) watchParts();  // skin\ or wav\ may have come or gone
    return Event::Changed;
  }

 private:
  void watchParts() {
    for (HANDLE h : parts_) FindCloseChangeNotification(h);
    parts_.clear();
    for (const wchar_t* part : {L"\\skin", L"\\wav"}) {
      const HANDLE h = FindFirstChangeNotificationW(
          (folder_ + part).c_str(), FALSE,
          FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
      if (h != INVALID_HANDLE_VALUE) parts_.push_back(h);
    }
  }

  std::wstring folder_;
  HANDLE top_ = INVALID_HANDLE_VALUE;
  std::vector<HANDLE> parts_;
};

}  // namespace

std::unique_ptr<FolderWatch> WatchFolder(const std::string& folder, std::string& error) {
  if (stopEvent == nullptr) stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stopEvent == nullptr || !SetConsoleCtrlHandler(OnControl, TRUE)) {
    error = "cannot take Ctrl+C (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  auto watch = std::make_unique<ChangeWatch>(win32host::Widen(folder));
  return watch;
}

}  // namespace skintool
