// The Windows headers with Active Accessibility (IAccessible, OBJID_*, the
// ROLE_ and STATE_ constants), and the few calls of oleacc, oleaut32 and
// ole32 the host makes, loaded when an assistive technology first asks for
// the window's object: a program nobody reads so starts without them.
//
// Provides: windows_api.h, <ole2.h> and <oleacc.h> in the order they need;
// LresultFromObject, AccessibleObjectFromWindow, SysAllocString and
// CoInitializeEx through OleAccessibility.
// Lacks: anything else of those libraries.
#pragma once

#include "hosts/win32/windows_api.h"
// windows_api.h first: it leaves OLE out of <windows.h>, which these add.
#include <ole2.h>
#include <oleacc.h>

namespace win32host {

class OleAccessibility {
 public:
  // Loads the libraries once, and enters the thread into a single-threaded
  // apartment (marshalling the window's object to a client needs one).
  // False when the system has no Active Accessibility.
  bool ready();

  LRESULT lresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const;
  HRESULT accessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** out) const;
  // A BSTR of the text, nullptr when out of memory.
  BSTR allocString(const wchar_t* text) const;

 private:
  bool tried_ = false, ready_ = false;
  LRESULT(WINAPI* lresultFromObject_)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
  HRESULT(WINAPI* accessibleObjectFromWindow_)(HWND, DWORD, REFIID, void**) = nullptr;
  BSTR(WINAPI* sysAllocString_)(const OLECHAR*) = nullptr;
};

}  // namespace win32host
