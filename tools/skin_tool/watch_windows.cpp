// FolderWatch in the Windows build: not there (watch follows the skin with
// Linux's inotify); the command says so.
#include "tools/skin_tool/watch.h"

namespace skintool {

std::unique_ptr<FolderWatch> WatchFolder(const std::string&, std::string& error) {
  error = "watch follows a skin with Linux's file notifications: use the Linux build";
  return nullptr;
}

}  // namespace skintool
