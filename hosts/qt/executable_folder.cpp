/*
 * Finds the real folder of the running executable from a link, or returns an empty string and the
 * reason.
 */
#include "hosts/qt/executable_folder.h"

#include <filesystem>
#include <system_error>

namespace qthost {

std::string ExecutableFolder(std::string* problem, const char* link) {
  std::error_code error;
  // canonical() follows the link and every link on the way.
  const std::filesystem::path exe = std::filesystem::canonical(link, error);
  if (error) {
    if (problem != nullptr) {
      std::error_code unreadable;
      // Reads only the link's own text, which works even when the target is gone and canonical()
      // has failed.
      const std::filesystem::path target = std::filesystem::read_symlink(link, unreadable);
      *problem = (unreadable ? std::string() : target.string() + ": ") + error.message();
    }
    return {};
  }
  std::string folder = exe.parent_path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace qthost
