// UTF-8 (the runtime's strings) to and from UTF-16 (the wide Windows calls).
//
// Provides: both directions through MultiByteToWideChar/WideCharToMultiByte.
// Lacks: error reports: invalid UTF-8 becomes U+FFFD, as the system converts it.
#pragma once

#include <string>

namespace win32host {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

}  // namespace win32host
