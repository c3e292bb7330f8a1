// What every part of a form has in common: a name, pointer events, a pointer
// shape, and (for containers) children. Forms, picture areas and labels are
// elements.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/color.h"
#include "forms/units.h"
#include "forms/vocabulary.h"

namespace forms {

class Control;
class Form;
class Runtime;

using MouseHandler = std::function<void(int16_t Button, int16_t Shift, float X, float Y)>;
using EventHandler = std::function<void()>;

// A rectangle in pixels of the container's surface; labels may sit on half pixels.
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};

class Element {
 public:
  explicit Element(std::string name) : name_(std::move(name)) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  const std::string& Name() const { return name_; }

  // Events. An empty handler means the element does not handle the event.
  MouseHandler MouseDown, MouseMove, MouseUp;
  EventHandler Click, DblClick;

  forms::MousePointer MousePointer() const { return mousePointer_; }
  void SetMousePointer(forms::MousePointer p) { mousePointer_ = p; }

  forms::ScaleMode ScaleMode() const { return scaleMode_; }
  void SetScaleMode(forms::ScaleMode m) { scaleMode_ = m; }

  virtual Form& form() = 0;
  Runtime& runtime();
  // Twips per unit of this element's inner measure, horizontally and vertically.
  float unitX();
  float unitY();

  // Children in the order the form stores them; the earlier lies on top.
  const std::vector<Control*>& children() const { return children_; }

 protected:
  friend class Control;
  std::string name_;
  forms::MousePointer mousePointer_ = forms::MousePointer::Default;
  forms::ScaleMode scaleMode_ = forms::ScaleMode::Twips;
  std::vector<Control*> children_;
};

// An element placed inside a container (the form or a picture area), with
// Left, Top, Width and Height in the container's measure.
class Control : public Element {
 public:
  Control(Element& container, std::string name);

  Element& Container() const { return container_; }
  Form& form() override;

  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float v);
  void SetTop(float v);
  void SetWidth(float v);
  void SetHeight(float v);
  void Move(float left, float top, float width, float height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  // Design place and size, in twips, as the form stores them.
  void SetDesignRect(float leftTw, float topTw, float widthTw, float heightTw);

  // Place and size in pixels of the container's surface.
  const RectF& pixelRect() const { return rect_; }
  // The whole-pixel rectangle where the control shows, in container pixels.
  PixelRect wholePixelRect() const;

 protected:
  // Called after the pixel rectangle changed; `sized` when its size did.
  virtual void placed(bool sized) { (void)sized; }
  // Whether what it shows stays in place when only its size changes (its
  // own drawing then marks what changes inside): a resize then marks only
  // the strips it gains or loses.
  virtual bool keepsPixelsWhenSized() const { return false; }
  void setPixelRect(const RectF& r);
  // Marks this control's area of the window for repainting; the second
  // form a rectangle in container pixels.
  void invalidate();
  void invalidate(PixelRect containerArea);

  Element& container_;
  RectF rect_;
  bool visible_ = true;
};

}  // namespace forms
