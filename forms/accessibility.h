// What a screen reader finds of the main window, in the words the core and
// its hosts share: the window and the parts a user acts on, each with a role,
// a name in the program's language, the name of its default action and where
// it shows on the screen; which of them has the keyboard focus; and what
// changed from one state of the tree to the next, for the host to announce.
//
// The core owns all of it (forms/accessible_parts.h builds it from the form);
// a host only maps it to the platform's accessibility and posts back what an
// assistive technology asks (HostEvents::PostAccessibleAction and
// PostAccessibleFocus, by the part's index here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/units.h"

namespace forms {

enum class AccessibleRole : int16_t {
  Window,      // the main window: a frame named by its caption
  MenuButton,  // a button that opens a menu
  PushButton,
};

struct AccessiblePart {
  AccessibleRole role = AccessibleRole::Window;
  std::string name;
  // What its default action does, for the user (empty: it has none).
  std::string action;
  PixelRect place;  // screen pixels, where it is drawn
  friend bool operator==(const AccessiblePart&, const AccessiblePart&) = default;
};

// The index of the window itself among the parts.
inline constexpr size_t kAccessibleWindow = 0;

struct AccessibleTree {
  // The window first, then the parts inside it in the order Tab visits them.
  std::vector<AccessiblePart> parts;
  // The part with the keyboard focus; the window itself when none of its
  // parts has it.
  size_t focus = kAccessibleWindow;
  // On the screen: shown and not minimized.
  bool visible = false;
  friend bool operator==(const AccessibleTree&, const AccessibleTree&) = default;
};

// What is news in a tree against the one before it.
struct AccessibleChanges {
  // Other parts than before (the first tree): nothing to announce, the host
  // builds its objects anew.
  bool rebuilt = false;
  std::vector<size_t> renamed;  // parts whose name changed: announced
  std::vector<size_t> moved;    // parts whose place changed
  bool focusMoved = false;      // announced
  bool visibilityChanged = false;
  bool any() const {
    return rebuilt || !renamed.empty() || !moved.empty() || focusMoved || visibilityChanged;
  }
};

// Fills `changes` (its lists keep their storage: the tree changes at every
// step of a drag).
void CompareAccessibleTrees(const AccessibleTree& before, const AccessibleTree& after,
                            AccessibleChanges& changes);

}  // namespace forms
