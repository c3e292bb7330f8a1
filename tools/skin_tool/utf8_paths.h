// Paths as the tool takes and prints them: UTF-8 on every platform (the
// Windows build gets its arguments as UTF-16 and hands them on as UTF-8).
#pragma once

#include <filesystem>
#include <string>

namespace skintool {

inline std::filesystem::path FromUtf8(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string ToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace skintool
