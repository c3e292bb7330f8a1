#include "hosts/qt/host_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <string>
#include <vector>

#include "forms/image.h"

namespace {

// What the offscreen platform holds for the window: its backing store's
// pixels (the same calls an X11 store gets, only kept at the window's size).
QImage Shown(qthost::HostWindow& window, int width, int height) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.winId(), 0, 0, width, height)
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// One step of a drag as the runtime presents it: the composite keeps its
// pixels at the top-left across sizes, something inside it is drawn anew,
// and what changed (that and whatever the window gained) is presented.
struct Step {
  int width, height;
  forms::PixelRect drawn;
};

// After any sequence of sizes and partial presents the window holds exactly
// the last composite: nothing of an older size or an older picture is left,
// and a present of only the changed part is enough.
TEST(HostWindowTest, HoldsTheLastCompositeAfterAnySequenceOfSteps) {
  const std::vector<Step> steps = {
      {60, 40, {0, 0, 60, 40}}, {61, 40, {50, 0, 11, 40}}, {90, 40, {0, 0, 90, 8}},
      {45, 40, {40, 10, 5, 5}}, {45, 70, {0, 30, 45, 40}}, {120, 90, {100, 80, 20, 10}},
      {120, 90, {3, 3, 1, 1}},  {30, 20, {0, 0, 30, 20}},  {200, 20, {150, 0, 50, 20}},
  };
  qthost::HostWindow window;
  window.setFrame({10, 10, steps[0].width, steps[0].height});
  window.show();
  forms::Image composite(steps[0].width, steps[0].height, forms::Rgb(0, 0, 0));
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step #" + std::to_string(i));
    const Step& step = steps[i];
    const forms::PixelRect before = composite.bounds();
    forms::Image next(step.width, step.height, forms::Rgb(uint8_t(40 * i), 200, uint8_t(255 - i)));
    next.copyFrom(composite, 0, 0, before.width, before.height, 0, 0, 0);
    composite = std::move(next);
    composite.fill(step.drawn, forms::Rgb(uint8_t(17 * i), uint8_t(255 - 9 * i), 90));
    window.setFrame({10, 10, step.width, step.height});
    // What changed: the part drawn anew and what lies outside the old size.
    window.present(composite, step.drawn);
    if (step.width > before.width)
      window.present(composite, {before.width, 0, step.width - before.width, step.height});
    if (step.height > before.height)
      window.present(composite, {0, before.height, step.width, step.height - before.height});
    QCoreApplication::processEvents();

    const QImage shown = Shown(window, step.width, step.height);
    ASSERT_EQ(shown.size(), QSize(step.width, step.height));
    int differ = 0;
    for (int y = 0; y < step.height; ++y)
      for (int x = 0; x < step.width; ++x)
        if (shown.pixel(x, y) != composite.at(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
