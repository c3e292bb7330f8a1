#include "hosts/win32/end_bound.h"

#include <cstdio>

#include "hosts/win32/windows_api.h"

namespace win32host {

namespace {

struct Watch {
  uint32_t boundMs;
  int status;
};

Watch watch{};

DWORD WINAPI EndAtTheBound(void*) {
  Sleep(watch.boundMs);
  // No stdio here (the thread that blocks may hold its lock); every line
  // the program writes goes out when written.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(watch.status));
  return 0;
}

}  // namespace

void ArmEndWatchdog(uint32_t boundMs, int status) {
  static LONG armed = 0;
  if (InterlockedExchange(&armed, 1) != 0) return;
  watch = {boundMs, status};
  HANDLE thread = CreateThread(nullptr, 0, EndAtTheBound, nullptr, 0, nullptr);
  if (thread != nullptr) CloseHandle(thread);
}

void EndProcessNow(int status) {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));  // not reached
}

}  // namespace win32host
