/*
 * Converts between a container's measure and the pixels in which a control's place is kept. The
 * setters build a full pixel rectangle and hand it to setPixelRect, which stores it, marks the
 * changed window area and then calls placed. Marking passes through the form, which finds where
 * the container lies in the window. The getters convert back with the container's current units,
 * so a change of its scale mode changes what they return but moves nothing.
 */
#include "forms/element.h"

#include <algorithm>

#include "forms/form.h"
#include "forms/runtime.h"

namespace forms {

Runtime& Element::runtime() { return form().runtime(); }

// Units per pixel: multiply pixels by it, divide units by it. With 15 twips per pixel, 300 twips
// make 20 pixels.
float Element::unitX() {
  return scaleMode_ == forms::ScaleMode::Pixels ? 1.0f : runtime().Screen.TwipsPerPixelX;
}
float Element::unitY() {
  return scaleMode_ == forms::ScaleMode::Pixels ? 1.0f : runtime().Screen.TwipsPerPixelY;
}

Control::Control(Element& container, std::string name)
    : Element(std::move(name)), container_(container) {
  // The list holds bare pointers in order of construction, which decides stacking and docking.
  container_.children_.push_back(this);
}

Form& Control::form() { return container_.form(); }

float Control::Left() const { return rect_.x * container_.unitX(); }
float Control::Top() const { return rect_.y * container_.unitY(); }
float Control::Width() const { return rect_.width * container_.unitX(); }
float Control::Height() const { return rect_.height * container_.unitY(); }

void Control::SetLeft(float v) {
  setPixelRect({v / container_.unitX(), rect_.y, rect_.width, rect_.height});
}
void Control::SetTop(float v) {
  setPixelRect({rect_.x, v / container_.unitY(), rect_.width, rect_.height});
}
void Control::SetWidth(float v) {
  setPixelRect({rect_.x, rect_.y, v / container_.unitX(), rect_.height});
}
void Control::SetHeight(float v) {
  setPixelRect({rect_.x, rect_.y, rect_.width, v / container_.unitY()});
}

void Control::Move(float left, float top, float width, float height) {
  setPixelRect({left / container_.unitX(), top / container_.unitY(), width / container_.unitX(),
                height / container_.unitY()});
}

void Control::SetDesignRect(float leftTw, float topTw, float widthTw, float heightTw) {
  // Design values are twips whatever the container's scale mode, so the screen's factors apply
  // here and not unitX and unitY.
  const ScreenObject& screen = runtime().Screen;
  setPixelRect({leftTw / screen.TwipsPerPixelX, topTw / screen.TwipsPerPixelY,
                widthTw / screen.TwipsPerPixelX, heightTw / screen.TwipsPerPixelY});
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  // Marking does nothing while hidden: this call covers hiding, the one after the change covers
  // showing.
  invalidate();
  visible_ = v;
  invalidate();
}

PixelRect Control::wholePixelRect() const {
  return {RoundHalfEven(rect_.x), RoundHalfEven(rect_.y), RoundHalfEven(rect_.width),
          RoundHalfEven(rect_.height)};
}

void Control::setPixelRect(const RectF& r) {
  const PixelRect before = wholePixelRect();
  // Stored even when the whole pixels stay the same, so fractions are not lost.
  rect_ = r;
  const PixelRect after = wholePixelRect();
  // A control shows in whole pixels: one that keeps them shows as it did
  // (docking places the side edges again at every change of the width).
  if (after == before) return;
  if (after.x == before.x && after.y == before.y && keepsPixelsWhenSized()) {
    // The columns and rows one of the two rectangles has and the other not.
    const int32_t wMin = std::min(before.width, after.width),
                  wMax = std::max(before.width, after.width);
    const int32_t hMin = std::min(before.height, after.height),
                  hMax = std::max(before.height, after.height);
    // From 100x50 to 120x40 this marks a right strip 20 wide and 50 high, and the next call a
    // bottom strip 120 wide and 10 high.
    invalidate({before.x + wMin, before.y, wMax - wMin, hMax});
    invalidate({before.x, before.y + hMin, wMax, hMax - hMin});
  } else {
    invalidate(before);
    invalidate();
  }
  placed(after.width != before.width || after.height != before.height);
}

void Control::invalidate() { invalidate(wholePixelRect()); }

void Control::invalidate(PixelRect r) {
  if (!visible_) return;
  float wx = 0, wy = 0;
  // The container's origin is rounded apart from the control's own rectangle.
  form().originOf(container_, wx, wy);
  r.x += RoundHalfEven(wx);
  r.y += RoundHalfEven(wy);
  form().invalidate(r);
}

}  // namespace forms
