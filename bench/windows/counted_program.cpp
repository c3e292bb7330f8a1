// Tesk-Skin-counted.exe: Tesk-Skin.exe as it ships (app/windows_main.cpp,
// with the same version, icon and manifest resources), plus a count of its
// geometry pushes: each handled pointer move of an edge or title drag changes
// the window's geometry once, so the count is the number of moves handled
// (none merged). burst_driver reads it from the count file
// (move_count_file.h). Laid out with skin\ and wav\ beside it.
#include "app/program.h"
#include "bench/windows/move_count_file.h"
#include "forms/runtime.h"
#include "hosts/win32/win32_host.h"

namespace {

class CountingHost : public win32host::Win32Host {
 public:
  void setWindowGeometry(const forms::PixelRect& frame) override {
    moves_.count();
    Win32Host::setWindowGeometry(frame);
  }

 private:
  bench::MoveCountFile moves_;
};

}  // namespace

int main() {
  CountingHost host;
  forms::Runtime runtime(host);
  host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return host.runMessageLoop();
}
