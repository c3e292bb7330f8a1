#include "forms/picture_box.h"

#include <algorithm>
#include <utility>

#include "forms/form.h"
#include "forms/runtime.h"

namespace forms {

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

void PictureBox::surfaceChanged(const PixelRect& innerArea) {
  float wx = 0, wy = 0;
  form().originOf(*this, wx, wy);
  PixelRect r = Intersect(innerArea, image_.bounds());
  r.x += RoundHalfEven(wx);
  r.y += RoundHalfEven(wy);
  form().invalidate(r);
}

bool PictureBox::takeSizeChange() { return std::exchange(sizeChangePending_, false); }

void PictureBox::placed(bool sized) {
  if (!sized) return;
  sizeChangePending_ = true;
  const int32_t w = innerWidthPx(), h = innerHeightPx();
  if (!autoRedraw_) {
    // Without a persistent image the area is drawn afresh from its
    // background colour and picture whenever it shows.
    image_ = Image(w, h);
    resetImage();
    return;
  }
  // The persistent image keeps what was drawn; what the area gains shows the
  // background colour with the picture over it.
  const int32_t oldW = image_.width(), oldH = image_.height();
  image_.resize(w, h, ToPixel(backColor_));
  if (picture_ && (w > oldW || h > oldH)) {
    Image grown = image_;
    grown.copyFrom(*picture_, 0, 0, picture_->width(), picture_->height(), 0, 0,
                   ToPixel(backColor_));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (x >= oldW || y >= oldH) image_.set(x, y, grown.at(x, y));
  }
}

void PictureBox::resetImage() {
  const Pixel back = ToPixel(backColor_);
  if (image_.width() != innerWidthPx() || image_.height() != innerHeightPx())
    image_ = Image(innerWidthPx(), innerHeightPx(), back);
  else
    image_.fill(image_.bounds(), back);
  if (picture_) image_.copyFrom(*picture_, 0, 0, picture_->width(), picture_->height(), 0, 0, back);
  invalidate();
}

void PictureBox::fitToPicture() {
  if (!autoSize_ || !picture_) return;
  const float w = float(picture_->width() + 2 * borderWidth());
  const float h = float(picture_->height() + 2 * borderWidth());
  setPixelRect({rect_.x, rect_.y, w, h});
}

}  // namespace forms
