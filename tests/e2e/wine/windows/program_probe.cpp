// Tesk-Skin.exe as it ships (app/windows_main.cpp, the same version, icon and
// manifest resources), with what the Wine tests cannot do from outside:
//
//   program_probe [--dpi-change DPI X Y W H] [--log-input FILE]
//
// --dpi-change  once the first frame is up, sends the window WM_DPICHANGED
//               for DPI with the suggested rectangle X, Y, W x H (device
//               pixels), in-process as the system would (Wine sends none,
//               and one sent from another process carries no rectangle).
// --log-input   writes every pointer event the runtime receives from the
//               host, one a line, in the order received ("move X Y",
//               "press B X Y", "release B X Y", screen pixels), so a test
//               can replay the movements the program was given. The file is
//               written out at each release and at the end. A Unix path is
//               opened on Wine's Z: drive.
//
// Laid out in a copy of the program folder (skin\ and wav\ beside it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/program.h"
#include "forms/host_events.h"
#include "forms/runtime.h"
#include "hosts/win32/win32_host.h"
#include "hosts/win32/windows_api.h"

namespace {

// Passes every event on to the runtime, writing down the pointer's.
class InputLog final : public forms::HostEvents {
 public:
  InputLog(forms::HostEvents& to, FILE* file) : to_(to), file_(file) {}

  void PostPointerMove(int32_t x, int32_t y, int16_t shift, int16_t held) override {
    std::fprintf(file_, "move %d %d\n", int(x), int(y));
    to_.PostPointerMove(x, y, shift, held);
  }
  void PostPointerPress(int16_t button, int32_t x, int32_t y, int16_t shift,
                        uint64_t timeMs) override {
    std::fprintf(file_, "press %d %d %d\n", int(button), int(x), int(y));
    to_.PostPointerPress(button, x, y, shift, timeMs);
  }
  void PostPointerRelease(int16_t button, int32_t x, int32_t y, int16_t shift) override {
    std::fprintf(file_, "release %d %d %d\n", int(button), int(x), int(y));
    std::fflush(file_);
    to_.PostPointerRelease(button, x, y, shift);
  }
  void PostCloseRequest() override { to_.PostCloseRequest(); }
  void PostWindowMinimized() override { to_.PostWindowMinimized(); }
  void PostWindowRestored() override { to_.PostWindowRestored(); }
  void PostWindowMaximized() override { to_.PostWindowMaximized(); }
  void PostWindowUnmaximized() override { to_.PostWindowUnmaximized(); }
  void PostWindowMoved(int32_t x, int32_t y) override { to_.PostWindowMoved(x, y); }
  void PostWindowSized(int32_t width, int32_t height) override {
    to_.PostWindowSized(width, height);
  }
  void PostScreensChanged() override { to_.PostScreensChanged(); }
  void PostKeyDown(forms::Key key, int16_t shift, bool repeat) override {
    to_.PostKeyDown(key, shift, repeat);
  }
  void PostWindowMenuRequest() override { to_.PostWindowMenuRequest(); }
  void PostAccessibleAction(size_t part) override { to_.PostAccessibleAction(part); }
  void PostAccessibleFocus(size_t part) override { to_.PostAccessibleFocus(part); }

 private:
  forms::HostEvents& to_;
  FILE* file_;
};

// The density change to send once the first frame is up.
UINT g_dpi = 0;
RECT g_suggested{};

BOOL CALLBACK FindOwnWindow(HWND window, LPARAM found) {
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK SendDpiChange(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  HWND window = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindOwnWindow, reinterpret_cast<LPARAM>(&window));
  if (window != nullptr)
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(g_dpi, g_dpi),
                 reinterpret_cast<LPARAM>(&g_suggested));
}

FILE* OpenLog(const char* path) {
  std::string name = path;
  if (!name.empty() && name[0] == '/') name = "Z:" + name;
  return std::fopen(name.c_str(), "w");
}

}  // namespace

int main(int argc, char** argv) {
  FILE* log = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dpi-change") == 0 && i + 5 < argc) {
      g_dpi = UINT(std::atoi(argv[i + 1]));
      const int x = std::atoi(argv[i + 2]), y = std::atoi(argv[i + 3]);
      g_suggested = {x, y, x + std::atoi(argv[i + 4]), y + std::atoi(argv[i + 5])};
      i += 5;
    } else if (std::strcmp(argv[i], "--log-input") == 0 && i + 1 < argc) {
      log = OpenLog(argv[++i]);
      if (log == nullptr) return 2;
    } else {
      std::fprintf(stderr, "usage: program_probe [--dpi-change DPI X Y W H] [--log-input FILE]\n");
      return 2;
    }
  }
  win32host::Win32Host host;
  forms::Runtime runtime(host);
  InputLog logged(runtime, log != nullptr ? log : stderr);
  if (log != nullptr)
    host.attach(logged);
  else
    host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  // A timer of no delay fires once the queue is idle: the first frame is up.
  if (g_dpi != 0) SetTimer(nullptr, 0, 0, SendDpiChange);
  const int status = host.runMessageLoop();
  if (log != nullptr) std::fclose(log);
  return status;
}
