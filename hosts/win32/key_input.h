// The keys the window posts (forms/keyboard.h), from Windows' virtual-key
// codes, and the modifiers held as the message was sent.
#pragma once

#include <cstdint>
#include <optional>

#include "forms/keyboard.h"

namespace win32host {

// Nothing for a key the window does not answer.
std::optional<forms::Key> KeyOfVirtualKey(uintptr_t virtualKey);
// Shift, Ctrl and Alt as the runtime's shift codes.
int16_t HeldModifiers();

}  // namespace win32host
