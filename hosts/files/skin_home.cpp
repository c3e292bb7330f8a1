#include "hosts/files/skin_home.h"

#include <filesystem>
#include <system_error>

namespace hostfiles {

namespace {

namespace fs = std::filesystem;

// Any entry named skin or wav counts, also a dangling link or a plain file:
// it shows the folder is meant to hold the skin, and reading it then gives
// the clear error naming that file.
bool HoldsSkin(const fs::path& folder) {
  for (const char* name : {"skin", "wav"}) {
    std::error_code error;
    if (fs::symlink_status(folder / name, error).type() != fs::file_type::not_found && !error)
      return true;
  }
  return false;
}

std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string SkinHome(const std::string& programFolder, const std::string& dataFolderFromProgram) {
  if (programFolder.empty() || dataFolderFromProgram.empty()) return programFolder;
  const fs::path program(programFolder);
  if (HoldsSkin(program)) return programFolder;
  const fs::path data = (program / dataFolderFromProgram).lexically_normal();
  if (!HoldsSkin(data)) return programFolder;
  return WithoutTrailingSeparator(data.string());
}

}  // namespace hostfiles
