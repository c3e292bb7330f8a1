// The window's hot paths as a user drives them: one step of an edge drag
// (the whole nested Resize handling with its repaint and file loads) beside
// its floor, one step of a title-bar drag, and the start-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "forms/image.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/pointer.h"
#include "hosts/qtimage/bitmap_decoder.h"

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
BENCHMARK(BM_RightEdgeDragStep)
    ->Arg(465)
    ->Arg(1280)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMicrosecond);

// What an edge step cannot do without: the files it reads, decoded by the
// same decoder, and the same blocks copied into one retained window-sized
// buffer, with no runtime around them. The title bar is painted twice (by
// the window's and the title bar's Resize), the strip and the bottom bar once.
void BM_RightEdgeStepFloor(benchmark::State& state) {
  const auto W = int32_t(state.range(0));
  constexpr int32_t H = 256, kTitleH = 25, kBottomH = 7, kStripW = 15, kEdgeW = 2;
  const std::string skin = std::string(TESK_INSTALL_DIR) + "/skin/";
  const std::vector<std::string> floorLoads = {"tl_a.bmp",  "top_a.bmp", "tr_a.bmp", "scrool.bmp",
                                               "tl_a.bmp",  "top_a.bmp", "tr_a.bmp", "bl_a.bmp",
                                               "bot_a.bmp", "br_a.bmp"};

  // The step must read exactly these files, or this is no floor of it.
  {
    headless::HeadlessHost host(DefaultSkin());
    forms::Runtime runtime(host);
    TeskSkinProgram program(runtime);
    program.start();
    host.clearCalls();
    program.frmMain.SetWidth(float(W + 1) * 15);
    std::vector<std::string> loads;
    for (const std::string& call : host.callsStartingWith({"LoadBitmap "}))
      loads.push_back(call.substr(call.rfind('/') + 1));
    std::vector<std::string> expected = floorLoads;
    std::sort(loads.begin(), loads.end());
    std::sort(expected.begin(), expected.end());
    if (loads != expected) {
      state.SkipWithError("an edge step reads other files than the floor");
      return;
    }
  }

  forms::Image window(W, H);
  auto copyBlocks = [&](const forms::Image& tile, int32_t x, int32_t y, int32_t w, int32_t h) {
    window.copyFrom(tile, 0, 0, w, h, x, y, 0);
  };
  for (auto _ : state) {
    for (int title = 0; title < 2; ++title) {
      copyBlocks(qtimage::DecodeBmpFile(skin + "tl_a.bmp"), 0, 0, 6, 24);
      const forms::Image top = qtimage::DecodeBmpFile(skin + "top_a.bmp");
      for (int32_t x = 6; x <= W - 6; x += 6) copyBlocks(top, x, 0, 6, 24);
      copyBlocks(qtimage::DecodeBmpFile(skin + "tr_a.bmp"), W - 6, 0, 6, 24);
    }
    const forms::Image strip = qtimage::DecodeBmpFile(skin + "scrool.bmp");
    for (int32_t y = 0; y <= H - kTitleH - kBottomH; y += 15)
      copyBlocks(strip, W - kEdgeW - kStripW, kTitleH + y, 15, 15);
    copyBlocks(qtimage::DecodeBmpFile(skin + "bl_a.bmp"), 0, H - kBottomH, 7, 7);
    const forms::Image bottom = qtimage::DecodeBmpFile(skin + "bot_a.bmp");
    for (int32_t x = 7; x < W; x += 7) copyBlocks(bottom, x, H - kBottomH, 7, 7);
    copyBlocks(qtimage::DecodeBmpFile(skin + "br_a.bmp"), W - 7, H - kBottomH, 7, 7);
    benchmark::DoNotOptimize(window.row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RightEdgeStepFloor)
    ->Arg(465)
    ->Arg(1280)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMicrosecond);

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
