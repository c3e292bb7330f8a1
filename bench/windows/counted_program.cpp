// Tesk-Skin-counted.exe: Tesk-Skin.exe as it ships (app/windows_main.cpp,
// with the same version, icon and manifest resources), plus a count of the
// pointer movements the host hands the runtime, each handled whole (the
// host may hand several at once and move the window once for them). A
// movement the system merged before the program took it is not counted.
// burst_driver reads the count from the count file (move_count_file.h).
// Laid out with skin\ and wav\ beside it.
#include "app/program.h"
#include "bench/windows/move_count_file.h"
#include "forms/runtime.h"
#include "hosts/win32/win32_host.h"

namespace {

// Counts the movements on their way to the runtime.
class CountedMoves final : public forms::HostEvents {
 public:
  explicit CountedMoves(forms::HostEvents& to) : to_(to) {}

  void PostPointerMove(int32_t x, int32_t y, int16_t shift, int16_t held) override {
    moves_.count();
    to_.PostPointerMove(x, y, shift, held);
  }
  void PostPointerMoves(const PointerMove* moves, size_t count) override {
    for (size_t i = 0; i < count; ++i) moves_.count();
    to_.PostPointerMoves(moves, count);
  }
  void PostPointerPress(int16_t button, int32_t x, int32_t y, int16_t shift,
                        uint64_t timeMs) override {
    to_.PostPointerPress(button, x, y, shift, timeMs);
  }
  void PostPointerRelease(int16_t button, int32_t x, int32_t y, int16_t shift) override {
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
  bench::MoveCountFile moves_;
};

}  // namespace

int main() {
  win32host::Win32Host host;
  forms::Runtime runtime(host);
  CountedMoves counted(runtime);
  host.attach(counted);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return host.runMessageLoop();
}
