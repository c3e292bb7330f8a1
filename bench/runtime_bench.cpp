// The runtime's hot paths: the window shape, and composing the window's
// pixels after a change.
#include <benchmark/benchmark.h>

#include <memory>

#include "forms/form.h"
#include "forms/picture_box.h"
#include "forms/region.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"

namespace {

void BM_RoundRectRegion(benchmark::State& state) {
  const auto w = int32_t(state.range(0)), h = int32_t(state.range(1));
  for (auto _ : state)
    benchmark::DoNotOptimize(forms::CreateRoundRectRgn(0, 0, w + 1, h + 1, 10, 10));
}
BENCHMARK(BM_RoundRectRegion)->Args({465, 256})->Args({1920, 1080});

// A form as big as the screen with a title bar docked at the top; each
// iteration repaints the title bar and composes what changed.
void BM_ComposeTitleBarChange(benchmark::State& state) {
  headless::HeadlessHost host;
  forms::Runtime runtime(host);
  forms::Form form(runtime, "frmBench");
  form.SetScaleMode(forms::ScaleMode::Pixels);
  form.SetDesignSize(float(state.range(0)) * 15, 1080 * 15);
  forms::PictureBox title(form, "pctTitle");
  title.SetDesignRect(0, 0, 6975, 375);
  title.SetAlign(forms::Align::Top);
  title.SetAutoRedraw(true);
  runtime.Start(form);
  auto tile = std::make_shared<const forms::Image>(6, 24, forms::Rgb(200, 210, 220));
  for (auto _ : state) {
    title.SetPicture(tile);
    benchmark::DoNotOptimize(form.takeDirty().size());
  }
}
BENCHMARK(BM_ComposeTitleBarChange)->Arg(465)->Arg(1920);

}  // namespace
