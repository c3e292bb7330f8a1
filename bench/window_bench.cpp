// The window's hot paths as a user drives them: one step of an edge drag
// (the whole nested Resize handling with its repaint and file loads), one
// step of a title-bar drag, and the start-up.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/pointer.h"

namespace {

headless::Config DefaultSkin() {
  headless::Config config;
  config.app.path = TESK_INSTALL_DIR;
  return config;
}

void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    headless::HeadlessHost host(DefaultSkin());
    forms::Runtime runtime(host);
    TeskSkinProgram program(runtime);
    benchmark::DoNotOptimize(program.start());
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

// Drags the right edge back and forth by one pixel per reported movement.
void BM_RightEdgeDragStep(benchmark::State& state) {
  headless::HeadlessHost host(DefaultSkin());
  forms::Runtime runtime(host);
  TeskSkinProgram program(runtime);
  program.start();
  program.frmMain.SetWidth(float(state.range(0)) * 15);
  headless::Pointer pointer(runtime, host, program.frmMain);
  const forms::PixelRect window = program.frmMain.windowPixels();
  pointer.moveToScreen(window.right() - 1, window.y + 100);
  pointer.press();
  int32_t step = 1;
  for (auto _ : state) {
    pointer.moveToScreen(pointer.screenX() + step, pointer.screenY());
    step = -step;
    host.clearCalls();
  }
  pointer.release();
}
BENCHMARK(BM_RightEdgeDragStep)->Arg(465)->Arg(1280)->Unit(benchmark::kMicrosecond);

void BM_TitleDragStep(benchmark::State& state) {
  headless::HeadlessHost host(DefaultSkin());
  forms::Runtime runtime(host);
  TeskSkinProgram program(runtime);
  program.start();
  headless::Pointer pointer(runtime, host, program.frmMain);
  pointer.moveTo(100, 10);
  pointer.press();
  int32_t step = 3;
  for (auto _ : state) {
    pointer.moveToScreen(pointer.screenX() + step, pointer.screenY());
    step = -step;
    host.clearCalls();
  }
  pointer.release();
}
BENCHMARK(BM_TitleDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
