// The popup menu: TrackPopupMenu at a point of the screen.
//
// Provides: string entries (UTF-8 captions as UTF-16, Windows' own '&'
// access keys) and separators, modal, the chosen entry returned.
// Lacks: sub-menus, check marks, disabled entries (the program has none).
#pragma once

#include <vector>

#include "forms/host.h"

struct HWND__;

namespace win32host {

// Shows the entries as a popup menu of `owner` with its top-left at (x, y),
// device pixels of the screen, modal; returns
// the index of the chosen entry, or -1 when it closed without a choice.
// Windows underlines the character after '&' and takes it as the access key.
// A menu opened by the right button takes a click of either button, as one
// opened by the left button takes the left one only.
int ShowPopupMenu(HWND__* owner, const std::vector<forms::MenuEntry>& entries,
                  bool openedByRightButton, int x, int y);

}  // namespace win32host
