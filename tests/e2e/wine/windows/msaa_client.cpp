// A Microsoft Active Accessibility client for the Wine tests: reads the
// program's window as a screen reader does, through
// AccessibleObjectFromWindow(hwnd, OBJID_CLIENT), from another process.
//
//   msaa_client <caption> list        one line for the client object and one per
//                                     child: id, role, state, location, what
//                                     accHitTest finds at its centre, name and
//                                     default action, tab-separated; then
//                                     "focus <id>" (or "focus none")
//   msaa_client <caption> do <id>     accDoDefaultAction on the child; prints
//                                     "done" once the call has returned
//   msaa_client <caption> watch <ms>  prints the focus and name changes the
//                                     window raises ("focus <id>", "name <id>
//                                     <name>") for that long; "watching" first
//
// Exits 1 when the window or its object is not there, 2 on a usage error.
#include <windows.h>
// After <windows.h>:
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring Widen(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring out(size_t(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
  return out;
}

std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

void Line(const std::string& text) {
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* acc,
                 long id) {
  BSTR text = nullptr;
  std::string out;
  if (SUCCEEDED((acc->*get)(Child(id), &text)) && text != nullptr) out = Narrow(text);
  SysFreeString(text);
  return out;
}

std::string Describe(IAccessible* acc, long id) {
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  acc->get_accRole(Child(id), &role);
  acc->get_accState(Child(id), &state);
  long x = 0, y = 0, w = 0, h = 0;
  const HRESULT located = acc->accLocation(&x, &y, &w, &h, Child(id));
  VARIANT hit;
  VariantInit(&hit);
  std::string hitText = "none";
  if (SUCCEEDED(located) && acc->accHitTest(x + w / 2, y + h / 2, &hit) == S_OK && hit.vt == VT_I4)
    hitText = std::to_string(hit.lVal);
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%ld\t%ld\t0x%lx\t%ld,%ld,%ld,%ld\t%s", id,
                role.vt == VT_I4 ? role.lVal : -1L, state.vt == VT_I4 ? state.lVal : 0L, x, y, w, h,
                hitText.c_str());
  return std::string(buffer) + "\t" + Text(&IAccessible::get_accName, acc, id) + "\t" +
         Text(&IAccessible::get_accDefaultAction, acc, id);
}

DWORD g_process = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
  if (object != OBJID_CLIENT) return;
  if (event == EVENT_OBJECT_FOCUS) {
    Line("focus " + std::to_string(child));
  } else if (event == EVENT_OBJECT_NAMECHANGE) {
    IAccessible* acc = nullptr;
    std::string name;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&acc)))) {
      name = Text(&IAccessible::get_accName, acc, child);
      acc->Release();
    }
    Line("name " + std::to_string(child) + " " + name);
  }
}

int Usage() {
  std::fputs("usage: msaa_client <caption> list | do <id> | watch <ms>\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[2];
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND window = FindWindowW(nullptr, Widen(argv[1]).c_str());
  if (window == nullptr) {
    std::fputs("no such window\n", stderr);
    return 1;
  }
  if (command == "watch" && argc == 4) {
    GetWindowThreadProcessId(window, &g_process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr,
                                         OnEvent, g_process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) return 1;
    Line("watching");
    const DWORD until = GetTickCount() + DWORD(std::atol(argv[3]));
    MSG message;
    while (GetTickCount() < until) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
  }
  IAccessible* acc = nullptr;
  const HRESULT got = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc));
  if (FAILED(got) || acc == nullptr) {
    std::fprintf(stderr, "AccessibleObjectFromWindow: 0x%lx\n", long(got));
    return 1;
  }
  int status = 0;
  if (command == "list" && argc == 3) {
    long count = 0;
    acc->get_accChildCount(&count);
    for (long id = 0; id <= count; ++id) Line(Describe(acc, id));
    VARIANT focus;
    VariantInit(&focus);
    acc->get_accFocus(&focus);
    Line(focus.vt == VT_I4 ? "focus " + std::to_string(focus.lVal) : "focus none");
  } else if (command == "do" && argc == 4) {
    const HRESULT done = acc->accDoDefaultAction(Child(std::atol(argv[3])));
    if (SUCCEEDED(done)) {
      Line("done");
    } else {
      std::fprintf(stderr, "accDoDefaultAction: 0x%lx\n", long(done));
      status = 1;
    }
  } else {
    status = Usage();
  }
  acc->Release();
  CoUninitialize();
  return status;
}
