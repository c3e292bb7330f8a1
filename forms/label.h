// A label: a line of text in a font, drawn on its container's surface, sized
// to its text when AutoSize is on.
#pragma once

#include <string>

#include "forms/element.h"

namespace forms {

class Label : public Control {
 public:
  Label(Element& container, std::string name);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  int16_t BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void SetBackStyle(int16_t v);
  const forms::Font& Font() const { return font_; }
  void SetFont(forms::Font f);
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);

 private:
  void fitToText();

  std::string caption_;
  bool autoSize_ = false;
  int16_t backStyle_ = 1;
  forms::Font font_;
  Color foreColor_ = kButtonText;
  Color backColor_ = kButtonFace;
};

}  // namespace forms
