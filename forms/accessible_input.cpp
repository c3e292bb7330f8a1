// The keyboard and assistive technologies: keys that move the focus over
// the main window's accessible parts and press them, the window menu from
// the keyboard, the default actions an assistive technology asks for, and
// the accessible tree pushed to the host after every event.
//
// A part's default action is exactly what a click on it does: the same
// handlers run, in the same order (forms/accessible_parts.h).
#include "forms/form.h"
#include "forms/runtime.h"

namespace forms {

namespace {

// Modifiers that make a key another command (Alt+Space is the system's).
constexpr int16_t kCommandModifiers = vbCtrlMask | vbAltMask;

}  // namespace

void Runtime::clickElement(Control& control) {
  Form& form = control.form();
  const PixelRect window = form.windowPixels();
  float ox = 0, oy = 0;
  form.originOf(control.Container(), ox, oy);
  const PixelRect area = control.wholePixelRect();
  const int32_t sx = window.x + RoundHalfEven(ox) + area.x + area.width / 2;
  const int32_t sy = window.y + RoundHalfEven(oy) + area.y + area.height / 2;
  float x = 0, y = 0;
  pointInElement(control, sx, sy, x, y);
  // Copies: a handler may replace the element's handlers.
  const MouseHandler down = control.MouseDown, up = control.MouseUp;
  const EventHandler click = control.Click;
  if (down) down(vbLeftButton, 0, x, y);
  if (up) up(vbLeftButton, 0, x, y);
  if (click) click();
}

void Runtime::runAccessiblePart(Form& form, size_t part) {
  AccessibleParts& parts = form.accessibleParts();
  if (part == kAccessibleWindow || part > parts.count()) return;
  const PixelRect window = form.windowPixels();
  const PixelRect area = parts.windowArea(part);
  // The part's bottom-left corner: where a menu button's menu drops down.
  struct Anchor {
    Runtime& runtime;
    ~Anchor() { runtime.menuAnchored_ = false; }
  } anchor{*this};
  menuAnchored_ = true;
  menuAnchorX_ = window.x + area.x;
  menuAnchorY_ = window.y + area.bottom();
  clickElement(*parts.element(part).control);
}

void Runtime::openWindowMenu(Form& form) {
  runAccessiblePart(form, form.accessibleParts().firstWithRole(AccessibleRole::MenuButton));
}

void Runtime::PostKeyDown(Key key, int16_t shift, bool repeat) {
  if (dispatchDepth_ > 0) return;
  guarded([&] {
    Form* form = mainForm();
    if (form == nullptr || !form->shown()) return;
    AccessibleParts& parts = form->accessibleParts();
    parts.showFocusMark();
    const bool command = (shift & kCommandModifiers) != 0;
    switch (key) {
      case Key::Tab:
        if (!command) parts.setFocus(parts.next((shift & vbShiftMask) != 0));
        return;
      case Key::Space:
      case Key::Enter:
        // A held key presses once.
        if (!command && !repeat) runAccessiblePart(*form, parts.focus());
        return;
      case Key::F10:
        if (shift == vbShiftMask && !repeat) openWindowMenu(*form);
        return;
      case Key::Menu:
        if (!repeat) openWindowMenu(*form);
        return;
    }
  });
}

void Runtime::PostWindowMenuRequest() {
  if (dispatchDepth_ > 0) return;
  guarded([&] {
    if (Form* form = mainForm(); form != nullptr && form->shown()) openWindowMenu(*form);
  });
}

void Runtime::PostAccessibleAction(size_t part) {
  if (dispatchDepth_ > 0) return;
  guarded([&] {
    if (Form* form = mainForm(); form != nullptr && form->shown()) runAccessiblePart(*form, part);
  });
}

void Runtime::PostAccessibleFocus(size_t part) {
  if (dispatchDepth_ > 0) return;
  guarded([&] {
    if (Form* form = mainForm(); form != nullptr && form->shown())
      form->accessibleParts().setFocus(part);
  });
}

void Runtime::pushAccessibleTree(Form& form) {
  form.accessibleParts().describe(tree_);
  if (treePushed_ && tree_ == pushedTree_) return;
  if (treePushed_) {
    CompareAccessibleTrees(pushedTree_, tree_, changes_);
  } else {
    changes_ = AccessibleChanges{};
    changes_.rebuilt = true;
  }
  pushedTree_ = tree_;
  treePushed_ = true;
  host_.setAccessibleTree(tree_, changes_);
}

}  // namespace forms
