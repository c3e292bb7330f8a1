/*
 * Turns mouse gestures into posted events: each step advances the virtual clock, updates the
 * remembered position or held buttons, then posts.
 */
#include "hosts/headless/pointer.h"

namespace headless {

void Pointer::moveToScreen(int32_t sx, int32_t sy) {
  tick();
  sx_ = sx;
  sy_ = sy;
  events_.PostPointerMove(sx_, sy_, shift, held_);
}

void Pointer::moveTo(int32_t wx, int32_t wy) {
  const forms::PixelRect window = window_.windowPixels();
  moveToScreen(window.x + wx, window.y + wy);
}

void Pointer::press(int16_t button) {
  tick();
  held_ = int16_t(held_ | button);
  events_.PostPointerPress(button, sx_, sy_, shift, host_.now());
}

void Pointer::release(int16_t button) {
  tick();
  held_ = int16_t(held_ & ~button);
  events_.PostPointerRelease(button, sx_, sy_, shift);
}

void Pointer::click(int32_t wx, int32_t wy, int16_t button) {
  moveTo(wx, wy);
  press(button);
  release(button);
}

void Pointer::doubleClick(int32_t wx, int32_t wy) {
  // The two presses fall three ticks apart, 48 ms at the default step, so a large setStep can
  // outlast the double-click time.
  click(wx, wy);
  click(wx, wy);
}

void Pointer::dragScreen(int32_t fromWx, int32_t fromWy, int32_t dxScreen, int32_t dyScreen,
                         int steps, int16_t button) {
  moveTo(fromWx, fromWy);
  press(button);
  const int32_t startX = sx_, startY = sy_;
  // Each target is measured from the start, so rounding never accumulates: 10 pixels in 3 steps
  // gives offsets 3, 6, 10.
  for (int i = 1; i <= steps; ++i)
    moveToScreen(startX + dxScreen * i / steps, startY + dyScreen * i / steps);
  release(button);
}

}  // namespace headless
