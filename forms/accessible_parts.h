// The parts of a form that a user acts on, as assistive technologies and
// the keyboard reach them: each is one of the form's controls with a role, a
// name and the name of its default action. The default action is what a
// click on the control does (Runtime::clickElement runs the same handlers).
// The form keeps which part has the keyboard focus, and once a key has been
// used, marks the focused part on the composite.
//
// The focus mark is drawn by the core over whatever the skin shows, inside
// the part's rectangle: a ring two pixels wide of black and white pixels in
// a checkerboard. Against any colour of any bitmap half of its pixels stand
// out fully, so no skin can hide it; while no key has been used nothing is
// drawn and the window looks as the skin alone makes it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/accessibility.h"
#include "forms/device_scale.h"
#include "forms/image.h"
#include "forms/units.h"

namespace forms {

class Control;
class Form;

struct AccessibleElement {
  Control* control = nullptr;
  AccessibleRole role = AccessibleRole::PushButton;
  // Read at every change of the tree: a name may follow the window's state.
  std::function<std::string_view()> name;
  std::string action;  // the default action's name, for the user
};

class AccessibleParts {
 public:
  explicit AccessibleParts(Form& form) : form_(form) {}
  AccessibleParts(const AccessibleParts&) = delete;
  AccessibleParts& operator=(const AccessibleParts&) = delete;

  // Adds a part after those added before (the order Tab visits them). Part
  // numbers count from 1: 0 (kAccessibleWindow) is the window itself.
  void add(AccessibleElement part);
  size_t count() const { return elements_.size(); }
  // The part's element; `part` is 1 to count().
  const AccessibleElement& element(size_t part) const { return elements_[part - 1]; }
  // The first part with the role, or kAccessibleWindow when none has it.
  size_t firstWithRole(AccessibleRole role) const;

  // --- Keyboard focus.
  size_t focus() const { return focus_; }
  // Out of range: the window itself.
  void setFocus(size_t part);
  // The part after (or before) the focused one, around the window's parts;
  // from the window itself the first (or the last).
  size_t next(bool backwards) const;
  // From the first key on, the focused part shows its mark.
  void showFocusMark() { markShown_ = true; }
  bool focusMarkShown() const { return markShown_; }
  // Where the mark is, in window pixels (empty: none shows).
  PixelRect markArea() const;
  // Draws the mark where it falls inside `clip` (window pixels) onto an
  // image whose pixel (0, 0) shows device pixel (originX, originY).
  void drawMark(Image& target, int32_t originX, int32_t originY, const PixelRect& clip,
                const DeviceScale& scale) const;
  // Before the form composes: the mark's old and new places are composed
  // again when the focus or the focused control moved.
  void followMark();

  // --- What the host mirrors.
  // A part's rectangle in window pixels (the control's whole pixels).
  PixelRect windowArea(size_t part) const;
  // Fills `tree` with the form as it is now (strings reuse their storage).
  void describe(AccessibleTree& tree) const;

 private:
  Form& form_;
  std::vector<AccessibleElement> elements_;
  size_t focus_ = kAccessibleWindow;
  bool markShown_ = false;
  PixelRect markDrawn_;  // where the composite has it
};

}  // namespace forms
