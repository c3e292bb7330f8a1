/*
 * Two independent lookups put Win32 keyboard input in the runtime's terms: a switch for the key,
 * the calling thread's key state for the modifiers.
 */
#include "hosts/win32/key_input.h"

#include "forms/vocabulary.h"
#include "hosts/win32/windows_api.h"

namespace win32host {

std::optional<forms::Key> KeyOfVirtualKey(uintptr_t virtualKey) {
  switch (virtualKey) {
    case VK_TAB:
      return forms::Key::Tab;
    case VK_SPACE:
      return forms::Key::Space;
    case VK_RETURN:
      return forms::Key::Enter;
    case VK_F10:
      return forms::Key::F10;
    case VK_APPS:
      return forms::Key::Menu;
    default:
      return std::nullopt;
  }
}

int16_t HeldModifiers() {
  // The high bit means down; the low bit is the toggle state, so a plain non-zero test could count
  // released keys.
  auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  int16_t shift = 0;
  if (held(VK_SHIFT)) shift = int16_t(shift | forms::vbShiftMask);
  if (held(VK_CONTROL)) shift = int16_t(shift | forms::vbCtrlMask);
  if (held(VK_MENU)) shift = int16_t(shift | forms::vbAltMask);
  return shift;
}

}  // namespace win32host
