// step_bench.exe: the Win32 host's own cost of one right-edge drag step under
// Wine (or Windows), with none of the X event traffic around it: the program
// on the real Win32Host, its runtime fed the pointer moves of an edge drag
// directly, the window's messages handled after each move as the message
// loop would. Beside it, what a bare window with this shape pays for the
// same step (the fair peer): a SetWindowPos of a WS_POPUP window and a
// SetWindowRgn of a CreateRoundRectRgn at the new size, and the messages
// they bring; and the same bare window without a shape (SetWindowPos alone).
//
//   step_bench.exe [ROUNDS [WIDTH]]   prints one line per width (465, 1920
//   and 3840 px, or WIDTH alone):
//   width, median µs per program step, median µs per peer step, median
//   ratio (taken within each round, the sides alternating), median µs per
// unshaped bare step, then the µs per step spent in each kind of host call
// (of the median round).
// Laid out beside the counted program, whose skin\ it reads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/win32/win32_host.h"
#include "hosts/win32/windows_api.h"

namespace {

constexpr int kSteps = 100;
constexpr int kWidths[] = {465, 1920, 3840};
// The program's window starts centred on the screen: the bare one is put at
// the bottom left, clear of it, so that neither uncovers the other.
constexpr int kBareX = 20;
int BareY() { return GetSystemMetrics(SM_CYSCREEN) - 256 - 20; }

double NowUs() {
  static const double perUs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(f.QuadPart) / 1e6;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / perUs;
}

// The program's host, timing what each of its calls into the system costs.
class TimingHost : public win32host::Win32Host {
 public:
  enum Call { kGeometry, kShape, kBitmaps, kText, kPresent, kCalls };
  static constexpr const char* kNames[kCalls] = {"geometry", "shape", "bitmaps", "text", "present"};
  double spentUs[kCalls] = {};

  void setWindowGeometry(const forms::PixelRect& frame) override {
    const Timer t(spentUs[kGeometry]);
    Win32Host::setWindowGeometry(frame);
  }
  void setWindowShape(const forms::Region& shape) override {
    const Timer t(spentUs[kShape]);
    Win32Host::setWindowShape(shape);
  }
  forms::Image loadBitmap(const std::string& path) override {
    const Timer t(spentUs[kBitmaps]);
    return Win32Host::loadBitmap(path);
  }
  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override {
    const Timer t(spentUs[kText]);
    return Win32Host::measureText(text, font);
  }
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override {
    const Timer t(spentUs[kText]);
    Win32Host::drawText(target, clip, x, y, text, font, color);
  }
  void present(const forms::Image& composite, const forms::PixelRect& dirty) override {
    const Timer t(spentUs[kPresent]);
    Win32Host::present(composite, dirty);
  }
  void reset() { std::fill(std::begin(spentUs), std::end(spentUs), 0.0); }

 private:
  struct Timer {
    explicit Timer(double& into) : into_(into), start_(NowUs()) {}
    ~Timer() { into_ += NowUs() - start_; }
    double& into_;
    double start_;
  };
};

void HandlePendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// kSteps moves of the pressed right edge, one pixel out and back.
double ProgramStepUs(TimingHost& host, forms::Runtime& runtime, TeskSkinProgram& program,
                     int width) {
  program.frmMain.SetWidth(float(width) * 15);
  HandlePendingMessages();
  const forms::PixelRect window = program.frmMain.windowPixels();
  int x = window.right() - 1;
  const int y = window.y + 100;
  runtime.PostPointerMove(x, y, 0, 0);
  runtime.PostPointerPress(forms::vbLeftButton, x, y, 0, GetTickCount64());
  HandlePendingMessages();
  host.reset();
  int step = 1;
  const double start = NowUs();
  for (int i = 0; i < kSteps; ++i) {
    x += step;
    step = -step;
    runtime.PostPointerMove(x, y, 0, forms::vbLeftButton);
    HandlePendingMessages();
  }
  const double perStep = (NowUs() - start) / kSteps;
  runtime.PostPointerRelease(forms::vbLeftButton, x, y, 0);
  HandlePendingMessages();
  return perStep;
}

LRESULT CALLBACK BareProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

// The program's rounded shape at a size: 5-pixel corners, as its window has.
void ShapeBare(HWND bare, int width) {
  SetWindowRgn(bare, CreateRoundRectRgn(0, 0, width + 1, 257, 10, 10), TRUE);
}

// `shaped`: the window is given its rounded shape at each size, as any
// window with this shape must be.
double BareStepUs(HWND bare, int width, bool shaped) {
  SetWindowPos(bare, nullptr, kBareX, BareY(), width, 256, SWP_NOZORDER | SWP_NOACTIVATE);
  if (shaped)
    ShapeBare(bare, width);
  else
    SetWindowRgn(bare, nullptr, TRUE);
  HandlePendingMessages();
  int step = 1, w = width;
  const double start = NowUs();
  for (int i = 0; i < kSteps; ++i) {
    w += step;
    step = -step;
    SetWindowPos(bare, nullptr, kBareX, BareY(), w, 256, SWP_NOZORDER | SWP_NOACTIVATE);
    if (shaped) ShapeBare(bare, w);
    HandlePendingMessages();
  }
  return (NowUs() - start) / kSteps;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int onlyWidth = argc > 2 ? std::atoi(argv[2]) : 0;
  TimingHost host;
  forms::Runtime runtime(host);
  host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  HandlePendingMessages();

  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = BareProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BareStepWindow";
  RegisterClassExW(&windowClass);
  HWND bare = CreateWindowExW(0, L"BareStepWindow", L"", WS_POPUP, kBareX, BareY(), 465, 256,
                              nullptr, nullptr, instance, nullptr);
  ShowWindow(bare, SW_SHOWNOACTIVATE);
  HandlePendingMessages();

  std::printf("width,program_us,peer_us,ratio,plain_us");
  for (const char* name : TimingHost::kNames) std::printf(",%s_us", name);
  std::printf("\n");
  for (const int width : kWidths) {
    if (onlyWidth != 0 && width != onlyWidth) continue;
    std::vector<double> programUs, peerUs, ratios, plainUs;
    std::vector<std::pair<double, std::vector<double>>> byCall;  // per round: the step, its calls
    for (int round = 0; round < rounds; ++round) {
      const double p = ProgramStepUs(host, runtime, program, width);
      byCall.emplace_back(p, std::vector<double>(std::begin(host.spentUs), std::end(host.spentUs)));
      const double peer = BareStepUs(bare, width, true);
      plainUs.push_back(BareStepUs(bare, width, false));
      programUs.push_back(p);
      peerUs.push_back(peer);
      ratios.push_back(p / peer);
    }
    std::printf("%d,%.1f,%.1f,%.2f,%.1f", width, Median(programUs), Median(peerUs), Median(ratios),
                Median(plainUs));
    std::sort(byCall.begin(), byCall.end());
    for (const double spent : byCall[byCall.size() / 2].second)
      std::printf(",%.1f", spent / kSteps);
    std::printf("\n");
    std::fflush(stdout);
  }
  DestroyWindow(bare);
  return 0;
}
