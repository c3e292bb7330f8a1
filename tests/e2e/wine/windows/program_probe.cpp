// Tesk-Skin.exe as it ships (app/windows_main.cpp, the same version, icon and
// manifest resources), with what the Wine tests cannot see or do from
// outside:
//
//   program_probe [--dpi-change DPI X Y W H] [--log-input FILE]
//
// --dpi-change  once the first frame is up, sends the window WM_DPICHANGED
//               for DPI with the suggested rectangle X, Y, W x H (device
//               pixels), in-process as the system would (Wine sends none,
//               and one sent from another process carries no rectangle).
// --log-input   writes every pointer message of the left button and every
//               movement the program takes from its queue, one a line, in
//               the order received ("move X Y", "press 1 X Y", "release 1
//               X Y", screen pixels of the 96-dpi screen the tests run on),
//               so a test can replay the movements the program was given.
//               Written out at each release and at the end. A Unix path is
//               opened on Wine's Z: drive.
//
// Laid out in a copy of the program folder (skin\ and wav\ beside it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/win32/win32_host.h"
#include "hosts/win32/windows_api.h"

namespace {

// Every pointer message the thread takes from its queue, written down as
// the system delivered it, before the host handles it: what the program
// received, whatever the host then does with it.
FILE* g_log = nullptr;

LRESULT CALLBACK WriteDownPointer(int code, WPARAM removed, LPARAM message) {
  const auto* m = reinterpret_cast<const MSG*>(message);
  if (code == HC_ACTION && removed == PM_REMOVE && g_log != nullptr) {
    const int x = int(m->pt.x), y = int(m->pt.y);
    switch (m->message) {
      case WM_MOUSEMOVE:
        std::fprintf(g_log, "move %d %d\n", x, y);
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        std::fprintf(g_log, "press 1 %d %d\n", x, y);
        break;
      case WM_LBUTTONUP:
        std::fprintf(g_log, "release 1 %d %d\n", x, y);
        std::fflush(g_log);
        break;
      default:
        break;
    }
  }
  return CallNextHookEx(nullptr, code, removed, message);
}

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
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dpi-change") == 0 && i + 5 < argc) {
      g_dpi = UINT(std::atoi(argv[i + 1]));
      const int x = std::atoi(argv[i + 2]), y = std::atoi(argv[i + 3]);
      g_suggested = {x, y, x + std::atoi(argv[i + 4]), y + std::atoi(argv[i + 5])};
      i += 5;
    } else if (std::strcmp(argv[i], "--log-input") == 0 && i + 1 < argc) {
      g_log = OpenLog(argv[++i]);
      if (g_log == nullptr) return 2;
    } else {
      std::fprintf(stderr, "usage: program_probe [--dpi-change DPI X Y W H] [--log-input FILE]\n");
      return 2;
    }
  }
  if (g_log != nullptr)
    SetWindowsHookExW(WH_GETMESSAGE, WriteDownPointer, nullptr, GetCurrentThreadId());
  win32host::Win32Host host;
  forms::Runtime runtime(host);
  host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  // A timer of no delay fires once the queue is idle: the first frame is up.
  if (g_dpi != 0) SetTimer(nullptr, 0, 0, SendDpiChange);
  const int status = host.runMessageLoop();
  if (g_log != nullptr) std::fclose(g_log);
  return status;
}
