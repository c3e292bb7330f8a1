// The runtime's accessible tree (forms/accessibility.h) for Microsoft Active
// Accessibility, and so for UI Automation's MSAA bridge: WM_GETOBJECT for
// the client area is answered with an IAccessible whose children are the
// parts, as simple elements (child ids 1 to n, in Tab order).
//
// Provides: name, role (client; a menu button for the icon, push buttons),
// state (focusable, focused while the window has the keyboard, invisible
// while minimized, has-popup for the menu button), location in device pixels
// of the screen, the default action's name and accDoDefaultAction (posted to
// the window and run from its message loop: the call returns before a menu
// the action opens), accSelect with SELFLAG_TAKEFOCUS, accHitTest,
// accNavigate between the children, get_accFocus, the keyboard shortcut of
// the window menu (Alt+Space), IOleWindow; name and focus changes raised
// with NotifyWinEvent, place changes too once a client has asked for the
// object. oleacc, oleaut32 and ole32 are loaded by the first WM_GETOBJECT.
// Lacks: IDispatch's type information (clients call the interface's methods
// directly, as they do), selection (the parts have none), values.
#pragma once

#include <cstdint>

#include "forms/accessibility.h"
#include "forms/device_scale.h"

struct HWND__;

namespace win32host {

class ClientObject;
struct AccessibleState;

class WindowAccessibility {
 public:
  // What the object posts to the window for an asked action: wParam the
  // part, lParam kFocusRequest for the focus, else the default action.
  static constexpr unsigned kActionMessage = 0x8000 + 19;  // WM_APP + 19
  static constexpr intptr_t kFocusRequest = 1;

  explicit WindowAccessibility(const forms::DeviceScale& scale);
  ~WindowAccessibility();
  WindowAccessibility(const WindowAccessibility&) = delete;
  WindowAccessibility& operator=(const WindowAccessibility&) = delete;

  void update(HWND__* window, const forms::AccessibleTree& tree,
              const forms::AccessibleChanges& changes);
  // WM_GETOBJECT: the answer for OBJID_CLIENT; 0 for any other object, which
  // the system's default window procedure answers.
  intptr_t answer(HWND__* window, uintptr_t wParam, intptr_t objectId);
  // The window is gone: every call on the object fails from here on.
  void disconnect();

 private:
  AccessibleState* state_;
  ClientObject* object_ = nullptr;  // made by the first WM_GETOBJECT
};

}  // namespace win32host
