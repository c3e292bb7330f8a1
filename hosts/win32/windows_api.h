// The one way this host includes the Windows headers.
//
// Provides: <windows.h>, lean (no OLE, no winsock), Unicode, without the
// min/max macros. Lacks: winmm (see winmm_api.h).
//
// Include it after every forms/ header: <windows.h> defines macros (SRCCOPY,
// SND_ASYNC, sndPlaySound, min, max) that would rewrite the runtime's own
// names of the same spelling if they came first.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>
