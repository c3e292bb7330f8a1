// The keys a host posts (HostEvents::PostKeyDown): the few the window
// answers. A host maps its platform's key codes to these and posts nothing
// for any other key; what each one does is the core's rule (forms/runtime.h).
#pragma once

#include <cstdint>

namespace forms {

enum class Key : int16_t {
  Tab,  // with Shift: backwards (a platform's back-tab is Tab with Shift)
  Space,
  Enter,  // either Enter key
  F10,    // with Shift: the context menu
  Menu,   // the context-menu key ("Application" key)
};

}  // namespace forms
