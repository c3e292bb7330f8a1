#include "hosts/win32/popup_menu.h"

#include <string>

#include "hosts/win32/utf.h"
#include "hosts/win32/windows_api.h"

namespace win32host {

int ShowPopupMenu(HWND owner, const std::vector<forms::MenuEntry>& entries,
                  bool openedByRightButton, int x, int y) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return -1;
  // Command identifiers are the entry's index plus one: 0 means no choice.
  for (size_t i = 0; i < entries.size(); ++i) {
    const UINT_PTR command = i + 1;
    if (entries[i].separator) {
      AppendMenuW(menu, MF_SEPARATOR, command, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, command, Widen(entries[i].caption).c_str());
    }
  }
  // The owner must be the foreground window, or a click elsewhere would not
  // close the menu; the posted message afterwards lets the menu loop end
  // cleanly (both as TrackPopupMenu's documentation asks).
  SetForegroundWindow(owner);
  const UINT button = openedByRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON;
  const BOOL chosen = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | button, x,
                                     y, 0, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  return chosen > 0 ? chosen - 1 : -1;
}

}  // namespace win32host
