/*
 * Keeps a form's parts in order with the number of the focused one, and derives from them both the
 * focus ring and the accessibility tree. Part rectangles are not stored: ring and tree both ask
 * windowArea, which works them out from where the control lies now. Form::composite calls
 * followMark before composing, so that a moved ring is already among the dirty areas when
 * composeInto calls drawMark last.
 */
#include "forms/accessible_parts.h"

#include "forms/element.h"
#include "forms/form.h"

namespace forms {

namespace {

constexpr int32_t kMarkWidth = 2;  // logical pixels, inside the part
constexpr Pixel kMarkDark = Rgb(0x00, 0x00, 0x00);
constexpr Pixel kMarkLight = Rgb(0xFF, 0xFF, 0xFF);

void Assign(std::string& to, std::string_view from) {
  if (to != from) to.assign(from.data(), from.size());
}

}  // namespace

void AccessibleParts::add(AccessibleElement part) { elements_.push_back(std::move(part)); }

size_t AccessibleParts::firstWithRole(AccessibleRole role) const {
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].role == role) return i + 1;
  return kAccessibleWindow;
}

void AccessibleParts::setFocus(size_t part) {
  focus_ = part <= elements_.size() ? part : kAccessibleWindow;
}

size_t AccessibleParts::next(bool backwards) const {
  const size_t n = elements_.size();
  // Without this, going forwards from the window would name part 1, which does not exist.
  if (n == 0) return kAccessibleWindow;
  if (focus_ == kAccessibleWindow) return backwards ? n : 1;
  // With three parts, backwards from 1 gives 3 and forwards from 3 gives 1; the window itself is
  // not revisited.
  if (backwards) return focus_ == 1 ? n : focus_ - 1;
  return focus_ == n ? 1 : focus_ + 1;
}

PixelRect AccessibleParts::windowArea(size_t part) const {
  if (part == kAccessibleWindow || part > elements_.size()) return {};
  const Control& control = *elements_[part - 1].control;
  if (!control.Visible()) return {};
  float ox = 0, oy = 0;
  form_.originOf(control.Container(), ox, oy);
  PixelRect area = control.wholePixelRect();
  // The origin is a sum of whole pixels carried in floats, so rounding only converts it.
  area.x += RoundHalfEven(ox);
  area.y += RoundHalfEven(oy);
  return area;
}

PixelRect AccessibleParts::markArea() const {
  if (!markShown_ || focus_ == kAccessibleWindow) return {};
  return windowArea(focus_);
}

void AccessibleParts::followMark() {
  const PixelRect now = markArea();
  if (now == markDrawn_) return;
  // The old place is composed again to erase the ring there; either place is empty when the ring
  // appears or vanishes.
  form_.invalidate(markDrawn_);
  form_.invalidate(now);
  markDrawn_ = now;
}

void AccessibleParts::drawMark(Image& target, int32_t originX, int32_t originY,
                               const PixelRect& clip, const DeviceScale& scale) const {
  const PixelRect mark = markArea();
  if (mark.empty()) return;
  const PixelRect inner{mark.x + kMarkWidth, mark.y + kMarkWidth, mark.width - 2 * kMarkWidth,
                        mark.height - 2 * kMarkWidth};
  const PixelRect device = scale.toDevice(Intersect(mark, clip));
  for (int32_t dy = device.y; dy < device.bottom(); ++dy) {
    // Going back to logical pixels keeps the pattern aligned across separately composed areas: at
    // factor 2, device rows 6 and 7 are both logical row 3.
    const int32_t ly = scale.toLogical(dy);
    for (int32_t dx = device.x; dx < device.right(); ++dx) {
      const int32_t lx = scale.toLogical(dx);
      if (inner.contains(lx, ly)) continue;
      // A checkerboard of logical pixels, the same at every density.
      target.set(dx - originX, dy - originY, ((lx + ly) & 1) == 0 ? kMarkDark : kMarkLight);
    }
  }
}

void AccessibleParts::describe(AccessibleTree& tree) const {
  // Slot 0 is the window, so part numbers index the tree directly.
  tree.parts.resize(elements_.size() + 1);
  const PixelRect window = form_.windowPixels();
  AccessiblePart& self = tree.parts[kAccessibleWindow];
  self.role = AccessibleRole::Window;
  Assign(self.name, form_.Caption());
  self.action.clear();
  self.place = window;
  for (size_t part = 1; part <= elements_.size(); ++part) {
    const AccessibleElement& element = elements_[part - 1];
    AccessiblePart& out = tree.parts[part];
    out.role = element.role;
    // Calling an empty std::function would throw, so a part without one gets an empty name.
    Assign(out.name, element.name ? element.name() : std::string_view());
    Assign(out.action, element.action);
    out.place = windowArea(part);
    // Moves window pixels to screen pixels; a hidden part's place stays empty.
    if (!out.place.empty()) {
      out.place.x += window.x;
      out.place.y += window.y;
    }
  }
  tree.focus = focus_;
  tree.visible = form_.shown() && form_.WindowState() != WindowState::Minimized;
}

}  // namespace forms
