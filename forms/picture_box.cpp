#include "forms/picture_box.h"

#include <algorithm>
#include <utility>

#include "forms/form.h"
#include "forms/image_diff.h"
#include "forms/runtime.h"

namespace forms {

namespace {

// A title bar of 3840 px takes 640 blits a paint.
constexpr size_t kMostOwedBlits = 4096;

}  // namespace

PictureBox::PictureBox(Element& container, std::string name)
    : Control(container, std::move(name)) {}

void PictureBox::SetAlign(forms::Align a) {
  align_ = a;
  forgetReportedSize();
}

void PictureBox::SetAutoSize(bool v) {
  autoSize_ = v;
  fitToPicture();
}

void PictureBox::SetBorderStyle(int16_t v) {
  borderStyle_ = v;
  invalidate();
  placed(true);
}

void PictureBox::SetBackColor(Color c) {
  backColor_ = c;
  resetImage();
}

void PictureBox::SetPicture(forms::Picture p) {
  picture_ = std::move(p);
  fitToPicture();
  resetImage();
}

int32_t PictureBox::innerWidthPx() const {
  return std::max(wholePixelRect().width - 2 * borderWidth(), 0);
}
int32_t PictureBox::innerHeightPx() const {
  return std::max(wholePixelRect().height - 2 * borderWidth(), 0);
}

float PictureBox::ScaleWidth() { return float(innerWidthPx()) * unitX(); }
float PictureBox::ScaleHeight() { return float(innerHeightPx()) * unitY(); }

PictureBox::~PictureBox() {
  if (!surfaceDirty_.empty()) form().forgetSurfaceChange(*this);
}

void PictureBox::surfaceChanged(const PixelRect& innerArea) {
  // A frame bar takes hundreds of blits per paint, each after the reset of
  // its image has marked it whole: then they add nothing. Otherwise each one
  // only widens this rectangle, and the form looks at it once, when it
  // composes (takeSurfaceChange).
  if (surfaceDirty_ == image_.bounds()) return;
  const PixelRect r = Intersect(innerArea, image_.bounds());
  if (r.empty()) return;
  if (surfaceDirty_.empty()) form().noteSurfaceChange(*this);
  surfaceDirty_ = Unite(surfaceDirty_, r);
}

void PictureBox::surfaceChangedWhole() { surfaceChanged(image_.bounds()); }

void PictureBox::takeSurfaceChange() {
  materialize();
  const PixelRect r = Intersect(std::exchange(surfaceDirty_, PixelRect{}), image_.bounds());
  if (r.empty()) return;
  // Only what differs from what the form last took is repainted; the rest
  // shows already (an edge step paints the title bar twice over, and most
  // of it comes out as it was).
  DirtyRects changed;
  CopyDifferences(image_, r, shown_, r.x, r.y, changed);
  if (changed.empty()) return;
  float wx = 0, wy = 0;
  form().originOf(*this, wx, wy);
  const int32_t ox = RoundHalfEven(wx), oy = RoundHalfEven(wy);
  for (const PixelRect& c : changed.rects())
    form().invalidate({c.x + ox, c.y + oy, c.width, c.height});
}

bool PictureBox::takeSizeChange() { return std::exchange(sizeChangePending_, false); }

void PictureBox::placed(bool sized) {
  if (!sized) return;
  sizeChangePending_ = true;
  const int32_t w = innerWidthPx(), h = innerHeightPx();
  if (!autoRedraw_) {
    // Without a persistent image the area is drawn afresh from its
    // background colour and picture whenever it shows.
    resetImage();
    return;
  }
  // The persistent image keeps what was drawn; what the area gains shows the
  // background colour with the picture over it.
  materialize();
  snapshot_.reset();
  const int32_t oldW = image_.width(), oldH = image_.height();
  const Pixel back = ToPixel(backColor_);
  image_.resize(w, h, back);
  shown_.resize(w, h, back);
  if (w > oldW) surfaceChanged({oldW, 0, w - oldW, h});
  if (h > oldH) surfaceChanged({0, oldH, w, h - oldH});
  if (!picture_) return;
  if (w > oldW) image_.copyFrom(*picture_, oldW, 0, w - oldW, h, oldW, 0, back);
  if (h > oldH) image_.copyFrom(*picture_, 0, oldH, std::min(oldW, w), h - oldH, 0, oldH, back);
}

void PictureBox::resetImage() {
  // Owed, with every blit since the last reset dropped: they are wiped.
  owed_.clear();
  owedSources_.clear();
  snapshot_.reset();
  resetOwed_ = true;
  // Only the size now (in the storage it has, as reset keeps it); the
  // pixels come when the reset is carried out.
  image_.resize(innerWidthPx(), innerHeightPx(), ToPixel(backColor_));
  // What the form last took stays where it showed; the new image is told
  // from it when the form composes.
  shown_.resize(image_.width(), image_.height(), ToPixel(backColor_));
  surfaceChangedWhole();
}

void PictureBox::materialize() const {
  if (resetOwed_) {
    resetOwed_ = false;
    const Pixel back = ToPixel(backColor_);
    image_.reset(image_.width(), image_.height(), back);
    if (picture_)
      image_.copyFrom(*picture_, 0, 0, picture_->width(), picture_->height(), 0, 0, back);
  }
  for (const OwedBlit& b : owed_)
    image_.copyFrom(*owedSources_[b.source], b.sx, b.sy, b.w, b.h, b.x, b.y, b.outside);
  owed_.clear();
  owedSources_.clear();
}

const std::shared_ptr<const Image>& PictureBox::snapshot() {
  if (snapshot_ == nullptr) snapshot_ = std::make_shared<const Image>(image());
  return snapshot_;
}

void PictureBox::blitFrom(PictureBox& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                          int32_t x, int32_t y) {
  // Taken before this image changes: a blit from an area onto itself reads
  // the image as it was before the blit.
  const std::shared_ptr<const Image>& from = source.snapshot();
  if (owedSources_.empty() || owedSources_.back() != from) owedSources_.push_back(from);
  snapshot_.reset();
  owed_.push_back(
      {uint32_t(owedSources_.size() - 1), sx, sy, w, h, x, y, ToPixel(source.BackColor())});
  // Never more than a few thousand owed at once.
  if (owed_.size() >= kMostOwedBlits) materialize();
  surfaceChanged({x, y, w, h});
}

void PictureBox::fitToPicture() {
  if (!autoSize_ || !picture_) return;
  const float w = float(picture_->width() + 2 * borderWidth());
  const float h = float(picture_->height() + 2 * borderWidth());
  setPixelRect({rect_.x, rect_.y, w, h});
}

}  // namespace forms
