// The keys the window posts (forms/keyboard.h), from Qt's key codes.
#pragma once

#include <optional>

#include "forms/keyboard.h"

namespace qthost {

// Nothing for a key the window does not answer. Qt reports Shift+Tab as
// Backtab: that is Tab, and Shift is among the event's modifiers.
std::optional<forms::Key> KeyOf(int qtKey);

}  // namespace qthost
