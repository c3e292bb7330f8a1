#include "hosts/win32/oleacc_api.h"

namespace win32host {

namespace {

// A function of a library the process has loaded, as the type it has.
template <typename Function>
bool Find(HMODULE library, const char* name, Function& out) {
  out = library != nullptr
            ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
            : nullptr;
  return out != nullptr;
}

}  // namespace

bool OleAccessibility::ready() {
  if (tried_) return ready_;
  tried_ = true;
  // From the system folder only: never a DLL of the same name elsewhere.
  constexpr DWORD kSystemOnly = LOAD_LIBRARY_SEARCH_SYSTEM32;
  HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, kSystemOnly);
  HMODULE oleaut32 = LoadLibraryExW(L"oleaut32.dll", nullptr, kSystemOnly);
  HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, kSystemOnly);
  HRESULT(WINAPI * coInitializeEx)(LPVOID, DWORD) = nullptr;
  ready_ = Find(ole32, "CoInitializeEx", coInitializeEx) &&
           Find(oleaut32, "SysAllocString", sysAllocString_) &&
           Find(oleacc, "LresultFromObject", lresultFromObject_) &&
           Find(oleacc, "AccessibleObjectFromWindow", accessibleObjectFromWindow_);
  // The GUI thread's apartment, for the program's whole life (S_FALSE: it
  // had one already).
  if (ready_) ready_ = SUCCEEDED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  return ready_;
}

LRESULT OleAccessibility::lresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const {
  return ready_ ? lresultFromObject_(iid, wParam, object) : 0;
}

HRESULT OleAccessibility::accessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid,
                                                     void** out) const {
  if (!ready_) return E_FAIL;
  return accessibleObjectFromWindow_(window, objectId, iid, out);
}

BSTR OleAccessibility::allocString(const wchar_t* text) const {
  return ready_ ? sysAllocString_(text) : nullptr;
}

}  // namespace win32host
