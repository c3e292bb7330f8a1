#include "hosts/win32/app_info.h"

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/win32/utf.h"
#include "hosts/win32/windows_api.h"
// After windows_api.h: <winver.h> needs <windows.h>'s types.
#include <winver.h>

namespace win32host {

namespace {

std::wstring ExecutablePath() {
  // The path may be longer than MAX_PATH; grow until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring FolderOf(const std::wstring& file) {
  const size_t slash = file.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  // "C:\Tesk-Skin.exe" gives "C:": every path the program builds starts with "\".
  return file.substr(0, slash);
}

void ReadVersion(const std::wstring& exe, forms::AppInfo& info) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  if (size == 0) return;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(exe.c_str(), 0, size, block.data())) return;

  void* value = nullptr;
  UINT valueLength = 0;
  if (VerQueryValueW(block.data(), L"\\", &value, &valueLength) &&
      valueLength >= sizeof(VS_FIXEDFILEINFO)) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    info.major = static_cast<int16_t>(HIWORD(fixed->dwFileVersionMS));
    info.minor = static_cast<int16_t>(LOWORD(fixed->dwFileVersionMS));
  }

  // The strings of the first language the block lists (US English, Unicode).
  WORD language = 0x0409, codePage = 1200;
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &valueLength) &&
      valueLength >= 2 * sizeof(WORD)) {
    language = static_cast<const WORD*>(value)[0];
    codePage = static_cast<const WORD*>(value)[1];
  }
  wchar_t query[64];
  std::swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\ProductName", language, codePage);
  if (VerQueryValueW(block.data(), query, &value, &valueLength) && valueLength > 0) {
    // The length counts the terminating zero.
    const auto* text = static_cast<const wchar_t*>(value);
    info.productName = Narrow(std::wstring(text, valueLength > 0 ? valueLength - 1 : 0));
  }
}

}  // namespace

forms::AppInfo ReadAppInfo() {
  forms::AppInfo info;
  info.pathSeparator = '\\';
  const std::wstring exe = ExecutablePath();
  info.path = Narrow(FolderOf(exe));
  ReadVersion(exe, info);
  return info;
}

}  // namespace win32host
