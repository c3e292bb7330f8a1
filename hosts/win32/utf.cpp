/*
 * Converts strings between UTF-8 and UTF-16, asking the system for the converted length first and
 * then filling a string of that size.
 */
#include "hosts/win32/utf.h"

#include "hosts/win32/windows_api.h"

namespace win32host {

std::wstring Widen(const std::string& utf8) {
  // The system call fails on a length of zero, so empty text returns early.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
  return wide;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  // Counts bytes, without a terminator since the length is explicit: a lone euro sign has length 1
  // and narrowLength 3.
  const int narrowLength =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, narrow.data(), narrowLength, nullptr,
                      nullptr);
  return narrow;
}

}  // namespace win32host
