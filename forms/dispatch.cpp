// Pointer input: from screen pixels to the element that receives it, with
// capture from a press until every button is up, the button mask of
// movements, and Click and DblClick made from presses and releases.
#include <cmath>
#include <cstdlib>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/runtime.h"

namespace forms {

void Runtime::pointInElement(Element& e, int32_t sx, int32_t sy, float& x, float& y) {
  Form& form = e.form();
  const PixelRect window = form.windowPixels();
  float ox = 0, oy = 0;
  form.originOf(e, ox, oy);
  // A label reports in its container's measure, everything else in its own.
  auto* label = dynamic_cast<Label*>(&e);
  Element& measure = label != nullptr ? label->Container() : e;
  x = (float(sx - window.x) - ox) * measure.unitX();
  y = (float(sy - window.y) - oy) * measure.unitY();
}

Element* Runtime::pointerTarget(int32_t sx, int32_t sy, float& x, float& y) {
  Form* form = mainForm();
  if (form == nullptr || !form->shown()) return nullptr;
  Element* target = capture_;
  if (target == nullptr) {
    const PixelRect window = form->windowPixels();
    const int32_t wx = sx - window.x, wy = sy - window.y;
    if (wx < 0 || wy < 0 || wx >= window.width || wy >= window.height) return nullptr;
    if (!form->shape().empty() && !form->shape().contains(wx, wy)) return nullptr;
    target = &form->hitTest(float(wx), float(wy));
  }
  pointInElement(*target, sx, sy, x, y);
  return target;
}

void Runtime::PostPointerMove(int32_t screenX, int32_t screenY, int16_t shift,
                              int16_t buttonsHeld) {
  if (dispatchDepth_ > 0) return;
  guarded([&] { pointerMoved({screenX, screenY, shift, buttonsHeld}); });
}

void Runtime::PostPointerMoves(const PointerMove* moves, size_t count) {
  if (dispatchDepth_ > 0) return;
  // One event: every movement's handlers, then one flush.
  guarded([&] {
    for (size_t i = 0; i < count; ++i) pointerMoved(moves[i]);
  });
}

void Runtime::pointerMoved(const PointerMove& move) {
  if (move.buttonsHeld != kButtonsUnknown) {
    const int16_t unseen = int16_t(buttonsHeld_ & ~move.buttonsHeld);
    for (const int16_t button : {vbLeftButton, vbRightButton, vbMiddleButton})
      if ((unseen & button) != 0)
        dispatchRelease(button, move.screenX, move.screenY, move.shift, false);
  }
  dispatchMove(move.screenX, move.screenY, move.shift);
}

void Runtime::dispatchMove(int32_t sx, int32_t sy, int16_t shift) {
  float x = 0, y = 0;
  Element* target = pointerTarget(sx, sy, x, y);
  if (target == nullptr) return;
  if (target->MouseMove) {
    movingX_ = sx;
    movingY_ = sy;
    handlingMove_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{handlingMove_};
    target->MouseMove(buttonsHeld_, shift, x, y);
  }
  if (dragTakenBySystem_) endDragTakenBySystem(sx, sy, shift);
  // The shape this movement shows is the one its handler leaves: the handler
  // may change the element's pointer, or move the window under the pointer.
  pointerOverAfterHandler(sx, sy);
}

bool Runtime::mayOfferDrag() const {
  if (!handlingMove_ || dragOffered_ || buttonsHeld_ == 0) return false;
  const int32_t half = doubleClick_.distancePx / 2;
  return std::abs(movingX_ - dragPressX_) > half || std::abs(movingY_ - dragPressY_) > half;
}

bool Runtime::StartSystemMove() {
  if (!mayOfferDrag()) return false;
  dragOffered_ = true;
  dragTakenBySystem_ = host_.startSystemMove();
  return dragTakenBySystem_;
}

bool Runtime::StartSystemResize(WindowEdges edges) {
  if (!mayOfferDrag()) return false;
  dragOffered_ = true;
  dragTakenBySystem_ = host_.startSystemResize(edges);
  return dragTakenBySystem_;
}

void Runtime::endDragTakenBySystem(int32_t sx, int32_t sy, int16_t shift) {
  dragTakenBySystem_ = false;
  for (const int16_t button : {vbLeftButton, vbRightButton, vbMiddleButton})
    if ((buttonsHeld_ & button) != 0) dispatchRelease(button, sx, sy, shift, false);
  // Where the press went the window now lies elsewhere under the pointer:
  // the next press starts a new sequence.
  lastLeftPressValid_ = false;
}

void Runtime::pointerOverAfterHandler(int32_t sx, int32_t sy) {
  float x = 0, y = 0;
  if (Element* now = pointerTarget(sx, sy, x, y)) pointerOver(now->MousePointer());
}

void Runtime::PostPointerPress(int16_t button, int32_t screenX, int32_t screenY, int16_t shift,
                               uint64_t timeMs) {
  if (dispatchDepth_ > 0) return;
  guarded([&] {
    float x = 0, y = 0;
    Element* target = pointerTarget(screenX, screenY, x, y);
    if (target == nullptr) return;
    if (buttonsHeld_ == 0) {
      capture_ = target;
      dragPressX_ = screenX;
      dragPressY_ = screenY;
      dragOffered_ = false;
    }
    buttonsHeld_ = int16_t(buttonsHeld_ | button);
    pointerOver(target->MousePointer());

    bool isDouble = false;
    if (button == vbLeftButton) {
      const int32_t half = doubleClick_.distancePx / 2;
      isDouble = lastLeftPressValid_ && lastLeftPressTarget_ == target && bool(target->DblClick) &&
                 timeMs - lastLeftPressTime_ <= doubleClick_.timeMs &&
                 std::abs(screenX - lastLeftPressX_) <= half &&
                 std::abs(screenY - lastLeftPressY_) <= half;
      // A double-click ends the sequence: the next press starts a new one.
      lastLeftPressValid_ = !isDouble;
      lastLeftPressTarget_ = target;
      lastLeftPressTime_ = timeMs;
      lastLeftPressX_ = screenX;
      lastLeftPressY_ = screenY;
      pressTarget_ = target;
      pressWasDouble_ = isDouble;
    }
    if (isDouble) {
      target->DblClick();
    } else if (target->MouseDown) {
      target->MouseDown(button, shift, x, y);
    }
  });
}

void Runtime::PostPointerRelease(int16_t button, int32_t screenX, int32_t screenY, int16_t shift) {
  if (dispatchDepth_ > 0) return;
  guarded([&] { dispatchRelease(button, screenX, screenY, shift, true); });
}

// `seen`: the release was reported where it happened; a release made up
// afterwards raises MouseUp only, never Click.
void Runtime::dispatchRelease(int16_t button, int32_t sx, int32_t sy, int16_t shift, bool seen) {
  if ((buttonsHeld_ & button) == 0) return;  // its press went elsewhere (a modal window)
  float x = 0, y = 0;
  Element* target = pointerTarget(sx, sy, x, y);
  if (target == nullptr) return;
  // Click needs the release over the element the press went to.
  Element* saved = capture_;
  capture_ = nullptr;
  float hx = 0, hy = 0;
  Element* over = pointerTarget(sx, sy, hx, hy);
  capture_ = saved;

  buttonsHeld_ = int16_t(buttonsHeld_ & ~button);
  if (buttonsHeld_ == 0) capture_ = nullptr;
  const bool click = seen && button == vbLeftButton && pressTarget_ == target && !pressWasDouble_ &&
                     over == target;
  if (button == vbLeftButton) pressTarget_ = nullptr;
  if (target->MouseUp) target->MouseUp(button, shift, x, y);
  if (click && target->Click) target->Click();
  pointerOverAfterHandler(sx, sy);
}

}  // namespace forms
