// The Windows headers with winmm's sound calls (PlaySoundW, SND_*).
//
// Provides: windows_api.h and <mmsystem.h>, in the order they need.
// Lacks: nothing.
#pragma once

#include "hosts/win32/windows_api.h"
// windows_api.h must come first: <mmsystem.h> needs <windows.h>'s types.
#include <mmsystem.h>
