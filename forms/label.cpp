/*
 * Holds a label's appearance; setters that can alter the text's extent also remeasure it, so an
 * auto-sized label's rectangle follows its text.
 */
#include "forms/label.h"

#include "forms/form.h"
#include "forms/runtime.h"

namespace forms {

Label::Label(Element& container, std::string name) : Control(container, std::move(name)) {}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  invalidate();
  fitToText();
}

void Label::SetAutoSize(bool v) {
  autoSize_ = v;
  fitToText();
}

void Label::SetBackStyle(int16_t v) {
  backStyle_ = v;
  invalidate();
}

void Label::SetFont(forms::Font f) {
  font_ = std::move(f);
  invalidate();
  fitToText();
}

void Label::SetForeColor(Color c) {
  foreColor_ = c;
  invalidate();
}

void Label::SetBackColor(Color c) {
  backColor_ = c;
  invalidate();
}

// With AutoSize off the rectangle stays as it was; otherwise width and height come from the
// measured text, and the top-left corner is kept.
void Label::fitToText() {
  if (!autoSize_) return;
  const TextExtent extent = runtime().measureText(caption_, font_);
  setPixelRect({rect_.x, rect_.y, float(extent.width), float(extent.height)});
}

}  // namespace forms
