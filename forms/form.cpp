#include "forms/form.h"

#include <algorithm>

#include "forms/menu.h"
#include "forms/picture_box.h"
#include "forms/reachable_place.h"
#include "forms/runtime.h"

namespace forms {

Form::Form(Runtime& runtime, std::string name)
    : Element(std::move(name)), runtime_(runtime), handle_(runtime.formCreated()) {
  scaleMode_ = forms::ScaleMode::Twips;
}

// The runtime must outlive the form, which still calls it here.
Form::~Form() { runtime_.formDestroyed(*this); }

void Form::SetBackColor(Color c) {
  backColor_ = c;
  invalidate({0, 0, clientWidthPx(), clientHeightPx()});
}

void Form::SetDesignSize(float widthTw, float heightTw) {
  width_ = widthTw;
  height_ = heightTw;
  // Docks without raising Resize; displayFirst does the first reporting.
  dock();
}

int32_t Form::clientWidthPx() const {
  // A negative width counts as zero pixels, so docking starts from a valid area.
  return std::max(TwipsToWholePixels(width_, runtime_.Screen.TwipsPerPixelX), 0);
}
int32_t Form::clientHeightPx() const {
  return std::max(TwipsToWholePixels(height_, runtime_.Screen.TwipsPerPixelY), 0);
}

PixelRect Form::windowPixels() const {
  return {TwipsToWholePixels(left_, runtime_.Screen.TwipsPerPixelX),
          TwipsToWholePixels(top_, runtime_.Screen.TwipsPerPixelY), clientWidthPx(),
          clientHeightPx()};
}

// Built from whole pixels, so it can differ from Width, which keeps the twips as set.
float Form::ScaleWidth() { return float(clientWidthPx()) * unitX(); }
float Form::ScaleHeight() { return float(clientHeightPx()) * unitY(); }

void Form::SetLeft(float v) {
  if (state_ != forms::WindowState::Normal) return;
  // A move changes no client pixel, so nothing is marked and no event is raised.
  left_ = v;
}

void Form::SetTop(float v) {
  if (state_ != forms::WindowState::Normal) return;
  top_ = v;
}

void Form::SetWidth(float v) {
  if (state_ != forms::WindowState::Normal) return;
  // Must be read before the new width is stored: geometryChanged compares the two, and a change
  // within the same whole pixel raises nothing.
  const int32_t oldW = clientWidthPx(), oldH = clientHeightPx();
  width_ = v;
  geometryChanged(oldW, oldH, false);
}

void Form::SetHeight(float v) {
  if (state_ != forms::WindowState::Normal) return;
  const int32_t oldW = clientWidthPx(), oldH = clientHeightPx();
  height_ = v;
  geometryChanged(oldW, oldH, false);
}

void Form::SetWindowState(forms::WindowState s) {
  if (s == state_) return;
  if (s == forms::WindowState::Minimized) stateBeforeMinimize_ = state_;
  const int32_t oldW = clientWidthPx(), oldH = clientHeightPx();
  applyState(s);
  geometryChanged(oldW, oldH, true);
  // Back where it was, which may have left the work area meanwhile (the
  // screens changed while it was maximized or minimized). Placed after the
  // Resize handling, when the title bar has its restored size.
  if (s == forms::WindowState::Normal && state_ == forms::WindowState::Normal)
    keepTitleBarReachable();
}

void Form::keepTitleBarReachable() {
  if (state_ != forms::WindowState::Normal) return;
  const PixelRect now = windowPixels();
  const PixelRect held =
      titleBar_ != nullptr ? titleBar_->wholePixelRect() : PixelRect{0, 0, now.width, now.height};
  const PixelRect placed = PlaceWithinReach(now, held, runtime_.workArea());
  // Only what changes in whole pixels is set: a place already in reach keeps
  // its twips exactly.
  const ScreenObject& screen = runtime_.Screen;
  if (placed.x != now.x) left_ = float(placed.x) * screen.TwipsPerPixelX;
  if (placed.y != now.y) top_ = float(placed.y) * screen.TwipsPerPixelY;
}

void Form::screensChanged() {
  switch (state_) {
    case forms::WindowState::Maximized: {
      const int32_t oldW = clientWidthPx(), oldH = clientHeightPx();
      takeWorkArea();
      geometryChanged(oldW, oldH, false);
      break;
    }
    case forms::WindowState::Normal:
      keepTitleBarReachable();
      break;
    case forms::WindowState::Minimized:
      break;
  }
}

void Form::takeWorkArea() {
  const ScreenObject& screen = runtime_.Screen;
  const PixelRect area = runtime_.workArea();
  left_ = float(area.x) * screen.TwipsPerPixelX;
  top_ = float(area.y) * screen.TwipsPerPixelY;
  width_ = float(area.width) * screen.TwipsPerPixelX;
  height_ = float(area.height) * screen.TwipsPerPixelY;
}

void Form::SetMinimumSize(float widthTw, float heightTw) {
  minimumWidth_ = widthTw;
  minimumHeight_ = heightTw;
}

void Form::sizeBySystem(float widthTw, float heightTw) {
  if (state_ == forms::WindowState::Minimized) return;
  const int32_t oldW = clientWidthPx(), oldH = clientHeightPx();
  width_ = widthTw;
  height_ = heightTw;
  geometryChanged(oldW, oldH, false);
}

void Form::unmaximizeBySystem() {
  if (state_ != forms::WindowState::Maximized) return;
  const int32_t oldW = clientWidthPx(), oldH = clientHeightPx();
  state_ = forms::WindowState::Normal;
  geometryChanged(oldW, oldH, true);
}

void Form::applyState(forms::WindowState s) {
  if (state_ == forms::WindowState::Normal) {
    restoreLeft_ = left_;
    restoreTop_ = top_;
    restoreWidth_ = width_;
    restoreHeight_ = height_;
  }
  state_ = s;
  if (s == forms::WindowState::Maximized) {
    takeWorkArea();
  } else {
    // Normal, or minimized: the window keeps the geometry it had when normal,
    // which is what it comes back to.
    left_ = restoreLeft_;
    top_ = restoreTop_;
    width_ = restoreWidth_;
    height_ = restoreHeight_;
  }
}

void Form::SetCaption(std::string c) { caption_ = std::move(c); }

void Form::PopupMenu(Menu& menu) { runtime_.popupMenu(menu); }

void Form::setShape(Region shape, bool redraw) {
  shape_ = std::move(shape);
  ++shapeVersion_;
  // The shape changes no pixel of the composite: with `redraw` the host
  // repaints the real window from what it has when it applies the shape.
  (void)redraw;
}

void Form::displayFirst() {
  // Set before the handlers run, so that a size they set raises its own nested Resize.
  shown_ = true;
  for (Control* c : children_)
    if (auto* box = dynamic_cast<PictureBox*>(c)) box->forgetReportedSize();
  raiseResizes();
}

void Form::geometryChanged(int32_t oldW, int32_t oldH, bool stateChanged) {
  const bool sized = clientWidthPx() != oldW || clientHeightPx() != oldH;
  if (!sized && !stateChanged) return;
  // What the new size changes marks itself: the docked areas as they move,
  // what they draw, and the area the window gains (see composite()).
  if (sized) dock();
  // Before the first display the areas dock silently.
  if (shown_) raiseResizes();
}

void Form::raiseResizes() {
  if (Resize) Resize();
  for (Control* c : children_) {
    auto* box = dynamic_cast<PictureBox*>(c);
    if (box == nullptr || box->Align() == forms::Align::None) continue;
    // The change is taken before the handler is looked at, so it is used up even without one. If a
    // nested setting has already reported an area's size, the outer pass does not report it again.
    if (box->takeSizeChange() && box->Resize) box->Resize();
  }
}

void Form::dock() {
  // Docked areas take their edge of what is left of the client area, the
  // last stored first: so the top and bottom bars span the full width and
  // the side areas the height between them, the outermost taken first.
  float left = 0, top = 0;
  // These four edges bound the free area, in pixels. In a 200x100 client, a top bar 20 high stored
  // last gets the full width; a left area 50 wide then gets y 20 and height 80, leaving x from 50
  // and y from 20.
  float right = float(clientWidthPx()), bottom = float(clientHeightPx());
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* box = dynamic_cast<PictureBox*>(*it);
    // Undocked controls are not moved and take no space.
    if (box == nullptr || box->Align() == forms::Align::None) continue;
    const RectF r = box->pixelRect();
    const float width = std::max(right - left, 0.0f), height = std::max(bottom - top, 0.0f);
    switch (box->Align()) {
      case forms::Align::Top:
        // Move expects the form's units and divides by the same factors again.
        box->Move(left * unitX(), top * unitY(), width * unitX(), r.height * unitY());
        // The clamp keeps the free area from turning negative: a bar 120 high in 100 pixels keeps
        // its height, but top stops at 100 and later side areas get height 0.
        top = std::min(top + r.height, bottom);
        break;
      case forms::Align::Bottom:
        box->Move(left * unitX(), (bottom - r.height) * unitY(), width * unitX(),
                  r.height * unitY());
        bottom = std::max(bottom - r.height, top);
        break;
      case forms::Align::Left:
        box->Move(left * unitX(), top * unitY(), r.width * unitX(), height * unitY());
        left = std::min(left + r.width, right);
        break;
      case forms::Align::Right:
        box->Move((right - r.width) * unitX(), top * unitY(), r.width * unitX(), height * unitY());
        right = std::max(right - r.width, left);
        break;
      case forms::Align::None:
        break;
    }
  }
}

void Form::forgetSurfaceChange(PictureBox& box) {
  // Removes every entry, since noteSurfaceChange adds the box without looking for an earlier one.
  surfaceChanges_.erase(std::remove(surfaceChanges_.begin(), surfaceChanges_.end(), &box),
                        surfaceChanges_.end());
}

void Form::invalidate(const PixelRect& windowArea) {
  // Clipped to the client size at the time of the call, so a resize must take effect before the
  // new area can be marked.
  dirty_.add(Intersect(windowArea, {0, 0, clientWidthPx(), clientHeightPx()}));
}

}  // namespace forms
