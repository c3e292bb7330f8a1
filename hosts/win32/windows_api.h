// The one way this host includes the Windows headers.
//
// Provides: <windows.h>, lean (no OLE, no winsock), Unicode, without the
// min/max macros, in any order with the core's headers (the host contract
// holds no name that <windows.h> makes a macro of). Lacks: winmm (see
// winmm_api.h).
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
