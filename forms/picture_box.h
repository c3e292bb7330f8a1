// A picture area: background colour, background picture, persistent image and
// drawing surface, docking, sizing to its picture, Resize.
#pragma once

#include <memory>
#include <vector>

#include "forms/element.h"
#include "forms/image.h"

namespace forms {

enum class Align : int16_t { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

class PictureBox;

// A drawing context: what BitBlt reads from and writes to. It is the picture
// area's persistent image, so drawing stays until the image is reset.
struct HDC {
  PictureBox* box = nullptr;
};

class PictureBox : public Control {
 public:
  PictureBox(Element& container, std::string name);
  ~PictureBox() override;

  EventHandler Resize;

  // Design properties.
  forms::Align Align() const { return align_; }
  void SetAlign(forms::Align a);
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = v; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  int16_t BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
  void SetBorderStyle(int16_t v);

  Color BackColor() const { return backColor_; }
  // Also clears the image to the new colour, with the picture drawn over it.
  void SetBackColor(Color c);

  const forms::Picture& Picture() const { return picture_; }
  // Resets the image: background colour, then the picture at (0, 0); all
  // drawing before is lost. With AutoSize the area first takes the picture's size.
  void SetPicture(forms::Picture p);

  // Inner size, in this area's own measure.
  float ScaleWidth();
  float ScaleHeight();
  HDC hDC() { return HDC{this}; }

  // What the area shows inside its border.
  const Image& image() const {
    materialize();
    return image_;
  }
  int32_t borderWidth() const { return borderStyle_ == 1 ? 2 : 0; }
  // Inner size in whole pixels.
  int32_t innerWidthPx() const;
  int32_t innerHeightPx() const;

  // For drawing into the image directly, and the repaint of what it drew.
  Image& surface() {
    materialize();
    snapshot_.reset();
    return image_;
  }
  void surfaceChanged(const PixelRect& innerArea);
  // BitBlt with SRCCOPY: a w x h block of `source`'s image at (sx, sy), as
  // it is now, to (x, y) of this one; source pixels outside its image read
  // as its background colour.
  void blitFrom(PictureBox& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x,
                int32_t y);
  // For the form: marks for repainting what drawing since the last call
  // changed (a repaint that comes out as it was marks nothing).
  void takeSurfaceChange();

  // Docking bookkeeping of the form: whether the size changed since Resize
  // last reported it. Any change counts, also one undone since: a nested
  // setting may shrink an area and grow it back, and what it drew is lost.
  bool takeSizeChange();
  void forgetReportedSize() { sizeChangePending_ = true; }

 private:
  void placed(bool sized) override;
  // Its image stays where it was when only its size changes: it shows no
  // border, and its drawing marks its own changes.
  bool keepsPixelsWhenSized() const override { return borderWidth() == 0; }
  void resetImage();
  // Carries out the reset and the blits still owed to the image.
  void materialize() const;
  // The image as a blit source: one copy shared by every blit until the
  // image changes.
  const std::shared_ptr<const Image>& snapshot();
  // Marks the whole image as drawn.
  void surfaceChangedWhole();
  void fitToPicture();

  forms::Align align_ = forms::Align::None;
  bool autoRedraw_ = false;
  bool autoSize_ = false;
  int16_t borderStyle_ = 0;
  Color backColor_ = kButtonFace;
  forms::Picture picture_;
  // The persistent image. A reset and the blits that follow it are owed to
  // it until something looks at its pixels (the form composing, a blit from
  // it, drawing): a frame bar is reset and tiled twice over in one edge
  // step, and the first time is all wiped by the second before anyone sees
  // it. What is owed is exactly what would have been done, in order.
  struct OwedBlit {
    uint32_t source;  // in owedSources_
    int32_t sx, sy, w, h, x, y;
    Pixel outside;
  };
  mutable Image image_;
  mutable bool resetOwed_ = false;  // background colour, then the picture at (0, 0)
  mutable std::vector<OwedBlit> owed_;
  // The sources of the owed blits, each once for a run of blits from it
  // (a bar's hundreds of tiles come from one).
  mutable std::vector<std::shared_ptr<const Image>> owedSources_;
  std::shared_ptr<const Image> snapshot_;
  PixelRect surfaceDirty_;  // drawn since the form last looked, inner pixels
  // The image as the form last took it, so that what a repaint changed can
  // be told from what it drew again as it was. Always the image's size.
  Image shown_;
  bool sizeChangePending_ = true;
};

}  // namespace forms
