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
#include "forms/image_diff.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"

namespace forms {

namespace {

// Calls `visit` with a container's visible children from the bottom up: its
// labels below its picture areas, and among each kind the one stored first
// on top. Walked in place: composing runs this for every area it composes.
template <typename Visit>
void BottomToTop(const Element& container, Visit&& visit) {
  const auto& kids = container.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->Visible() && dynamic_cast<Label*>(*it) != nullptr) visit(*it);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->Visible() && dynamic_cast<PictureBox*>(*it) != nullptr) visit(*it);
}

Element* HitIn(Element& container, float x, float y) {
  // The topmost child under the point: the last one the bottom-up walk meets.
  const int32_t px = int32_t(std::floor(x)), py = int32_t(std::floor(y));
  Control* top = nullptr;
  BottomToTop(container, [&](Control* child) {
    if (child->wholePixelRect().contains(px, py)) top = child;
  });
  if (top == nullptr) return &container;
  auto* box = dynamic_cast<PictureBox*>(top);
  if (box == nullptr) return top;
  const PixelRect r = top->wholePixelRect();
  const float b = float(box->borderWidth());
  return HitIn(*box, x - float(r.x) - b, y - float(r.y) - b);
}

}  // namespace

void Form::takeSurfaceChanges() {
  for (PictureBox* box : surfaceChanges_) box->takeSurfaceChange();
  surfaceChanges_.clear();
}

const Image& Form::composite() {
  takeSurfaceChanges();
  accessible_.followMark();
  const DeviceScale& scale = runtime_.deviceScale();
  const PixelRect window{0, 0, clientWidthPx(), clientHeightPx()};
  const int32_t w = scale.toDevice(window.width), h = scale.toDevice(window.height);
  const int32_t oldW = composite_.width(), oldH = composite_.height();
  if (oldW != w || oldH != h) {
    // The composite keeps what still fits, in the storage it has; what the
    // window gains is composed afresh (from the logical pixel the old edge
    // falls in) and presented whole: the host has nothing of it yet, even
    // where it comes out in the colour the gain was filled with.
    composite_.resize(w, h, ToPixel(backColor_));
    const int32_t oldRight = scale.toLogical(oldW), oldBottom = scale.toLogical(oldH);
    const PixelRect gained[] = {
        w > oldW ? PixelRect{oldRight, 0, window.width - oldRight, window.height} : PixelRect{},
        h > oldH ? PixelRect{0, oldBottom, window.width, window.height - oldBottom} : PixelRect{}};
    for (const PixelRect& area : gained) {
      dirty_.add(area);
      presentDirty_.add(scale.toDevice(Intersect(area, window)));
    }
  }
  if (fullyDirty_) {
    // The first composition: everything is new to the host.
    dirty_.clear();
    composeInto(Canvas{composite_, 0, 0}, window);
    presentDirty_.add(scale.toDevice(window));
    fullyDirty_ = false;
    return composite_;
  }
  dirty_.clip(window);
  // Each area is composed aside and only the pixels that differ from what
  // the composite holds are copied in and presented.
  for (const PixelRect& area : dirty_.rects()) {
    const PixelRect device = scale.toDevice(area);
    scratch_.reshape(device.width, device.height);  // composing writes every pixel
    composeInto(Canvas{scratch_, device.x, device.y}, area);
    CopyDifferences(scratch_, composite_, device.x, device.y, presentDirty_);
  }
  dirty_.clear();
  return composite_;
}

Image Form::composedAfresh() {
  const DeviceScale& scale = runtime_.deviceScale();
  const PixelRect window{0, 0, clientWidthPx(), clientHeightPx()};
  Image whole(scale.toDevice(window.width), scale.toDevice(window.height));
  composeInto(Canvas{whole, 0, 0}, window);
  return whole;
}

std::vector<PixelRect> Form::takeDirty() {
  composite();
  std::vector<PixelRect> d = presentDirty_.rects();
  presentDirty_.clear();
  return d;
}

void Form::composeInto(const Canvas& canvas, const PixelRect& area) {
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
  if (!covered) canvas.fill(runtime_.deviceScale().toDevice(area), ToPixel(backColor_));
  composeChildren(canvas, *this, 0, 0, area);
  // Over everything the skin shows.
  accessible_.drawMark(canvas.image, canvas.x, canvas.y, area, runtime_.deviceScale());
}

void Form::composeChildren(const Canvas& canvas, Element& container, int32_t ox, int32_t oy,
                           const PixelRect& clip) {
  const DeviceScale& scale = runtime_.deviceScale();
  BottomToTop(container, [&](Control* child) {
    PixelRect r = child->wholePixelRect();
    r.x += ox;
    r.y += oy;
    const PixelRect c = Intersect(r, clip);
    if (c.empty()) return;
    if (auto* label = dynamic_cast<Label*>(child)) {
      if (label->BackStyle() == 1) canvas.fill(scale.toDevice(c), ToPixel(label->BackColor()));
      Font font = label->Font();
      font.sizePoints = float(double(font.sizePoints) * scale.factor());
      runtime_.drawText(canvas.image, canvas.local(scale.toDevice(c)),
                        scale.toDevice(r.x) - canvas.x, scale.toDevice(r.y) - canvas.y,
                        label->Caption(), font, ToPixel(label->ForeColor()));
      return;
    }
    auto* box = static_cast<PictureBox*>(child);
    const int32_t b = box->borderWidth();
    if (b > 0) canvas.fill(scale.toDevice(c), Rgb(0x80, 0x80, 0x80));
    const PixelRect inner{r.x + b, r.y + b, box->innerWidthPx(), box->innerHeightPx()};
    const PixelRect ic = Intersect(inner, c);
    if (ic.empty()) return;
    if (scale.identity()) {
      canvas.image.copyFrom(box->image(), ic.x - inner.x, ic.y - inner.y, ic.width, ic.height,
                            ic.x - canvas.x, ic.y - canvas.y, ToPixel(box->BackColor()));
    } else {
      CopyScaled(canvas.image, canvas.local(scale.toDevice(ic)), box->image(), inner.x, inner.y,
                 scale, ToPixel(box->BackColor()), canvas.x, canvas.y);
    }
    composeChildren(canvas, *box, inner.x, inner.y, ic);
  });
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
