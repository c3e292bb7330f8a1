// The yardstick under Wine: a bare frameless Win32 window (WS_POPUP) of the
// program's start-up size that does what a window manager's resize and move
// would, with SetWindowPos for every pointer move: its right 2 px resize it,
// its top 25 px move it. It paints one fill (and, with --text, one line of
// text) and nothing else: the Win32 twin of bench/bare_window.cpp. With
// --shaped it is the fair peer of a window with the program's shape: after
// each size it is given it, a SetWindowRgn of a CreateRoundRectRgn with
// 5-pixel corners, as any window so shaped must be. Counts the moves it
// followed in the count file (move_count_file.h).
#include <cstring>
#include <iterator>

#include "bench/windows/move_count_file.h"
#include "hosts/win32/windows_api.h"

namespace {

constexpr int kEdge = 2;    // px: the right edge's width
constexpr int kTitle = 25;  // px: the title bar's height
constexpr int kWidth = 465, kHeight = 256;
constexpr wchar_t kText[] = L"Tesk Skin v1.0";

enum class Drag { None, Edge, Title };

// The program's rounded shape for a window of this rectangle.
void Shape(HWND window, const RECT& r) {
  SetWindowRgn(window, CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, 10, 10),
               TRUE);
}

struct Bare {
  bool withText = false;
  bool shaped = false;
  Drag drag = Drag::None;
  POINT anchor{};  // the pointer's offset from the window's corner at the press
  RECT requested{};
  HBRUSH fill = nullptr;
  bench::MoveCountFile moves;
};

Bare* bare = nullptr;

POINT MessagePointer() {
  const DWORD at = GetMessagePos();
  return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, bare->fill);
      if (bare->withText) {
        // The system's GUI font, as the Qt twin draws in Qt's default one.
        HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        SetTextAlign(dc, TA_LEFT | TA_BASELINE);
        TextOutW(dc, 160, 18, kText, int(std::size(kText) - 1));
        SelectObject(dc, previous);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN: {
      const POINT at = MessagePointer();
      GetWindowRect(window, &bare->requested);
      const int x = at.x - bare->requested.left, y = at.y - bare->requested.top;
      if (x >= bare->requested.right - bare->requested.left - kEdge)
        bare->drag = Drag::Edge;
      else if (y < kTitle)
        bare->drag = Drag::Title;
      bare->anchor = {x, y};
      SetCapture(window);
      return 0;
    }
    case WM_LBUTTONUP:
      bare->drag = Drag::None;
      ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE: {
      if (bare->drag == Drag::None) return 0;
      const POINT at = MessagePointer();
      RECT next = bare->requested;
      if (bare->drag == Drag::Edge) {
        next.right = at.x + kEdge;  // the edge's inner side under the pointer
      } else {
        const int width = next.right - next.left, height = next.bottom - next.top;
        next.left = at.x - bare->anchor.x;
        next.top = at.y - bare->anchor.y;
        next.right = next.left + width;
        next.bottom = next.top + height;
      }
      // Against what was last asked, as the program does.
      if (EqualRect(&next, &bare->requested)) return 0;
      bare->moves.count();
      bare->requested = next;
      SetWindowPos(window, nullptr, next.left, next.top, next.right - next.left,
                   next.bottom - next.top, SWP_NOZORDER | SWP_NOACTIVATE);
      if (bare->shaped && bare->drag == Drag::Edge) Shape(window, next);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  Bare state;
  bare = &state;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--text") == 0) state.withText = true;
    if (std::strcmp(argv[i], "--shaped") == 0) state.shaped = true;
  }
  state.fill = CreateSolidBrush(RGB(0x6B, 0x8C, 0xB5));
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"BareBenchWindow";
  RegisterClassExW(&windowClass);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"BareBenchWindow", L"", WS_POPUP | WS_SYSMENU, x,
                                y, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  if (state.shaped) Shape(window, RECT{x, y, x + kWidth, y + kHeight});
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
