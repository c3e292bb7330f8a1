// The form's pixels: its background, then each visible control in stacking
// order. Also where an element lies, and which element shows at a point:
// painting and hit testing read the one stacking order below.
// The composite is made at the host's device scale: areas and clips are
// worked out in logical pixels and turned into device pixels where they are
// drawn; bitmaps are scaled by nearest neighbour and text is drawn at the
// device's size, in the place the logical layout gives it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"

namespace forms {

namespace {

// A container's visible children from the bottom up: its labels below its
// picture areas, and among each kind the one stored first on top.
std::vector<Control*> BottomToTop(const Element& container) {
  std::vector<Control*> order;
  const auto& kids = container.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->Visible() && dynamic_cast<Label*>(*it) != nullptr) order.push_back(*it);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->Visible() && dynamic_cast<PictureBox*>(*it) != nullptr) order.push_back(*it);
  return order;
}

Element* HitIn(Element& container, float x, float y) {
  const std::vector<Control*> order = BottomToTop(container);
  const int32_t px = int32_t(std::floor(x)), py = int32_t(std::floor(y));
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const PixelRect r = (*it)->wholePixelRect();
    if (!r.contains(px, py)) continue;
    auto* box = dynamic_cast<PictureBox*>(*it);
    if (box == nullptr) return *it;
    const float b = float(box->borderWidth());
    return HitIn(*box, x - float(r.x) - b, y - float(r.y) - b);
  }
  return &container;
}

}  // namespace

void Form::takeSurfaceChanges() {
  for (PictureBox* box : surfaceChanges_) box->takeSurfaceChange();
  surfaceChanges_.clear();
}

const Image& Form::composite() {
  takeSurfaceChanges();
  const DeviceScale& scale = runtime_.deviceScale();
  const PixelRect window{0, 0, clientWidthPx(), clientHeightPx()};
  const int32_t w = scale.toDevice(window.width), h = scale.toDevice(window.height);
  const int32_t oldW = composite_.width(), oldH = composite_.height();
  if (oldW != w || oldH != h) {
    // The composite keeps what still fits, in the storage it has; what the
    // window gains is composed afresh (from the logical pixel the old edge
    // falls in).
    composite_.resize(w, h, ToPixel(backColor_));
    const int32_t oldRight = scale.toLogical(oldW), oldBottom = scale.toLogical(oldH);
    if (w > oldW) dirty_.add({oldRight, 0, window.width - oldRight, window.height});
    if (h > oldH) dirty_.add({0, oldBottom, window.width, window.height - oldBottom});
  }
  if (fullyDirty_) {
    dirty_.clear();
    dirty_.add(window);
  }
  dirty_.clip(window);
  for (const PixelRect& area : dirty_.rects()) compose(area);
  if (scale.identity()) {
    presentDirty_.add(dirty_);
  } else {
    for (const PixelRect& area : dirty_.rects()) presentDirty_.add(scale.toDevice(area));
  }
  dirty_.clear();
  fullyDirty_ = false;
  return composite_;
}

std::vector<PixelRect> Form::takeDirty() {
  composite();
  std::vector<PixelRect> d = presentDirty_.rects();
  presentDirty_.clear();
  return d;
}

void Form::compose(const PixelRect& area) {
  // A picture area writes every pixel of its rectangle (border, image, and
  // its background colour past the image), so under one that covers the
  // whole area the form's background would only be painted over.
  bool covered = false;
  for (const Control* child : children_) {
    const auto* box = dynamic_cast<const PictureBox*>(child);
    if (box != nullptr && box->Visible() && Intersect(box->wholePixelRect(), area) == area) {
      covered = true;
      break;
    }
  }
  if (!covered) composite_.fill(runtime_.deviceScale().toDevice(area), ToPixel(backColor_));
  composeChildren(*this, 0, 0, area);
}

void Form::composeChildren(Element& container, int32_t ox, int32_t oy, const PixelRect& clip) {
  const DeviceScale& scale = runtime_.deviceScale();
  for (Control* child : BottomToTop(container)) {
    PixelRect r = child->wholePixelRect();
    r.x += ox;
    r.y += oy;
    const PixelRect c = Intersect(r, clip);
    if (c.empty()) continue;
    if (auto* label = dynamic_cast<Label*>(child)) {
      if (label->BackStyle() == 1) composite_.fill(scale.toDevice(c), ToPixel(label->BackColor()));
      Font font = label->Font();
      font.sizePoints = float(double(font.sizePoints) * scale.factor());
      runtime_.drawText(composite_, scale.toDevice(c), scale.toDevice(r.x), scale.toDevice(r.y),
                        label->Caption(), font, ToPixel(label->ForeColor()));
      continue;
    }
    auto* box = static_cast<PictureBox*>(child);
    const int32_t b = box->borderWidth();
    if (b > 0) composite_.fill(scale.toDevice(c), Rgb(0x80, 0x80, 0x80));
    const PixelRect inner{r.x + b, r.y + b, box->innerWidthPx(), box->innerHeightPx()};
    const PixelRect ic = Intersect(inner, c);
    if (ic.empty()) continue;
    if (scale.identity()) {
      composite_.copyFrom(box->image(), ic.x - inner.x, ic.y - inner.y, ic.width, ic.height, ic.x,
                          ic.y, ToPixel(box->BackColor()));
    } else {
      CopyScaled(composite_, scale.toDevice(ic), box->image(), inner.x, inner.y, scale,
                 ToPixel(box->BackColor()));
    }
    composeChildren(*box, inner.x, inner.y, ic);
  }
}

void Form::originOf(const Element& e, float& wx, float& wy) {
  wx = 0;
  wy = 0;
  const Element* at = &e;
  while (at != this) {
    const auto* control = dynamic_cast<const Control*>(at);
    if (control == nullptr) return;
    const PixelRect r = control->wholePixelRect();
    const auto* box = dynamic_cast<const PictureBox*>(control);
    const int32_t b = box != nullptr ? box->borderWidth() : 0;
    // A label's coordinates are its own rectangle; a picture area's its inside.
    wx += float(r.x + b);
    wy += float(r.y + b);
    at = &control->Container();
  }
}

Element& Form::hitTest(float wx, float wy) { return *HitIn(*this, wx, wy); }

}  // namespace forms
