#include "hosts/qt/executable_folder.h"

#include <filesystem>
#include <system_error>

namespace qthost {

std::string ExecutableFolder() {
  std::error_code error;
  // canonical() follows /proc/self/exe and every link on the way.
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return {};
  std::string folder = exe.parent_path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace qthost
